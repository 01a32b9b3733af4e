/*
 * Plays a YAML list of steps against a headless world and reports what did not hold. runScenario()
 * loads the file, prepares a settings folder and a world, then has Runner check() the whole list
 * before run() plays it, so the steps can read their values without testing them again. A
 * malformed file throws BadFile and ends the run, while a step that fails during play is printed
 * and counted and the next one follows. Steps find their objects through resolve(), and expect and
 * until share holds(). Game time passes through Runner::frame(), with the step length that fps
 * sets.
 */
#include "app/ScenarioRunner.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "app/ScenarioRig.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace sp {

namespace {

namespace fs = std::filesystem;

// The scenario file is bad: reported with its line, and the run ends with exit code 2.
struct BadFile {
    // Counted from 1 as editors do; 0 when the position is not known.
    int line;
    std::string what;
};

// The parser's marks count lines from 0, hence the + 1. Asking an invalid node for its mark
// throws, and an error message must not fail for want of a line number, so that gives 0.
int lineOf(const YAML::Node& n) {
    try {
        return n.Mark().line + 1;
    } catch (const YAML::Exception&) {
        return 0;
    }
}

// Never returns, so the readers below can leave their local unset until parsing succeeds: a failed
// parse leaves through here.
[[noreturn]] void bad(const YAML::Node& at, std::string what) { throw BadFile{lineOf(at), std::move(what)}; }

// Writes a node back as YAML in flow style, like {scene: GamePlay}, so a whole step fits into a
// message. The text is copied into the returned string before the emitter goes.
std::string show(const YAML::Node& n) {
    YAML::Emitter e;
    e.SetMapFormat(YAML::Flow);
    e.SetSeqFormat(YAML::Flow);
    e << n;
    return e.c_str();
}

// from_chars also reads 'inf' and 'nan', so isfinite refuses them; it comes last because out is
// set only when parsing worked.
bool toFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out);
}
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
// The result says whether the word was recognised and out carries its value. The comma expressions
// assign first and then return true, so 'false' also returns true, with out set to false.
bool toBool(const std::string& s, bool& out) {
    if (s == "true" || s == "True") return out = true, true;
    if (s == "false" || s == "False") return out = false, true;
    return false;
}

// Used by check() to refuse bad values and again while the steps run to read them, when a checked
// value parses the same way.
float number(const YAML::Node& n, const char* what) {
    float f;
    if (!n.IsScalar() || !toFloat(n.Scalar(), f)) bad(n, std::string(what) + " wants a number, not " + show(n));
    return f;
}
int whole(const YAML::Node& n, const char* what) {
    int i;
    if (!n.IsScalar() || !toInt(n.Scalar(), i)) bad(n, std::string(what) + " wants a whole number, not " + show(n));
    return i;
}
bool flag(const YAML::Node& n, const char* what) {
    bool b;
    if (!n.IsScalar() || !toBool(n.Scalar(), b)) bad(n, std::string(what) + " wants true or false, not " + show(n));
    return b;
}
// A key with nothing after it is a null node, not a scalar, so it is refused here too.
std::string text(const YAML::Node& n, const char* what) {
    if (!n.IsScalar()) bad(n, std::string(what) + " wants a plain value, not " + show(n));
    return n.Scalar();
}

// Checks that a map has only the keys a step knows.
void onlyKeys(const YAML::Node& map, std::initializer_list<const char*> allowed, const char* step) {
    if (!map.IsMap()) bad(map, std::string(step) + " wants a map");
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string k = it->first.IsScalar() ? it->first.Scalar() : show(it->first);
        bool known = false;
        std::string list;
        // Collects the allowed names while it searches, so the message for an unknown key can list
        // them.
        for (const char* a : allowed) {
            known = known || k == a;
            list += (list.empty() ? "" : ", ") + std::string(a);
        }
        if (!known) bad(it->first, std::string(step) + " has no key '" + k + "' (it knows " + list + ")");
    }
}

// What a step acts on or looks at, found afresh every time it is used.
struct Target {
    // A successful resolve() always sets this; with a component it is the object the component
    // sits on.
    SceneObject* object = nullptr;
    Component* component = nullptr;  // set when the target names a component
};

// The named component if it has the field, else the first component of the object that does.
Component* componentWithField(const Target& t, const std::string& field) {
    // A named component without the field does not end the search: the other components of its
    // object are tried, in their order on the object.
    if (t.component && t.component->type().field(field)) return t.component;
    for (const auto& k : t.object->components())
        if (k->type().field(field)) return k.get();
    return nullptr;
}

