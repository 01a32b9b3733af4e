/*
 * Turns one condition map from a scenario into a test that can be run later, as often as needed.
 * `readCondition` finds the table row whose key the map holds, checks the map's keys against that
 * row, and lets the row read its values once. The result is a closure that keeps those values and
 * looks at the live session on each call, writing what it saw into `found`. Forms on a target have
 * it resolved again on each call. A malformed map is refused while reading, whereas a missing
 * object or component only makes the test false.
 */
#include "app/scenario/ScenarioConditions.h"

#include <climits>
#include <cmath>

#include "app/GameSession.h"
#include "app/scenario/ScenarioFields.h"
#include "app/scenario/ScenarioPlay.h"
#include "app/scenario/ScenarioTargets.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

namespace sp {

namespace {

// A condition on a target, once the target is found.
using TargetHolds = std::function<bool(ScenarioPlay&, const Target&, std::string& found)>;

// One row of the table. `key`, `keys`, `target` where needed and the caller's extra keys are all
// that a condition of this form may hold. No name in `keys` may be the `key` of another row, or
// `readCondition` would see two conditions in one map and refuse it.
struct ConditionForm {
    std::string key;                // the key that picks this form
    std::vector<std::string> keys;  // the other keys it takes
    bool onTarget;                  // needs `target:`
    // Reads the condition's values; exactly one of the two results is used, by onTarget.
    std::function<Holds(const YAML::Node&)> read;
    // Gets the target's description as well as the map, so a form can refuse an unsuitable target
    // or field name while reading. The object itself is not looked up until the test runs.
    std::function<TargetHolds(const YAML::Node&, const TargetSpec&)> readOnTarget;
};

// The table is built on the first call and stays unchanged, so the row pointer that
// `readCondition` holds remains valid. Row order is also the order of `conditionKeys` and of the
// list in the error message.
const std::vector<ConditionForm>& forms() {
    static const std::vector<ConditionForm> table = {
        {"pref",
         {"is", "tol"},
         false,
         [](const YAML::Node& c) -> Holds {
             const std::string key = text(c["pref"], "pref");
             if (!c["is"]) refuse(c, "{pref: KEY} needs `is:`");
             const int want = whole(c["is"], "is");
             // A tolerance lets a scenario accept a range, such as a random pick of 0 to 8.
             const double tol = c["tol"] ? amount(c["tol"], "tol") : 0.0;
             // Captures by value, because the closure runs after this reader and its locals are
             // gone.
             return [key, want, tol](ScenarioPlay&, std::string& found) {
                 // Two reads with different fallbacks tell a missing key from a stored value: a
                 // missing key gives INT32_MIN and INT32_MAX, which differ, while a stored 5 gives
                 // 5 both times. A single read could not tell its fallback from the same number
                 // really stored.
                 const std::int32_t a = settings().get(key, INT32_MIN),
                                    b = settings().get(key, INT32_MAX);
                 // The comma operator sets `found` first and then returns false; the early
                 // failures further down use the same form.
                 if (a != b) return found = "never written", false;
                 found = std::to_string(a);
                 // Subtracting as doubles keeps two far-apart ints from overflowing. With `is: 4`
                 // and `tol: 4`, the values 0 to 8 hold and 9 does not; without `tol` the match is
                 // exact.
                 return std::fabs(double(a) - double(want)) <= tol;
             };
         },
         {}},
        {"scene",
         {},
         false,
         [](const YAML::Node& c) -> Holds {
             const std::string want = text(c["scene"], "scene");
             return [want](ScenarioPlay& play, std::string& found) {
                 found = play.session().scenes().activeScene();
                 // The replaced text takes part in the comparison too, so `scene: no scene` holds
                 // while no scene is active.
                 if (found.empty()) found = "no scene";
                 return found == want;
             };
         },
         {}},
        {"timescale",
         {},
         false,
         [](const YAML::Node& c) -> Holds {
             const float want = number(c["timescale"], "timescale");
             return [want](ScenarioPlay& play, std::string& found) {
                 const float ts = play.world().time().timeScale();
                 found = showNumber(ts);
                 // The slack only absorbs float rounding: 0.999 does not match 1.
                 return std::fabs(ts - want) <= 1e-6f;
             };
         },
         {}},
        {"volume",
         {},
         false,
         [](const YAML::Node& c) -> Holds {
             const float want = number(c["volume"], "volume");
             return [want](ScenarioPlay&, std::string& found) {
                 const float v = audio().volume();
                 found = showNumber(v);
                 // Wider than the slack for the time scale: 0.50005 matches 0.5, but 0.501 does
                 // not.
                 return std::fabs(v - want) <= 1e-4f;
             };
         },
         {}},
        {"log",
         {},
         false,
         [](const YAML::Node& c) -> Holds {
             const std::string line = text(c["log"], "log");
             return [line](ScenarioPlay&, std::string& found) {
                 // Set before the search, so the text means something only when the test returns
                 // false.
                 found = "no such line";
                 return log().contains(line);
             };
         },
         {}},
        {"active",
         {},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const bool want = flag(c["active"], "active");
             return [want](ScenarioPlay&, const Target& t, std::string& found) {
                 const bool a = t.object->activeSelf();
                 found = a ? "active" : "inactive";
                 return a == want;
             };
         }},
        {"interactable",
         {},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const bool want = flag(c["interactable"], "interactable");
             return [want](ScenarioPlay&, const Target& t, std::string& found) {
                 auto* s = targetComponent<Selectable>(t);
                 // Fails whichever value was wanted, so `interactable: false` cannot pass on an
                 // object that has nothing to interact with.
                 if (!s) return found = "'" + t.object->path() + "' has no button or slider", false;
                 found = s->interactable ? "interactable" : "not interactable";
                 return s->interactable == want;
             };
         }},
        {"text",
         {},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const std::string want = text(c["text"], "text");
             return [want](ScenarioPlay&, const Target& t, std::string& found) {
                 auto* l = targetComponent<TextLabel>(t);
                 if (!l) return found = "'" + t.object->path() + "' has no text label", false;
                 // The quotes make blanks at either end visible, which matters because the match
                 // is exact.
                 found = "\"" + l->text + "\"";
                 return l->text == want;
             };
         }},
        // A field of the named component, or of the first component of the object that has it.
        {"field",
         {"is", "tol"},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec& target) -> TargetHolds {
             const std::string name = text(c["field"], "field");
             if (!c["is"]) refuse(c, "{target, field} needs `is:`");
             const float tol = c["tol"] ? amount(c["tol"], "tol") : 1e-6f;
             // When the target names its component type, a wrong field name or an unfitting value
             // is refused while reading. Otherwise the type is known only once an object is found,
             // and the same mistakes surface as a false test with a reason in `found`.
             if (const TypeInfo* type = target.componentType()) {
                 const FieldInfo* f = type->field(name);
                 if (!f) refuse(c["field"], type->name + " has no field '" + name + "'");
                 checkFieldValue(*f->type, c["is"], "is");
             }
             // Kept as a node because the field's type may not be known yet; `fieldMatches` parses
             // it on each call. Copying a yaml-cpp node shares its data instead of cloning it, so
             // the document must not be edited while the test is in use.
             const YAML::Node want = c["is"];
             return [name, want, tol](ScenarioPlay& play, const Target& t, std::string& found) {
                 Component* comp = componentWithField(t, name);
                 if (!comp)
                     return found = "no component of '" + t.object->path() + "' has a field '" +
                                    name + "'",
                            false;
                 // Looked up on the component actually found, whose type may differ from one call
                 // to the next. The result is used without a null test, which relies on
                 // `componentWithField` returning only a component that has the field.
                 const FieldInfo* f = comp->type().field(name);
                 const void* addr = f->address(*comp);
                 std::string why;
                 const bool ok = fieldMatches(play.world(), *f->type, addr, want, tol, why);
                 // A reason from `fieldMatches` means no real comparison took place, so it is
                 // shown in place of the field's value.
                 found = why.empty() ? fieldText(*f->type, addr) : why;
                 return ok;
             };
         }},
        // Where an object is in the world, and which way it faces.
        {"position",
         {"tol"},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const glm::vec3 want = vec3(c["position"], "position");
             const float tol = c["tol"] ? amount(c["tol"], "tol") : 0.001f;
             return [want, tol](ScenarioPlay&, const Target& t, std::string& found) {
                 const glm::vec3 p = t.object->transform().position();
                 found = showVec(p);
                 // The tolerance applies to each axis, not to the distance. With `tol: 0.5`, being
                 // 0.4 off on all three axes holds, although the point is about 0.69 away.
                 return glm::all(glm::lessThanEqual(glm::abs(p - want), glm::vec3(tol)));
             };
         }},
        // Euler angles in degrees as a scene file writes them; `tol` is the angle in degrees
        // between the two rotations, so any angles that give the same rotation match.
        {"rotation",
         {"tol"},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const glm::vec3 euler = vec3(c["rotation"], "rotation");
             const glm::quat want = quatFromEuler(euler);
             // Near a perfect match the angle comes out in coarse steps: the largest float below 1
             // already gives about 0.04 degrees. A default much smaller than 0.1 could fail on
             // rounding alone.
             const float tol = c["tol"] ? amount(c["tol"], "tol") : 0.1f;
             return [want, tol](ScenarioPlay&, const Target& t, std::string& found) {
                 const glm::quat q = t.object->transform().rotation();
                 // The dot product of two unit quaternions is the cosine of half the angle between
                 // them. `fabs` is needed because q and -q are the same rotation, and `min`
                 // because rounding can push the product past 1, where `acos` gives NaN and the
                 // test would fail.
                 const float cosHalf =
                     std::min(1.0f, std::fabs(glm::dot(glm::normalize(q), glm::normalize(want))));
                 // A product of 0.7071 gives 45 degrees from `acos`, doubled to 90 degrees off.
                 const float degrees = glm::degrees(2.0f * std::acos(cosHalf));
                 found = showVec(t.object->transform().eulerAngles()) + ", " + showNumber(degrees) +
                         " degrees off";
                 return degrees <= tol;
             };
         }},
        {"enabled",
         {},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec& target) -> TargetHolds {
             // A plain path names an object and no component, so there would be no flag to read;
             // it is refused here instead of failing on each call.
             if (target.isPath())
                 refuse(
                     c["target"],
                     "enabled is a component's flag: name one, like {component: T, object: PATH}");
             const bool want = flag(c["enabled"], "enabled");
             return [want](ScenarioPlay&, const Target& t, std::string& found) {
                 if (!t.component)
                     return found = "'" + t.object->path() + "' is an object, not a component",
                            false;
                 found = t.component->enabled() ? "enabled" : "disabled";
                 return t.component->enabled() == want;
             };
         }},
        // An audio source: whether it is playing, and the clip it holds.
        {"playing",
         {},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const bool want = flag(c["playing"], "playing");
             return [want](ScenarioPlay&, const Target& t, std::string& found) {
                 auto* source = targetComponent<AudioSource>(t);
                 if (!source)
                     return found = "'" + t.object->path() + "' has no audio source", false;
                 found = source->isPlaying() ? "playing" : "not playing";
                 return source->isPlaying() == want;
             };
         }},
        {"clip",
         {},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const std::string want = text(c["clip"], "clip");
             return [want](ScenarioPlay&, const Target& t, std::string& found) {
                 auto* source = targetComponent<AudioSource>(t);
                 if (!source)
                     return found = "'" + t.object->path() + "' has no audio source", false;
                 found = source->clip() ? "\"" + source->clip()->name + "\"" : "no clip";
                 // The clip is tested before its name is read, so a source that holds no clip
                 // gives false instead of following a null pointer.
                 return source->clip() && source->clip()->name == want;
             };
         }},
        // An animator: the state a layer is in, and a parameter's value.
        {"state",
         {"layer"},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const std::string want = text(c["state"], "state");
             const int layer = c["layer"] ? whole(c["layer"], "layer") : 0;
             // Refused while reading, so `currentState` is not asked for a negative layer.
             if (layer < 0) refuse(c["layer"], "layer wants 0 or more");
             return [want, layer](ScenarioPlay&, const Target& t, std::string& found) {
                 auto* animator = targetComponent<Animator>(t);
                 if (!animator) return found = "'" + t.object->path() + "' has no animator", false;
                 const std::string state = animator->currentState(layer);
                 found = state.empty() ? "no state" : "\"" + state + "\"";
                 return state == want;
             };
         }},
        {"param",
         {"is", "tol"},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const std::string name = text(c["param"], "param");
             if (!c["is"]) refuse(c, "{target, param} needs `is:`");
             bool isFlag = false, wantFlag = false;
             float wantNumber = 0;
             // The written value decides how the parameter is read. One that `toBool` accepts is
             // compared through `getBool`; anything else must be a number and is compared through
             // `getFloat`. The flag reading is tried first and so wins where both would fit.
             if (c["is"].IsScalar() && toBool(c["is"].Scalar(), wantFlag))
                 isFlag = true;
             else
                 wantNumber = number(c["is"], "is");
             const float tol = c["tol"] ? amount(c["tol"], "tol") : 1e-6f;
             return [=](ScenarioPlay&, const Target& t, std::string& found) {
                 auto* animator = targetComponent<Animator>(t);
                 if (!animator) return found = "'" + t.object->path() + "' has no animator", false;
                 // Checked before either getter, so a misspelled name is reported as such and not
                 // as a wrong value.
                 if (!animator->hasParameter(name))
                     return found = "no parameter '" + name + "'", false;
                 if (isFlag) {
                     found = animator->getBool(name) ? "true" : "false";
                     return animator->getBool(name) == wantFlag;
                 }
                 found = showNumber(animator->getFloat(name));
                 // `tol` counts only for numbers; a flag is compared exactly.
                 return std::fabs(animator->getFloat(name) - wantNumber) <= tol;
             };
         }},
        // The main colour of a renderer's material in a slot (0 unless given): what is drawn.
        {"color",
         {"tol", "slot"},
         true,
         {},
         [](const YAML::Node& c, const TargetSpec&) -> TargetHolds {
             const glm::vec4 want = vec4(c["color"], "color");
             const float tol = c["tol"] ? amount(c["tol"], "tol") : 0.002f;
             const int slot = c["slot"] ? whole(c["slot"], "slot") : 0;
             // A negative slot must stop here: cast to `std::size_t` below, -1 would become a huge
             // index and be reported as a missing material instead of a bad value.
             if (slot < 0) refuse(c["slot"], "slot wants 0 or more");
             return [want, tol, slot](ScenarioPlay&, const Target& t, std::string& found) {
                 auto* renderer = targetComponent<Renderer>(t);
                 if (!renderer) return found = "'" + t.object->path() + "' has no renderer", false;
                 const auto& slots = renderer->sharedMaterials();
                 // The size test comes first, so the slot is indexed only when it exists; a slot
                 // may exist and still hold no material.
                 if (std::size_t(slot) >= slots.size() || !slots[std::size_t(slot)])
                     return found = "no material in slot " + std::to_string(slot), false;
                 const glm::vec4 have = slots[std::size_t(slot)]->color();
                 found = showVec(have) + " (" + slots[std::size_t(slot)]->name + ")";
                 // Each of the four channels must be within `tol` by itself.
                 return glm::all(glm::lessThanEqual(glm::abs(have - want), glm::vec4(tol)));
             };
         }},
    };
    return table;
}

}  // namespace

