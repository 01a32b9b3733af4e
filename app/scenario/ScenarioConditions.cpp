#include "app/scenario/ScenarioConditions.h"

#include <climits>
#include <cmath>

#include "app/GameSession.h"
#include "app/scenario/ScenarioFields.h"
#include "app/scenario/ScenarioPlay.h"
#include "app/scenario/ScenarioTargets.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

namespace sp {

namespace {

// A condition on a target, once the target is found.
using TargetHolds = std::function<bool(ScenarioPlay&, const Target&, std::string& found)>;

struct ConditionForm {
    std::string key;                // the key that picks this form
    std::vector<std::string> keys;  // the other keys it takes
    bool onTarget;                  // needs `target:`
    // Reads the condition's values; exactly one of the two results is used, by onTarget.
    std::function<Holds(const YAML::Node&)> read;
    std::function<TargetHolds(const YAML::Node&, const TargetSpec&)> readOnTarget;
};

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
             return [key, want, tol](ScenarioPlay&, std::string& found) {
                 const std::int32_t a = settings().get(key, INT32_MIN),
                                    b = settings().get(key, INT32_MAX);
                 if (a != b) return found = "never written", false;
                 found = std::to_string(a);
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
             if (const TypeInfo* type = target.componentType()) {
                 const FieldInfo* f = type->field(name);
                 if (!f) refuse(c["field"], type->name + " has no field '" + name + "'");
                 checkFieldValue(*f->type, c["is"], "is");
             }
             const YAML::Node want = c["is"];
             return [name, want, tol](ScenarioPlay& play, const Target& t, std::string& found) {
                 Component* comp = componentWithField(t, name);
                 if (!comp)
                     return found = "no component of '" + t.object->path() + "' has a field '" +
                                    name + "'",
                            false;
                 const FieldInfo* f = comp->type().field(name);
                 const void* addr = f->address(*comp);
                 std::string why;
                 const bool ok = fieldMatches(play.world(), *f->type, addr, want, tol, why);
                 found = why.empty() ? fieldText(*f->type, addr) : why;
                 return ok;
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

Holds readCondition(const YAML::Node& c, const std::vector<std::string>& extraKeys) {
    if (!c.IsMap()) refuse(c, "a condition is a map, like {scene: GamePlay}, not " + show(c));
    const ConditionForm* form = nullptr;
    for (const auto& f : forms()) {
        if (!c[f.key]) continue;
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
    std::vector<std::string> keys = form->keys;
    keys.push_back(form->key);
    if (form->onTarget) keys.push_back("target");
    keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
    onlyKeys(c, keys, "{" + form->key + ": ...}");
    if (!form->onTarget) return form->read(c);
    if (!c["target"]) refuse(c, "{" + form->key + ": ...} needs `target:`");
    const TargetSpec target = TargetSpec::read(c["target"]);
    TargetHolds holds = form->readOnTarget(c, target);
    return [target, holds](ScenarioPlay& play, std::string& found) {
        auto t = target.resolve(play.world(), found);
        return t && holds(play, *t, found);
    };
}

}  // namespace sp