// Holds the state of one scenario: the world it plays in, the frame length and the counts. check()
// must have accepted the steps before run() gets them, because step(), resolve() and holds() look
// up types and convert numbers without testing them.
class Runner {
public:
    Runner(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    void check(const YAML::Node& steps);
    void run(const YAML::Node& steps);
    // A pass comes from expect and until alone, while a failure can come from nearly any kind of
    // step, so the two do not add up to the number of steps.
    int passed = 0, failed = 0;

private:
    void validateTarget(const YAML::Node& t);
    void validateCondition(const YAML::Node& c, bool allowWithin);
    // `body` is the value under the step's key; `at` is the whole step, kept to give failures
    // their line.
    void step(const std::string& kind, const YAML::Node& body, const YAML::Node& at);
    void tap(SceneObject& target, const YAML::Node& at);
    std::optional<Target> resolve(const YAML::Node& t, std::string& why) const;
    // Whether a condition holds now; `found` says what was there instead.
    bool holds(const YAML::Node& c, std::string& found);
    void frame();
    void pass() { ++passed; }
    // Prints and counts but does not throw, so later steps still run and one run can show several
    // failures.
    void failure(const YAML::Node& at, const std::string& what) {
        ++failed;
        std::printf("%s:%d: %s\n", file_.c_str(), lineOf(at), what.c_str());
    }

    World& world_;
    std::string file_;
    // Seconds per frame, 60 frames a second until an fps step changes it for the steps after it.
    float dt_ = 1.0f / 60.0f;
};

// Validation ---------------------------------------------------------------------------------

void Runner::validateTarget(const YAML::Node& t) {
    // A plain value is an object path. Whether the object exists is known only when the step runs,
    // since scenes load and objects appear along the way.
    if (t.IsScalar()) return;
    onlyKeys(t, {"component", "field", "object", "index"}, "a target");
    if (!t["component"]) bad(t, "a target is an object path or {component: T, ...}");
    const std::string type = text(t["component"], "component");
    if (!registry().find(type)) bad(t["component"], "no component type named '" + type + "'");
    if (t["field"]) {
        const std::string f = text(t["field"], "field");
        // Type and field names can be settled before any scene is loaded, because the registry
        // describes them. resolve() relies on this and uses both lookups without a null test.
        if (!registry().find(type)->field(f)) bad(t["field"], type + " has no field '" + f + "'");
    }
    // The results are dropped: these calls are here to throw when a value has the wrong form.
    if (t["object"]) text(t["object"], "object");
    if (t["index"]) whole(t["index"], "index");
}

// The order of the tests here must match the order in holds(). A condition with several subject
// keys is checked, and later judged, by the first one found, so a different order there would read
// values nobody checked.
void Runner::validateCondition(const YAML::Node& c, bool allowWithin) {
    if (!c.IsMap()) bad(c, "a condition is a map, like {scene: GamePlay}");
    std::vector<const char*> keys{"pref", "is", "scene", "target", "active", "text", "field", "tol",
                                  "interactable", "timescale", "volume", "log"};
    // Waiting belongs to until; an expect looks once, so there `within` is refused as an unknown
    // key.
    if (allowWithin) keys.push_back("within");
    for (auto it = c.begin(); it != c.end(); ++it) {
        const std::string k = it->first.Scalar();
        if (std::find_if(keys.begin(), keys.end(), [&](const char* x) { return k == x; }) == keys.end())
            bad(it->first, "a condition has no key '" + k + "'");
    }
    if (c["pref"]) {
        text(c["pref"], "pref");
        if (!c["is"]) bad(c, "{pref: KEY} needs `is:`");
        whole(c["is"], "is");
    } else if (c["scene"]) {
        text(c["scene"], "scene");
    } else if (c["timescale"]) {
        number(c["timescale"], "timescale");
    } else if (c["volume"]) {
        number(c["volume"], "volume");
    } else if (c["log"]) {
        text(c["log"], "log");
    } else if (c["target"]) {
        validateTarget(c["target"]);
        if (c["active"]) flag(c["active"], "active");
        else if (c["interactable"]) flag(c["interactable"], "interactable");
        else if (c["text"]) text(c["text"], "text");
        else if (c["field"]) {
            text(c["field"], "field");
            if (!c["is"]) bad(c, "{target, field} needs `is:`");
            if (c["tol"]) number(c["tol"], "tol");
        } else {
            bad(c, "a target condition needs active, text, interactable or field");
        }
    } else {
        bad(c, "a condition needs pref, scene, target, timescale, volume or log");
    }
    if (allowWithin && c["within"]) number(c["within"], "within");
}

// Goes through the whole list before anything is played, so a misspelt step at the end is reported
// at once and not after the steps before it have run.
void Runner::check(const YAML::Node& steps) {
    if (!steps.IsSequence()) bad(steps, "a scenario is a list of steps");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const YAML::Node s = steps[i];
        // One key per step keeps the order plain: the list gives the sequence, and the key gives
        // the kind of step.
        if (!s.IsMap() || s.size() != 1) bad(s, "a step is a map with one key, like `- frames: 10`");
        const std::string kind = s.begin()->first.Scalar();
        const YAML::Node b = s.begin()->second;
        if (kind == "fps") {
            if (number(b, "fps") <= 0) bad(b, "fps wants a positive number");
        } else if (kind == "prefs") {
            if (!b.IsMap()) bad(b, "prefs wants a map of keys to whole numbers");
            for (auto it = b.begin(); it != b.end(); ++it) text(it->first, "a key"), whole(it->second, "a pref");
        } else if (kind == "load") {
            const std::string name = text(b, "load");
            // Asks the scene manager for its build list, so the engine's systems must be installed
            // before check() is called.
            if (!sceneManager()->entry(name)) bad(b, "no scene named '" + name + "' in the build list");
        } else if (kind == "frames") {
            if (whole(b, "frames") < 0) bad(b, "frames wants a count of frames");
        } else if (kind == "wait") {
            if (number(b, "wait") < 0) bad(b, "wait wants seconds");
        } else if (kind == "until") {
            validateCondition(b, true);
        } else if (kind == "expect") {
            validateCondition(b, false);
        } else if (kind == "click" || kind == "tap" || kind == "down" || kind == "up") {
            validateTarget(b);
        } else if (kind == "key") {
            onlyKeys(b, {"press", "hold", "release"}, "key");
            if (b.size() != 1) bad(b, "key wants one of press, hold or release");
            text(b.begin()->second, "key");
        } else if (kind == "call") {
            onlyKeys(b, {"target", "op", "arg"}, "call");
            if (!b["target"] || !b["op"]) bad(b, "call needs target and op");
            validateTarget(b["target"]);
            text(b["op"], "op");
            // Left out or null, `arg` means a call without an argument; a list or a map is
            // refused.
            if (b["arg"] && !b["arg"].IsScalar() && !b["arg"].IsNull()) bad(b["arg"], "arg wants a plain value");
        } else if (kind == "set") {
            onlyKeys(b, {"target", "field", "value"}, "set");
            // A null value counts as given, because the test is whether the key exists. `value:
            // null` can therefore clear an object reference.
            if (!b["target"] || !b["field"] || !b["value"]) bad(b, "set needs target, field and value");
            validateTarget(b["target"]);
            text(b["field"], "field");
        } else if (kind == "place") {
            onlyKeys(b, {"target", "at", "position"}, "place");
            // Both negations are equal when both keys are there or both are missing, so exactly
            // one of them is accepted.
            if (!b["target"] || (!b["at"] == !b["position"])) bad(b, "place needs target and one of at or position");
            validateTarget(b["target"]);
            if (b["at"]) validateTarget(b["at"]);
            if (b["position"] && (!b["position"].IsSequence() || b["position"].size() != 3))
                bad(b["position"], "position wants [x, y, z]");
            if (b["position"])
                for (std::size_t k = 0; k < 3; ++k) number(b["position"][k], "position");
        } else {
            bad(s, "unknown step '" + kind +
                       "' (steps: fps, prefs, load, frames, wait, until, click, tap, down, up, key, call, set, place, expect)");
        }
    }
}