std::vector<std::string> conditionKeys() {
    std::vector<std::string> keys;
    for (const auto& f : forms()) keys.push_back(f.key);
    return keys;
}

// Goes from shape to detail: the value must be a map, hold exactly one picking key, hold no
// unknown key, and have a target if its form needs one. Only then are the values read. Later steps
// rely on earlier ones, so `refuse` must not return.
Holds readCondition(const YAML::Node& c, const std::vector<std::string>& extraKeys) {
    if (!c.IsMap()) refuse(c, "a condition is a map, like {scene: GamePlay}, not " + show(c));
    const ConditionForm* form = nullptr;
    for (const auto& f : forms()) {
        // `c` is const, so looking up a key it lacks gives a node that tests false and adds
        // nothing to the map.
        if (!c[f.key]) continue;
        // The search goes on after the first match to catch this case; stopping early would
        // silently ignore the second condition.
        if (form)
            refuse(c, "a condition checks one thing; this one has both " + form->key + " and " +
                          f.key);
        form = &f;
    }
    if (!form) {
        std::string list;
        for (const auto& k : conditionKeys()) list += (list.empty() ? "" : ", ") + k;
        refuse(c, "a condition needs one of " + list + ", not " + show(c));
    }
    // For `{text: Go, target: T, within: 5}` with `within` as an extra key, the accepted keys are
    // text, target and within. A form without a target does not get `target` added, so writing one
    // there is an error.
    std::vector<std::string> keys = form->keys;
    keys.push_back(form->key);
    if (form->onTarget) keys.push_back("target");
    keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
    onlyKeys(c, keys, "{" + form->key + ": ...}");
    if (!form->onTarget) return form->read(c);
    if (!c["target"]) refuse(c, "{" + form->key + ": ...} needs `target:`");
    const TargetSpec target = TargetSpec::read(c["target"]);
    TargetHolds holds = form->readOnTarget(c, target);
    // Resolving inside the closure lets a repeated test see an object that appears or is replaced
    // between calls. The `&&` keeps `holds` from running without a target, so the table's tests
    // may use `t.object` directly.
    return [target, holds](ScenarioPlay& play, std::string& found) {
        auto t = target.resolve(play.world(), found);
        return t && holds(play, *t, found);
    };
}

}  // namespace sp
