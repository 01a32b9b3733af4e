#include "app/scenario/ScenarioSteps.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/GameSession.h"
#include "app/scenario/Monkey.h"
#include "app/scenario/ScenarioConditions.h"
#include "app/scenario/ScenarioFields.h"
#include "app/scenario/ScenarioGestures.h"
#include "app/scenario/ScenarioPilot.h"
#include "app/scenario/ScenarioTargets.h"
#include "app/scenario/ScenarioValues.h"
#include "app/scenario/ScenarioWalk.h"
#include "app/scenario/StateChecksum.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace sp {

namespace {

// Frames a rate needs for `seconds`; refuses a step that could never end.
void boundFrames(const YAML::Node& at, double seconds, const StepCheck& check, const char* step) {
    // Rounded up, since part of a frame still costs a whole one: 0.25 s at 30 frames a second is
    // 7.5, so 8 frames count against the limit.
    const double frames = std::ceil(seconds * check.fps);
    if (frames > kMaxStepFrames)
        refuse(at, std::string(step) + " " + showNumber(seconds) + " s at " +
                       showNumber(check.fps) + " frames a second is " + showNumber(frames) +
                       " frames, more than one step may run (" + showNumber(kMaxStepFrames) + ")");
}

// The finger a scenario touches with, as the window numbers the first finger.
constexpr int kScenarioFinger = 1;

std::uint32_t readSeedValue(const YAML::Node& b) {
    std::uint32_t seed = 0;
    const std::string v = b.IsScalar() ? b.Scalar() : "";
    // from_chars skips no spaces, takes no sign for an unsigned type and reports a value past 32
    // bits through ec. The end pointer must also reach the end of the text, so 12x is refused
    // although 12 was read.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    if (v.empty() || ec != std::errc() || p != v.data() + v.size())
        refuse(b, "seed wants a whole number from 0 to 4294967295, not " + show(b));
    return seed;
}

// The rates a session may run at: a frame of a second down to a frame of 0.1 ms. Beyond that
// a frame is too short for the clock to move meaningfully (1e38 frames a second would never
// finish a wait).
constexpr float kMinFps = 1, kMaxFps = 10000;

StepRun readFps(const YAML::Node& b, StepCheck& check) {
    const float fps = number(b, "fps");
    // Written as a negated range so that NaN, which fails both comparisons, would be refused as
    // well.
    if (!(fps >= kMinFps && fps <= kMaxFps))
        refuse(b, "fps " + showNumber(fps) +
                      " is a rate that cannot advance the clock in whole frames; fps wants " +
                      showNumber(kMinFps) + " to " + showNumber(kMaxFps));
    // Set while reading, so waits further down the file are bounded at this rate. The closure sets
    // the matching frame length when the step runs: fps 50 gives 0.02 s a frame.
    check.fps = fps;
    const float dt = 1.0f / fps;
    return [dt](ScenarioPlay& play) { play.dt = dt; };
}

StepRun readPrefs(const YAML::Node& b, StepCheck&) {
    if (!b.IsMap() || b.size() == 0)
        refuse(b, "prefs wants a map of keys to whole numbers, not " + show(b));
    std::vector<std::pair<std::string, int>> values;
    for (auto it = b.begin(); it != b.end(); ++it) {
        const std::string key = text(it->first, "a pref's key");
        if (key.empty()) refuse(it->first, "a pref's key cannot be empty");
        values.emplace_back(key, whole(it->second, "a pref"));
    }
    return [values](ScenarioPlay&) {
        for (const auto& [key, value] : values) settings().set(key, value);
    };
}

StepRun readLoad(const YAML::Node& b, StepCheck& check) {
    const std::string name = text(b, "load");
    if (!check.scenes.entry(name)) refuse(b, "no scene named '" + name + "' in the build list");
    return [name](ScenarioPlay& play) {
        if (!play.session().scenes().loadSceneNow(name))
            return play.fail("the scene did not load (see the error above)");
        play.frame();
    };
}

StepRun readFrames(const YAML::Node& b, StepCheck&) {
    const int n = whole(b, "frames");
    if (n < 0 || n > kMaxStepFrames)
        refuse(b, "frames wants a count of frames from 0 to " + showNumber(kMaxStepFrames) +
                      ", not " + show(b));
    return [n](ScenarioPlay& play) {
        for (int i = 0; i < n; ++i) play.frame();
    };
}

StepRun readWait(const YAML::Node& b, StepCheck& check) {
    const double seconds = amount(b, "wait");
    boundFrames(b, seconds, check, "wait");
    return [seconds](ScenarioPlay& play) {
        // Counted from the moment the step runs, not from when it was read. The 1e-6 s of slack
        // below absorbs rounding in the summed frame times: ten frames of 0.1 s may add up to just
        // under 1 s and would otherwise cost an eleventh frame.
        const double until = play.world().time().unscaledTime() + seconds;
        while (play.world().time().unscaledTime() < until - 1e-6) play.frame();
    };
}

StepRun readUntil(const YAML::Node& b, StepCheck& check) {
    Holds holds = readCondition(b, {"within"});
    // The default of 10 s goes through the frame bound too: at 60 frames a second it counts as 600
    // frames.
    const double within = b["within"] ? amount(b["within"], "within") : 10.0;
    boundFrames(b["within"] ? b["within"] : b, within, check, "until ... within");
    return [holds, within](ScenarioPlay& play) {
        const double deadline = play.world().time().unscaledTime() + within;
        std::string found;
        // The condition is tested before the deadline, both ahead of the first frame and after the
        // last. One that already holds passes without running a frame, and one met just as time
        // runs out still passes.
        while (!holds(play, found)) {
            if (play.world().time().unscaledTime() >= deadline - 1e-6)
                return play.fail("not reached in " + showNumber(within) + " s; found " + found);
            play.frame();
        }
        play.pass();
    };
}

StepRun readExpect(const YAML::Node& b, StepCheck&) {
    Holds holds = readCondition(b);
    // Looks once, at the moment the step runs, and advances no frame; a condition that needs time
    // to come true belongs in an until step.
    return [holds](ScenarioPlay& play) {
        std::string found;
        if (holds(play, found))
            play.pass();
        else
            play.fail("found " + found);
    };
}

StepRun readClick(const YAML::Node& b, StepCheck&) {
    const TargetSpec target = TargetSpec::read(b);
    // Resolved when the step runs, because the object may not exist until an earlier step has
    // loaded it. The button is called directly, with no hit test here, so a widget lying on top
    // does not fail the step as it does for tap.
    return [target](ScenarioPlay& play) {
        std::string why;
        auto t = target.resolve(play.world(), why);
        if (!t) return play.fail(why);
        auto* button = targetComponent<Button>(*t);
        if (!button) return play.fail("'" + t->object->path() + "' has no button");
        button->click();  // a locked or hidden button takes the press and does nothing
    };
}

// tap: a finger on the middle of the widget, through the same pointer routing as the window:
// what lies on top of it (a loading panel, a pop-up) takes the touch instead, as it would for a
// player, and the step fails saying what that was.
// A finger down at `point` (screen pixels, origin bottom-left), held one frame, then up: to
// the game's input as a touch and to the user interface as its pointer, as the window
// routes a real one.
void tapAt(ScenarioPlay& play, glm::vec2 point) {
    UiSystem* ui = play.world().system<UiSystem>();
    Input& in = input();
    in.touchDown(kScenarioFinger, point);
    if (ui) ui->pointer(point, PointerPhase::Down, kScenarioFinger);
    play.frame();
    // No frame follows the release, so code that looks at the input once a frame meets it in
    // whatever frame a later step runs.
    in.touchUp(kScenarioFinger, point);
    if (ui) ui->pointer(point, PointerPhase::Up, kScenarioFinger);
}

// tap: [x, y] touches a point of the screen; tap: TARGET touches the middle of a widget,
// failing when something else is on top there.
StepRun readTap(const YAML::Node& b, StepCheck&) {
    if (b.IsSequence()) {
        if (b.size() != 2)
            refuse(b, "tap wants [x, y] in screen pixels or a target, not " + show(b));
        const glm::vec2 point(number(b[0], "tap"), number(b[1], "tap"));
        return [point](ScenarioPlay& play) { tapAt(play, point); };
    }
    const TargetSpec target = TargetSpec::read(b);
    return [target](ScenarioPlay& play) {
        std::string why;
        auto t = target.resolve(play.world(), why);
        if (!t) return play.fail(why);
        SceneObject& widget = *t->object;
        UiSystem* ui = play.world().system<UiSystem>();
        if (!ui) return play.fail("this world has no user interface");
        if (!widget.activeInHierarchy())
            return play.fail("'" + widget.path() + "' is not on the screen");
        const Layout layout = layoutOf(widget, ui->screenSize());
        // The middle of the rectangle times the scale factor is the screen point: corners (100,
        // 40) and (300, 80) have their middle at (200, 60), which at scale 2 becomes (400, 120).
        const glm::vec2 point = (layout.rect.min + layout.rect.max) * 0.5f * layout.scaleFactor;
        SceneObject* hit = ui->hitTest(point);
        bool onTarget = false;
        // The hit may be a child of the widget, such as a label on a button, so the walk climbs
        // through the parents until it meets the widget. No hit leaves onTarget false.
        for (SceneObject* o = hit; o && !onTarget; o = o->parent()) onTarget = o == &widget;
        if (!onTarget)
            return play.fail("the touch lands on " +
                             (hit ? "'" + hit->path() + "'" : std::string("nothing")));
        tapAt(play, point);
    };
}

StepRun readMonkey(const YAML::Node& b, StepCheck&) {
    onlyKeys(b, {"frames", "seed"}, "monkey");
    if (!b["frames"]) refuse(b, "monkey needs frames:");
    const int frames = whole(b["frames"], "frames");
    if (frames < 0 || frames > kMaxStepFrames)
        refuse(b["frames"],
               "frames wants a count of frames from 0 to " + showNumber(kMaxStepFrames));
    std::optional<std::uint32_t> seed;
    if (b["seed"]) seed = readSeedValue(b["seed"]);
    return [frames, seed](ScenarioPlay& play) {
        // The step's own seed wins over the run's. Its absence is an empty optional and not a
        // zero, so `seed: 0` counts as a seed.
        Monkey monkey(seed ? *seed : play.seed);
        for (int i = 0; i < frames; ++i) {
            monkey.act(play.world(), kScenarioFinger);
            play.frame();
        }
        monkey.letGo(play.world(), kScenarioFinger);
    };
}

// down: / up: fire an object's pointer entries, as a finger pressing or lifting on it would.
template <bool Down>
StepRun readPointerEntry(const YAML::Node& b, StepCheck&) {
    const TargetSpec target = TargetSpec::read(b);
    // A missing target or one without PointerEvents fails the step. An inactive one, or one whose
    // canvas group lets the pointer through, ends it quietly, neither passed nor failed.
    return [target](ScenarioPlay& play) {
        std::string why;
        auto t = target.resolve(play.world(), why);
        if (!t) return play.fail(why);
        auto* entries = targetComponent<PointerEvents>(*t);
        if (!entries) return play.fail("'" + t->object->path() + "' has no pointer entries");
        // The pointer reaches only what is shown and not let through by a canvas group.
        if (!entries->isActiveAndEnabled() || !groupStateOf(entries->object()).blocksRaycasts)
            return;
        (Down ? entries->pointerDown : entries->pointerUp).fire();
    };
}

StepRun readKey(const YAML::Node& b, StepCheck&) {
    onlyKeys(b, {"press", "hold", "release"}, "key");
    if (b.size() != 1) refuse(b, "key wants one of press, hold or release");
    const std::string how = b.begin()->first.Scalar();
    const std::string key = text(b.begin()->second, "key");
    if (keyFromName(key) == kNoKey) refuse(b.begin()->second, "no key named '" + key + "'");
    // Keys go to the one input of the process, not to the play's world.
    return [how, key](ScenarioPlay&) {
        Input& in = input();
        how == "press" ? in.pressKey(key) : how == "hold" ? in.holdKey(key) : in.releaseKey(key);
    };
}

// The argument a call passes: a plain value taken as what it reads as (a quoted one with
// the `!` tag stays text).
Arg readArg(const YAML::Node& a) {
    if (!a || a.IsNull()) return Arg::none();
    if (!a.IsScalar()) refuse(a, "arg wants a plain value, not " + show(a));
    const std::string s = a.Scalar();
    bool bv;
    int iv;
    float fv;
    // The order decides the kind. Quoted text leaves first, by its tag; a bare value is tried as
    // bool, int and float and becomes a string only when all three fail. Int comes before float
    // because a whole number such as 5 would also read as a float.
    if (a.Tag() == "!") return Arg::ofString(s);
    if (toBool(s, bv)) return Arg::ofBool(bv);
    if (toInt(s, iv)) return Arg::ofInt(iv);
    if (toFloat(s, fv)) return Arg::ofFloat(fv);
    return Arg::ofString(s);
}

StepRun readCall(const YAML::Node& b, StepCheck&) {
    onlyKeys(b, {"target", "op", "arg"}, "call");
    if (!b["target"] || !b["op"]) refuse(b, "call needs target and op");
    const TargetSpec target = TargetSpec::read(b["target"]);
    const std::string op = text(b["op"], "op");
    // An object passed by its scene path is looked up when the call runs.
    std::string objectPath;
    if (b["arg"] && b["arg"].IsMap()) {
        onlyKeys(b["arg"], {"object"}, "arg");
        if (!b["arg"]["object"]) refuse(b["arg"], "arg wants a plain value or {object: PATH}");
        objectPath = text(b["arg"]["object"], "object");
    }
    const Arg arg = objectPath.empty() ? readArg(b["arg"]) : Arg::none();
    // A number or a word may also be meant as text, for an operation that takes a string.
    const bool alsoText =
        b["arg"] && b["arg"].IsScalar() && b["arg"].Tag() != "!" && arg.kind != ArgKind::String;
    // Keeps the file's own spelling: text made again from a parsed 1.50 would lose its last zero.
    const std::string asText = alsoText ? b["arg"].Scalar() : "";
    // With a component type named, the operation and its argument are checked before any step
    // runs. A bare path, or a target followed through a field, gives no type here, so a mismatch
    // there shows up only as a failure of the running step.
    if (const TypeInfo* type = target.componentType()) {
        if (!type->hasOp(op)) refuse(b["op"], type->name + " has no operation '" + op + "'");
        if (objectPath.empty()) {
            OpMatch m = matchOp(*type, op, arg);
            // The typed reading goes first and the text is only a second try: a bare 5 reaches an
            // int operation as a number and a string operation as text. The closure repeats this
            // order, so both stages choose alike.
            if (!m && alsoText) m = matchOp(*type, op, Arg::ofString(asText));
            if (!m) refuse(b, m.error);
        } else if (std::none_of(type->ops.begin(), type->ops.end(), [&](const OpInfo& o) {
                       return o.name == op &&
                              (o.arg == ArgKind::Object || o.arg == ArgKind::Component);
                   })) {
            refuse(b["arg"], type->name + "." + op + " takes no object or component");
        }
    }
    return [target, op, arg, alsoText, asText, objectPath](ScenarioPlay& play) {
        std::string why;
        auto t = target.resolve(play.world(), why);
        if (!t) return play.fail(why);
        Arg passed = arg;
        if (!objectPath.empty()) {
            SceneObject* o = play.world().find(objectPath);
            if (!o) return play.fail("no object at path '" + objectPath + "' to pass");
            passed = Arg::ofObject(o);
        }
        // A component named by the target is the sole candidate. Otherwise each component of the
        // object that has the operation is kept, since several may share its name and differ in
        // the argument they take.
        std::vector<Component*> candidates;
        if (t->component)
            candidates.push_back(t->component);
        else
            for (const auto& c : t->object->components())
                if (!c->destroyPending() && c->type().hasOp(op)) candidates.push_back(c.get());
        // SetActive acts on the object itself, so no component need offer it. This path is taken
        // only for a bool argument, and a component with an operation of that name goes before it.
        if (candidates.empty() && !t->component && op == "SetActive" &&
            passed.kind == ArgKind::Bool) {
            t->object->setActive(passed.b);
            return;
        }
        std::string error;
        for (Component* c : candidates) {
            OpMatch m = matchOp(c->type(), op, passed);
            if (!m && alsoText) m = matchOp(c->type(), op, Arg::ofString(asText));
            // The first candidate whose argument fits is called and the rest are left alone, so
            // one step makes at most one call.
            if (m) {
                m.op->call(*c, m.arg);
                return;
            }
            // Only the first mismatch is kept for the report. With no candidates the loop never
            // runs, error stays empty and the general message below is used.
            if (error.empty()) error = m.error;
        }
        if (error.empty())
            error = "no component of '" + t->object->path() + "' has an operation '" + op + "'";
        play.fail(error);
    };
}

StepRun readSet(const YAML::Node& b, StepCheck&) {
    onlyKeys(b, {"target", "field", "value"}, "set");
    if (!b["target"] || !b["field"] || !b["value"]) refuse(b, "set needs target, field and value");
    const TargetSpec target = TargetSpec::read(b["target"]);
    const std::string name = text(b["field"], "field");
    // A known type lets the field and the value be refused while reading. For other targets both
    // wait until the step runs, where a bad one fails that step instead of refusing the file.
    if (const TypeInfo* type = target.componentType()) {
        const FieldInfo* f = type->field(name);
        if (!f) refuse(b["field"], type->name + " has no field '" + name + "'");
        checkFieldValue(*f->type, b["value"], "value");
    }
    // A YAML::Node is a handle to shared data, so the copy in the closure keeps the value alive
    // after the reader has returned.
    const YAML::Node value = b["value"];
    return [target, name, value](ScenarioPlay& play) {
        std::string why;
        auto t = target.resolve(play.world(), why);
        if (!t) return play.fail(why);
        Component* comp = componentWithField(*t, name);
        if (!comp)
            return play.fail("no component of '" + t->object->path() + "' has a field '" + name +
                             "'");
        // Cannot be null: componentWithField chose this component because its type has the field.
        const FieldInfo* f = comp->type().field(name);
        if (!setField(play.world(), *f->type, f->address(*comp), value, why)) play.fail(why);
    };
}

StepRun readPlace(const YAML::Node& b, StepCheck&) {
    onlyKeys(b, {"target", "at", "position"}, "place");
    // The two negations are equal when both keys are given or both are missing, so exactly one of
    // at and position gets through.
    if (!b["target"] || (!b["at"] == !b["position"]))
        refuse(b, "place needs target and one of at or position");
    const TargetSpec target = TargetSpec::read(b["target"]);
    if (b["at"]) {
        const TargetSpec at = TargetSpec::read(b["at"]);
        return [target, at](ScenarioPlay& play) {
            std::string why;
            auto t = target.resolve(play.world(), why);
            // The second target is resolved only when the first was found, so why still holds the
            // first reason when the step fails.
            auto to = t ? at.resolve(play.world(), why) : std::nullopt;
            if (!t || !to) return play.fail(why);
            // This form copies the rotation as well, while the position form below leaves the
            // rotation as it was.
            t->object->transform().setPosition(to->object->transform().position());
            t->object->transform().setRotation(to->object->transform().rotation());
        };
    }
    const glm::vec3 position = vec3(b["position"], "position");
    return [target, position](ScenarioPlay& play) {
        std::string why;
        auto t = target.resolve(play.world(), why);
        if (!t) return play.fail(why);
        t->object->transform().setPosition(position);
    };
}

StepRun readSeed(const YAML::Node& b, StepCheck&) {
    const std::uint32_t seed = readSeedValue(b);
    // Reseeds the shared generator when the step runs, not when it is read. The play's own seed,
    // which a monkey step falls back on, stays as it was.
    return [seed](ScenarioPlay&) { Random::shared().seed(seed); };
}

StepRun readChecksum(const YAML::Node& b, StepCheck&) {
    // A bare `checksum:` has a null body and gets no label; `checksum: start` puts the word start
    // before the checksum text.
    const std::string label = b.IsNull() ? "" : text(b, "checksum");
    return [label](ScenarioPlay& play) {
        play.report("checksum " + (label.empty() ? "" : label + " ") +
                    stateChecksum(play.world()).text());
    };
}

const std::vector<StepKind> kSteps = {
    {"fps", "fps: RATE", &readFps},
    {"prefs", "prefs: {KEY: N, ...}", &readPrefs},
    {"load", "load: SCENE", &readLoad},
    {"frames", "frames: N", &readFrames},
    {"wait", "wait: SECONDS", &readWait},
    {"until", "until: {CONDITION, within: SECONDS}", &readUntil},
    {"expect", "expect: {CONDITION}", &readExpect},
    {"click", "click: TARGET", &readClick},
    {"tap", "tap: [x, y]", &readTap},
    {"monkey", "monkey: {frames: N, seed: N}", &readMonkey},
    {"down", "down: TARGET", &readPointerEntry<true>},
    {"up", "up: TARGET", &readPointerEntry<false>},
    {"key", "key: {press: KEY}", &readKey},
    {"call", "call: {target: TARGET, op: NAME, arg: VALUE}", &readCall},
    {"set", "set: {target: TARGET, field: NAME, value: VALUE}", &readSet},
    {"place", "place: {target: TARGET, at: TARGET}", &readPlace},
    {"walk", "walk: {to: TARGET, within: SECONDS}", &readWalk},
    {"pilot", "pilot: {who: TARGET, to: TARGET, within: SECONDS}", &readPilot},
    {"drag", "drag: {from: TARGET, by: [dx, dy], seconds: S, hold: S}", &readDrag},
    {"aim", "aim: {at: TARGET, within: SECONDS}", &readAim},
    {"repeat", "repeat: {times: N, steps: [STEP, ...], until: CONDITION}", &readRepeat},
    {"seed", "seed: N", &readSeed},
    {"checksum", "checksum: LABEL", &readChecksum},
};

}  // namespace