// Targets ------------------------------------------------------------------------------------

namespace {

// Searches depth first, an object before its children and the children in order. An object about
// to be destroyed is skipped with all below it, so a scene on its way out does not supply the
// match.
Component* firstOfType(const SceneObject& o, const TypeInfo& type) {
    if (o.destroyPending()) return nullptr;
    if (Component* c = o.getComponent(type)) return c;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (Component* c = firstOfType(*o.child(i), type)) return c;
    return nullptr;
}
}  // namespace

// Finds a target in up to three moves: the object by path, or the component by type; then, with
// `field`, on to what that field refers to; and for a list, to the element at `index`. When a move
// finds nothing, `why` says which one and nothing is returned.
std::optional<Target> Runner::resolve(const YAML::Node& t, std::string& why) const {
    Target out;
    if (t.IsScalar()) {
        out.object = world_.find(t.Scalar());
        if (!out.object) {
            why = "no object at path '" + t.Scalar() + "'";
            return std::nullopt;
        }
        return out;
    }
    // The type is known to exist because validateTarget() looked it up in the same registry.
    const TypeInfo& type = *registry().find(t["component"].Scalar());
    Component* c = nullptr;
    if (t["object"]) {
        SceneObject* o = world_.find(t["object"].Scalar());
        if (!o) {
            why = "no object at path '" + t["object"].Scalar() + "'";
            return std::nullopt;
        }
        c = o->getComponent(type);
        if (!c) {
            why = "'" + t["object"].Scalar() + "' has no " + type.name;
            return std::nullopt;
        }
    } else {
        // Without an object path the first match in root order counts. With several components of
        // the type, a scenario has to give `object` to choose among them.
        for (const auto& r : world_.roots())
            if (r->attached() && (c = firstOfType(*r, type))) break;
        if (!c) {
            why = "no live " + type.name + " in the loaded scenes";
            return std::nullopt;
        }
    }
    out.component = c;
    out.object = &c->object();
    // Without a field the component itself is the target; with one, it is only the place to read
    // the reference from.
    if (!t["field"]) return out;
    const FieldInfo* f = type.field(t["field"].Scalar());
    const FieldType* ft = f->type;
    void* addr = f->address(*c);
    const std::string name = type.name + "." + f->name;
    if (ft->kind == FieldKind::Array) {
        if (!t["index"]) {
            why = name + " is a list: give `index:`";
            return std::nullopt;
        }
        const int i = std::stoi(t["index"].Scalar());
        // Tests for a negative number before the cast, which would turn it into a huge index. A
        // list of 3 elements accepts 0 to 2.
        if (i < 0 || std::size_t(i) >= ft->size(addr)) {
            why = name + " has " + std::to_string(ft->size(addr)) + " elements, no index " + std::to_string(i);
            return std::nullopt;
        }
        // From here address and type describe the element, so a list element and a plain field are
        // handled by the same code below.
        addr = ft->at(addr, std::size_t(i));
        ft = ft->element;
    }
    // Forgets the component that holds the field, so that a reference to an object is not returned
    // together with a component of another object.
    out = Target{};
    if (ft->kind == FieldKind::Object) {
        out.object = static_cast<Ref<SceneObject>*>(addr)->get();
    } else if (ft->kind == FieldKind::Component) {
        out.component = ft->readComponent(addr);
        out.object = out.component ? &out.component->object() : nullptr;
    } else {
        why = name + " holds no object or component";
        return std::nullopt;
    }
    // The field exists but is unset, or what it pointed to is gone. That is a failed lookup, so an
    // until keeps waiting for it.
    if (!out.object) {
        why = name + " refers to nothing";
        return std::nullopt;
    }
    return out;
}

