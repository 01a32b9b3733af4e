/*
 * Gives the scene tests a common vocabulary. Gadget carries the fields and operations that scene
 * text sets and calls, and Recorder reports its lifecycle to a journal the test owns. A test calls
 * registerSceneFixtures() before it builds a scene, since the type names, the tag and the sprite
 * loader are looked up while building.
 */
#pragma once
// Component types with a field of every kind, and helpers to load scene text from memory.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuild.h"
#include "tests/support/Probe.h"

namespace sp::test {

struct Sprite {
    // Has to match the name the loader is registered under below; error messages show it too.
    static constexpr std::string_view kAssetType = "TestSprite";
    std::string name;
};

enum class Mode { Walk, Run, Fly };
// A plain enum over int, since its values are bits that Gadget keeps in an int field.
enum Sides : int { kLeft = 1, kRight = 2, kBoth = 3 };
}  // namespace sp::test
namespace sp {

// Stands in namespace sp, where the primary template lives, and ahead of Gadget, whose description
// needs it. Error messages list the names in this order.
template <>
struct EnumNames<test::Mode> {
    static constexpr const char* type = "Mode";
    static constexpr EnumName values[] = {
        {"Walk", 0},
        {"Run", 1},
        {"Fly", 2},
    };
};
template <>
struct EnumNames<test::Sides> {
    static constexpr const char* type = "Sides";
    // Lets a file give a list of names whose bits are joined, as well as a single name or number.
    static constexpr bool flags = true;
    static constexpr EnumName values[] = {{"Left", 1}, {"Right", 2}, {"Both", 3}};
};
}  // namespace sp
namespace sp::test {

class Gadget : public Component {
public:
    static constexpr std::string_view kTypeName = "Gadget";
    static void describe(TypeBuilder<Gadget>& t) {
        t.field("flag", &Gadget::flag);
        t.field("count", &Gadget::count);
        // The range is checked when a scene is read; Scale() can still take speed beyond it
        // afterwards.
        t.field("speed", &Gadget::speed).within(-100, 100);
        t.field("label", &Gadget::label);
        t.field("offset", &Gadget::offset);
        t.field("turn", &Gadget::turn);
        t.field("mode", &Gadget::mode);
        t.field("target", &Gadget::target);
        t.field("probe", &Gadget::probe);
        t.field("onUse", &Gadget::onUse);
        t.field("sprite", &Gadget::sprite);
        // For a list the range applies to each element, so [1, 12] is refused because of the 12.
        t.field("steps", &Gadget::steps).within(0, 9);
        // The field is a plain int, so the names have to be supplied here; mode gets them from its
        // own type.
        t.field("sides", &Gadget::sides, flagsOf<Sides>());
        t.field("stops", &Gadget::stops);
        t.op("Use", &Gadget::Use);
        t.op<int>("Add", &Gadget::Add);
        t.op<float>("Scale", &Gadget::Scale);
        t.op<std::string>("Say", &Gadget::Say);
        t.op<Probe*>("Watch", &Gadget::Watch);
    }
    bool flag = false;
    int count = 0;
    float speed = 1;
    std::string label;
    glm::vec3 offset{0};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    Mode mode = Mode::Walk;
    Ref<SceneObject> target;
    Ref<Probe> probe;
    EventList onUse;
    std::shared_ptr<Sprite> sprite;
    std::vector<int> steps;
    int sides = 0;
    std::vector<Ref<SceneObject>> stops;

    void Use() { onUse.fire(); }
    void Add(int n) { count += n; }
    void Scale(float f) { speed *= f; }
    void Say(std::string s) { label = s; }
    void Watch(Probe* p) { probe = p; }
};

// Writes its create, enable, disable and destroy hooks to one journal for every instance.
class Recorder : public Component {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    static void describe(TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }
    // Returns the pointer by reference so that a test can set it. While it is null, notes are
    // dropped. The journal belongs to the test, which must clear the pointer before the journal
    // goes away.
    static Journal*& journal() {
        static Journal* j = nullptr;
        return j;
    }
    std::string label = "r";
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void note(const char* what) {
        // Uses the label of the moment, so a label changed later shows only in later lines.
        if (journal()) journal()->add(label + "." + what);
    }
};

// Registers the fixtures, the tags and a sprite loader that knows names starting "ok".
inline void registerSceneFixtures() {
    registry().typeOf<Probe>();
    registry().typeOf<Gadget>();
    registry().typeOf<Recorder>();
    registry().addTag("Player");
    assets().addLoader("TestSprite", [](std::string_view name, std::string& error) {
        if (name.substr(0, 2) != "ok") {
            error = "no such sprite";
            // A null pointer together with the error text reports the failure.
            return std::shared_ptr<void>();
        }
        auto s = std::make_shared<Sprite>();
        s->name = std::string(name);
        // The cast pointer still shares ownership with the original and so frees the object as a
        // Sprite.
        return std::static_pointer_cast<void>(s);
    });
}

// Templates held in memory, as "<name>.yaml".
inline TemplateSource templatesFrom(std::map<std::string, std::string> files) {
    // The lambda owns its copy of the map and can outlive the caller's. An unknown name returns
    // false and leaves both outputs untouched.
    return [files = std::move(files)](std::string_view name, std::string& text, std::string& file) {
        auto it = files.find(std::string(name));
        if (it == files.end()) return false;
        text = it->second;
        file = it->first + ".yaml";
        return true;
    };
}

}  // namespace sp::test