const std::vector<StepKind>& stepKinds() { return kSteps; }

const StepKind* findStepKind(std::string_view name) {
    for (const auto& k : kSteps)
        if (k.name == name) return &k;
    return nullptr;
}

std::vector<ReadStep> readSteps(const YAML::Node& steps, StepCheck& check) {
    if (!steps.IsSequence()) refuse(steps, "a scenario is a list of steps, like `- frames: 10`");
    std::vector<ReadStep> out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const YAML::Node s = steps[i];
        if (!s.IsMap() || s.size() != 1)
            refuse(s, "a step is a map with one key, like `- frames: 10`");
        // A YAML key can itself be a list or a map; show gives it a printable form for the
        // unknown-step message.
        const std::string name =
            s.begin()->first.IsScalar() ? s.begin()->first.Scalar() : show(s.begin()->first);
        const StepKind* kind = findStepKind(name);
        if (!kind) {
            std::string list;
            for (const auto& k : stepKinds())
                list += (list.empty() ? "" : ", ") + std::string(k.name);
            refuse(s, "unknown step '" + name + "' (steps: " + list + ")");
        }
        const YAML::Node body = s.begin()->second;
        // The line and the text travel with the closure because runScenario hands them to
        // beginStep before running it. A step `- frames: 10` is shown as its name, a space and its
        // body.
        out.push_back({lineOf(s), name + " " + show(body), kind->read(body, check)});
    }
    return out;
}

}  // namespace sp