// Field values as text, and from scenario values ----------------------------------------------

namespace {
// Describes a field's present value for a failure message. It covers more kinds than a scenario
// can compare: a list gives its length, and an unlisted kind the name of its type.
std::string fieldText(const FieldType& t, const void* addr) {
    std::ostringstream s;
    switch (t.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(addr) ? "true" : "false";
        case FieldKind::Int: return std::to_string(*static_cast<const int*>(addr));
        // Enums are read through the field type's own accessor, not through an int pointer, and
        // appear as numbers, the form fieldMatches() compares.
        case FieldKind::Enum: return std::to_string(t.getInt(addr));
        // A stream prints six significant digits, so a value that missed by very little can look
        // equal to the one wanted.
        case FieldKind::Float: s << *static_cast<const float*>(addr); return s.str();
        case FieldKind::String: return "\"" + *static_cast<const std::string*>(addr) + "\"";
        case FieldKind::Vec3: {
            auto v = *static_cast<const glm::vec3*>(addr);
            s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
            return s.str();
        }
        case FieldKind::Object: {
            SceneObject* o = static_cast<const Ref<SceneObject>*>(addr)->get();
            return o ? o->path() : "none";
        }
        case FieldKind::Component: {
            Component* c = t.readComponent(addr);
            return c ? c->object().path() + " (" + c->type().name + ")" : "none";
        }
        case FieldKind::Array: return "a list of " + std::to_string(t.size(addr));
        default: return "a " + t.name;
    }
}

// Compares a field with a scenario value; for `set`, writes it instead when `write`.
bool fieldMatches(World& w, const FieldType& t, void* addr, const YAML::Node& v, float tol, bool write,
                  std::string& why) {
    // Stays empty for a list, a map or null. The number and bool readers refuse an empty text, so
    // such values drop out of the switch to the message at the end.
    const std::string s = v.IsScalar() ? v.Scalar() : "";
    switch (t.kind) {
        case FieldKind::Bool: {
            bool b;
            if (!toBool(s, b)) break;
            if (write) *static_cast<bool*>(addr) = b;
            return *static_cast<bool*>(addr) == b;
        }
        case FieldKind::Int:
        case FieldKind::Enum: {
            int i;
            if (!toInt(s, i)) break;
            // The cast to void gives both branches of the conditional the same type, since one
            // assigns and the other calls.
            if (write) t.kind == FieldKind::Int ? void(*static_cast<int*>(addr) = i) : t.setInt(addr, i);
            return (t.kind == FieldKind::Int ? *static_cast<int*>(addr) : t.getInt(addr)) == i;
        }
        case FieldKind::Float: {
            float f;
            if (!toFloat(s, f)) break;
            if (write) *static_cast<float*>(addr) = f;
            // After a write this compares the field with the value just stored, so the tolerance
            // of 0 that set passes is enough.
            return std::fabs(*static_cast<float*>(addr) - f) <= tol;
        }
        case FieldKind::String:
            if (!v.IsScalar()) break;
            if (write) *static_cast<std::string*>(addr) = s;
            return *static_cast<std::string*>(addr) == s;
        case FieldKind::Vec3: {
            if (!v.IsSequence() || v.size() != 3) break;
            // All three numbers are read into a local first, so a bad third one leaves the field
            // as it was and not half written.
            glm::vec3 want;
            for (int k = 0; k < 3; ++k)
                if (!v[k].IsScalar() || !toFloat(v[k].Scalar(), want[k])) return why = "wants [x, y, z]", false;
            auto& have = *static_cast<glm::vec3*>(addr);
            if (write) have = want;
            // The tolerance applies to each axis by itself, not to the distance: with tol 0.1, [1,
            // 2, 3] matches [1.05, 2.05, 3.05].
            return glm::all(glm::lessThanEqual(glm::abs(have - want), glm::vec3(tol)));
        }
        case FieldKind::Object: {
            auto& ref = *static_cast<Ref<SceneObject>*>(addr);
            // Null stands for no object, both to compare and to clear. A path that finds nothing
            // is an error, so a mistyped one cannot pass as an empty reference.
            SceneObject* o = v.IsNull() ? nullptr : w.find(s);
            if (!v.IsNull() && !o) return why = "no object at path '" + s + "'", false;
            if (write) ref = o;
            return ref.get() == o;
        }
        default: break;
    }
    // Reached by the breaks above: the field's kind is not supported, or the value does not have
    // the form the kind needs.
    why = "cannot compare or set a " + t.name + " field with " + show(v);
    return false;
}

std::string num(float f) {
    std::ostringstream s;
    s << f;
    return s.str();
}
}  // namespace

// Conditions ---------------------------------------------------------------------------------

bool Runner::holds(const YAML::Node& c, std::string& found) {
    if (c["pref"]) {
        const std::string key = c["pref"].Scalar();
        const int want = std::stoi(c["is"].Scalar());
        // Reads the key twice with different defaults. A stored value comes back the same both
        // times; a key never written gives INT32_MIN and INT32_MAX, and so differs. This tells a
        // missing key from a stored 0.
        const std::int32_t a = settings().get(key, INT32_MIN), b = settings().get(key, INT32_MAX);
        if (a != b) return found = "never written", false;
        found = std::to_string(a);
        // A tolerance lets a scenario accept a range, such as a random pick of 0 to 8.
        const double tol = c["tol"] ? std::fabs(std::stod(c["tol"].Scalar())) : 0.0;
        // Worked out in doubles, so the difference of two far-apart integers cannot overflow. With
        // `is: 4` and `tol: 4`, a stored 8 gives 4 <= 4 and passes, and a 9 fails.
        return std::fabs(double(a) - double(want)) <= tol;
    }
    if (c["scene"]) {
        found = sceneManager()->activeScene();
        if (found.empty()) found = "no scene";
        return found == c["scene"].Scalar();
    }
    if (c["timescale"]) {
        const float ts = world_.time().timeScale();
        found = num(ts);
        return std::fabs(ts - number(c["timescale"], "timescale")) <= 1e-6f;
    }
    if (c["volume"]) {
        const float v = audio().volume();
        found = num(v);
        return std::fabs(v - number(c["volume"], "volume")) <= 1e-4f;
    }
    if (c["log"]) {
        found = "no such line";
        return log().contains(c["log"].Scalar());
    }
    // A target that cannot be found makes the condition false, with the reason in `found`. So
    // until can wait for an object to appear, but `active: false` does not hold for an object that
    // is missing.
    auto t = resolve(c["target"], found);
    if (!t) return false;
    if (c["active"]) {
        // Looks at the object's own switch: an object under an inactive parent can still count as
        // active here, though tap would refuse it.
        const bool a = t->object->activeSelf();
        found = a ? "active" : "inactive";
        return a == flag(c["active"], "active");
    }
    if (c["interactable"]) {
        // Takes the named component if it is of this kind, else looks on its object, so a target
        // may name any component of the widget. The text condition does the same.
        auto* s = dynamic_cast<Selectable*>(t->component);
        if (!s) s = t->object->getComponent<Selectable>();
        if (!s) return found = "'" + t->object->path() + "' has no button or slider", false;
        found = s->interactable ? "interactable" : "not interactable";
        return s->interactable == flag(c["interactable"], "interactable");
    }
    if (c["text"]) {
        auto* l = dynamic_cast<TextLabel*>(t->component);
        if (!l) l = t->object->getComponent<TextLabel>();
        if (!l) return found = "'" + t->object->path() + "' has no text label", false;
        found = "\"" + l->text + "\"";
        return l->text == c["text"].Scalar();
    }
    // A field of the named component, or of the first component of the object that has it.
    const std::string fname = c["field"].Scalar();
    Component* comp = componentWithField(*t, fname);
    if (!comp) return found = "no component of '" + t->object->path() + "' has a field '" + fname + "'", false;
    const FieldInfo* f = comp->type().field(fname);
    void* addr = f->address(*comp);
    const float tol = c["tol"] ? number(c["tol"], "tol") : 1e-6f;
    std::string why;
    // Passing false for `write` makes this a pure comparison, so testing a condition every frame
    // leaves the field alone.
    const bool ok = fieldMatches(world_, *f->type, addr, c["is"], tol, false, why);
    // `why` is filled when the value could not be compared at all; otherwise the message shows
    // what the field holds.
    found = why.empty() ? fieldText(*f->type, addr) : why;
    return ok;
}

// Running ------------------------------------------------------------------------------------

void Runner::frame() { world_.step(dt_); }

// A finger on the middle of the widget, through the same pointer routing as the window: what
// lies on top of it (a loading panel, a pop-up) takes the touch instead, as it would for a
// player.
void Runner::tap(SceneObject& target, const YAML::Node& at) {
    UiSystem* ui = world_.system<UiSystem>();
    if (!ui) return failure(at, "tap: this world has no user interface");
    // Needs the object and all its parents to be active, since a hidden widget has nothing to
    // touch.
    if (!target.activeInHierarchy()) return failure(at, "tap " + target.path() + ": it is not on the screen");
    const Layout layout = layoutOf(target, ui->screenSize());
    // Takes the middle of the rectangle and scales it to screen pixels: corners (100, 50) and
    // (300, 90) with a scale factor of 2 give (400, 140).
    const glm::vec2 point = (layout.rect.min + layout.rect.max) * 0.5f * layout.scaleFactor;
    SceneObject* hit = ui->hitTest(point);
    bool onTarget = false;
    // Climbs from what was hit towards the root, so a touch on a button's own label or icon counts
    // as a touch on the button.
    for (SceneObject* o = hit; o && !onTarget; o = o->parent()) onTarget = o == &target;
    if (!onTarget)
        return failure(at, "tap " + target.path() + ": the touch lands on " +
                               (hit ? "'" + hit->path() + "'" : std::string("nothing")));
    ui->pointer(point, PointerPhase::Down);
    // One frame passes between down and up, so the game sees the widget held. What the release
    // sets off gets its first frame from a later step.
    frame();
    ui->pointer(point, PointerPhase::Up);
}

void Runner::run(const YAML::Node& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const YAML::Node s = steps[i];
        step(s.begin()->first.Scalar(), s.begin()->second, s);
    }
}

void Runner::step(const std::string& kind, const YAML::Node& b, const YAML::Node& at) {
    std::string why;
    if (kind == "fps") {
        // At 50 this makes each frame 0.02 s long; check() has already refused zero and negative
        // rates.
        dt_ = 1.0f / number(b, "fps");
    } else if (kind == "prefs") {
        for (auto it = b.begin(); it != b.end(); ++it)
            settings().set(it->first.Scalar(), std::stoi(it->second.Scalar()));
    } else if (kind == "load") {
        if (!sceneManager()->loadSceneNow(b.Scalar()))
            return failure(at, "load " + b.Scalar() + ": the scene did not load (see the error above)");
        // Plays one frame at once, so the next step meets a scene that has run and not one just
        // read from its file.
        frame();
    } else if (kind == "frames") {
        for (int n = std::stoi(b.Scalar()); n > 0; --n) frame();
    } else if (kind == "wait") {
        // Measured in unscaled time, which goes on while the game holds its time scale at 0;
        // scaled time would never reach the end there. The small margin in the loop keeps rounding
        // from adding a frame.
        const double until = world_.time().unscaledTime() + number(b, "wait");
        while (world_.time().unscaledTime() < until - 1e-6) frame();
    } else if (kind == "until") {
        const double within = b["within"] ? number(b["within"], "within") : 10.0;
        const double deadline = world_.time().unscaledTime() + within;
        std::string found;
        // The condition is tested before the deadline, so one that already holds passes without a
        // frame, and one that comes true on the last frame still counts.
        while (!holds(b, found)) {
            if (world_.time().unscaledTime() >= deadline - 1e-6)
                return failure(at, "until " + show(b) + ": not reached in " + num(float(within)) +
                                       " s; found " + found);
            frame();
        }
        pass();
    } else if (kind == "expect") {
        std::string found;
        if (holds(b, found))
            pass();
        else
            failure(at, "expect " + show(b) + ": found " + found);
    } else if (kind == "tap") {
        auto t = resolve(b, why);
        if (!t) return failure(at, "tap " + show(b) + ": " + why);
        tap(*t->object, at);
    } else if (kind == "click" || kind == "down" || kind == "up") {
        auto t = resolve(b, why);
        if (!t) return failure(at, kind + " " + show(b) + ": " + why);
        // Presses the button directly, with no hit test and no frame in between, so a panel lying
        // over it does not matter; tap is the step that goes through the screen.
        if (kind == "click") {
            auto* button = dynamic_cast<Button*>(t->component);
            if (!button) button = t->object->getComponent<Button>();
            if (!button) return failure(at, "click " + show(b) + ": '" + t->object->path() + "' has no button");
            button->click();  // a locked or hidden button takes the press and does nothing
            return;
        }
        // Down and up are separate steps that play no frame themselves, so a scenario can hold a
        // widget for as many frames as it puts between them.
        auto* entries = dynamic_cast<PointerEvents*>(t->component);
        if (!entries) entries = t->object->getComponent<PointerEvents>();
        if (!entries)
            return failure(at, kind + " " + show(b) + ": '" + t->object->path() + "' has no pointer entries");
        // The pointer reaches only what is shown and not let through by a canvas group.
        if (!entries->isActiveAndEnabled() || !groupStateOf(entries->object()).blocksRaycasts) return;
        (kind == "down" ? entries->pointerDown : entries->pointerUp).fire();
    } else if (kind == "key") {
        const std::string how = b.begin()->first.Scalar(), key = b.begin()->second.Scalar();
        const bool ok = how == "press" ? input().pressKey(key)
                        : how == "hold" ? input().holdKey(key)
                                        : input().releaseKey(key);
        // check() accepts any text as a key, so an unknown name shows up here as a failed step and
        // not as a bad file.
        if (!ok) failure(at, "key " + show(b) + ": no key named '" + key + "'");
    } else if (kind == "call") {
        auto t = resolve(b["target"], why);
        if (!t) return failure(at, "call " + show(b) + ": " + why);
        const std::string op = b["op"].Scalar();
        Arg arg;
        if (b["arg"] && b["arg"].IsScalar()) {
            const std::string s = b["arg"].Scalar();
            bool bv;
            int iv;
            float fv;
            // The parser gives a quoted value the tag '!', so "5" in quotes stays a string while a
            // bare 5 becomes a number. Bool, int and float are tried in that order; int must come
            // before float, which would accept 5 as well.
            if (b["arg"].Tag() == "!") arg = Arg::ofString(s);
            else if (toBool(s, bv)) arg = Arg::ofBool(bv);
            else if (toInt(s, iv)) arg = Arg::ofInt(iv);
            else if (toFloat(s, fv)) arg = Arg::ofFloat(fv);
            else arg = Arg::ofString(s);
        }
        // A named component is the sole candidate, even if it lacks the operation, so that the
        // error speaks of it. For a bare object, each live component with the operation is tried.
        std::vector<Component*> candidates;
        if (t->component) candidates.push_back(t->component);
        else
            for (const auto& c : t->object->components())
                if (!c->destroyPending() && c->type().hasOp(op)) candidates.push_back(c.get());
        // Switching on and off belongs to the object and not to a component, so it is handled
        // here, and only when no component offers an operation of that name.
        if (candidates.empty() && !t->component && op == "SetActive" && arg.kind == ArgKind::Bool) {
            t->object->setActive(arg.b);
            return;
        }
        std::string error;
        for (Component* c : candidates) {
            // Tries the argument as the type it looked like, then as its original text. So an
            // unquoted 5 still reaches an operation that takes a string; a quoted one is a string
            // from the start and needs no second try.
            OpMatch m = matchOp(c->type(), op, arg);
            if (!m && b["arg"] && b["arg"].Tag() != "!" && arg.kind != ArgKind::String)
                m = matchOp(c->type(), op, Arg::ofString(b["arg"].Scalar()));
            if (m) {
                // The first candidate that matches gets the call and the search ends, so an
                // operation runs once even if several components offer it.
                m.op->call(*c, m.arg);
                return;
            }
            // Keeps the first mismatch, which is reported if no later candidate fits.
            if (error.empty()) error = m.error;
        }
        if (error.empty()) error = "no component of '" + t->object->path() + "' has an operation '" + op + "'";
        failure(at, "call " + show(b) + ": " + error);
    } else if (kind == "set") {
        auto t = resolve(b["target"], why);
        if (!t) return failure(at, "set " + show(b) + ": " + why);
        const std::string fname = b["field"].Scalar();
        Component* comp = componentWithField(*t, fname);
        if (!comp) return failure(at, "set " + show(b) + ": no component of '" + t->object->path() + "' has a field '" + fname + "'");
        const FieldInfo* f = comp->type().field(fname);
        // The `write` flag is on, so this stores the value; false means it did not suit the field,
        // or did not read back as given.
        if (!fieldMatches(world_, *f->type, f->address(*comp), b["value"], 0, true, why))
            failure(at, "set " + show(b) + ": " + why);
    } else if (kind == "place") {
        auto t = resolve(b["target"], why);
        if (!t) return failure(at, "place " + show(b) + ": " + why);
        if (b["at"]) {
            auto to = resolve(b["at"], why);
            if (!to) return failure(at, "place " + show(b) + ": " + why);
            // Placing at another object copies its rotation as well as its position, both in world
            // space; a bare position leaves the rotation alone.
            t->object->transform().setPosition(to->object->transform().position());
            t->object->transform().setRotation(to->object->transform().rotation());
        } else {
            const YAML::Node p = b["position"];
            t->object->transform().setPosition(
                {number(p[0], "position"), number(p[1], "position"), number(p[2], "position")});
        }
    }
}

}  // namespace

// Returns the exit code: 0 when nothing failed, 1 when a step failed, 2 when the file is bad or
// the settings folder could not be made.
int runScenario(const std::string& file, const std::string& dataDir) {
    YAML::Node steps;
    try {
        steps = YAML::LoadFile(file);
    } catch (const YAML::BadFile&) {
        std::printf("%s: cannot read the scenario file\n", file.c_str());
        return 2;
    } catch (const YAML::Exception& e) {
        std::printf("%s:%d: %s\n", file.c_str(), e.mark.line + 1, e.msg.c_str());
        return 2;
    }

    std::string dir = dataDir;
    std::string scratch;
    if (dir.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "summerpark-scenario-XXXXXX").string();
        // mkdtemp replaces the six X in the string itself and creates the folder, so each run
        // starts with settings of its own.
        if (!mkdtemp(tmpl.data())) {
            std::printf("%s: cannot make a temporary settings folder\n", file.c_str());
            return 2;
        }
        // A non-empty scratch marks the folder as made here and to be removed at the end; one
        // given by the caller is kept.
        dir = scratch = tmpl;
    }

    // The runner's own test scene needs its rig; game scenes never name it.
    registry().typeOf<ScenarioRig>();
    int code = 0;
    {
        // The world lives in its own block so that it is destroyed before the settings folder is
        // removed.
        World world;
        EngineConfig config;
        config.headless = true;
        config.dataDir = dir;
        installEngineSystems(world, config);
        // Lines written during setup are dropped, so a log condition can be met only by what the
        // scenario itself brings about.
        log().clear();
        Runner runner(world, file);
        try {
            // Runs after the engine is installed, because the checks need its build list and the
            // registered types.
            runner.check(steps);
            runner.run(steps);
            std::printf("%d passed, %d failed\n", runner.passed, runner.failed);
            code = runner.failed > 0 ? 1 : 0;
        } catch (const BadFile& e) {
            std::printf("%s:%d: %s\n", file.c_str(), e.line, e.what.c_str());
            code = 2;
        }
    }
    if (!scratch.empty()) {
        openSettingsInMemory();  // lets go of the file before its folder goes
        std::error_code ec;
        // The error code is ignored on purpose of the result: a folder that cannot be removed does
        // not throw or change the exit code.
        fs::remove_all(scratch, ec);
    }
    return code;
}

}  // namespace sp
