/*
 * Feeds scene text held in strings through SceneBuild and checks the objects, fields, references
 * and error messages that come of it. A build has three stages: run(), or step() until it returns
 * true, makes the objects; take() hands over the roots; world.attach() makes them part of the
 * running world. The fixture's load() does all three with the templates of the test, and keeps the
 * message when the build fails. Tests of bad input check the reported place as well as the words,
 * and that no root stays behind.
 */
#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "tests/platform/scene/SceneFixtures.h"

namespace sp::test {
namespace {

class SceneBuild_ : public ::testing::Test {
protected:
    World world;
    // Copied at each load(), so a template has to be put in before the load that uses it.
    std::map<std::string, std::string> templates;
    // Written only when a load fails; after a success it can still hold the message of an earlier
    // failure.
    std::string error;

    void SetUp() override { registerSceneFixtures(); }

    // Builds `text` whole; the roots are attached when it succeeds.
    std::vector<SceneObject*> load(const std::string& text) {
        SceneBuild b(world, text, "mem.yaml", templatesFrom(templates));
        if (!b.run()) {
            // The message is copied out because the build ends with this function.
            error = b.error();
            return {};
        }
        auto roots = b.take();
        // Until this call the objects are dormant: world.find() does not see them and their hooks
        // have not run.
        for (SceneObject* r : roots) world.attach(*r);
        return roots;
    }
    // Gives null both when the path leads nowhere and when the object has no such component, so a
    // test that dereferences the result relies on the load having succeeded.
    template <class T>
    T* at(std::string_view path) {
        SceneObject* o = world.find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

TEST_F(SceneBuild_, BuildsObjectsTransformsAndEveryFieldKind) {
    auto roots = load(R"(
scene: Yard
objects:
  - name: Player
    tag: Player
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    scale: 2
    components:
      - type: Gadget
        fields:
          flag: true
          count: -7
          speed: 2.5
          label: "007"
          offset: [1, 0, -1]
          turn: [0, 0, 0, 1]
          mode: 2
          sprite: ok-sun
          steps: [3, 1, 4]
      - type: Probe
        enabled: false
    children:
      - name: Hand
        active: false
        children:
          - {name: Finger}
  - name: Empty
)");
    ASSERT_EQ(roots.size(), 2u) << error;
    SceneObject* player = world.find("Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->transform().localPosition(), glm::vec3(1, 2, 3));
    // Compared with a tolerance, since the angle is worked out again from the stored rotation.
    EXPECT_NEAR(player->transform().localEulerAngles().y, 90, 1e-3);
    // A single number in the file scales all three axes.
    EXPECT_EQ(player->transform().localScale(), glm::vec3(2));
    auto* g = player->getComponent<Gadget>();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->count, -7);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    // The quotes matter: the value stays text and keeps its leading zeros.
    EXPECT_EQ(g->label, "007");
    EXPECT_EQ(g->offset, glm::vec3(1, 0, -1));
    EXPECT_EQ(g->mode, Mode::Fly);
    ASSERT_TRUE(g->sprite);
    // The loader in the fixtures accepts this name because it starts with "ok".
    EXPECT_EQ(g->sprite->name, "ok-sun");
    EXPECT_EQ(g->steps, (std::vector<int>{3, 1, 4}));
    EXPECT_FALSE(player->getComponent<Probe>()->enabled());
    EXPECT_FALSE(world.find("Player/Hand")->activeSelf());
    // Finger is not switched off itself; it is inactive in the hierarchy because Hand above it is.
    EXPECT_FALSE(world.find("Player/Hand/Finger")->activeInHierarchy());
    EXPECT_TRUE(world.find("Empty"));
}

TEST_F(SceneBuild_, StaysDormantUntilAttached) {
    Journal j;
    // The journal is local to this test, so the shared pointer has to be cleared before the test
    // ends. The world outlives the test body, and its Recorder would otherwise write its last
    // lines into a dead journal.
    Recorder::journal() = &j;
    // No template source is needed, as the text names no template.
    SceneBuild b(world, "objects: [{name: A, components: [{type: Recorder}]}]", "mem.yaml",
                 nullptr);
    ASSERT_TRUE(b.run()) << b.error();
    EXPECT_EQ(world.find("A"), nullptr) << "a built scene is not part of the world yet";
    EXPECT_TRUE(j.lines.empty());
    auto roots = b.take();
    world.attach(*roots[0]);
    // Attaching is what runs the hooks, create before enable.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.create", "r.enable"}));
    Recorder::journal() = nullptr;
}

TEST_F(SceneBuild_, ResolvesReferencesAndEventLists) {
    auto roots = load(R"(
objects:
  - name: Canvas
    children:
      - name: Panel
        components: [{type: Probe, fields: {label: panel}}]
  - name: Boss
    components:
      - type: Gadget
        fields:
          target: Canvas/Panel
          probe: {object: Canvas/Panel, type: Probe}
          stops: [Canvas, Canvas/Panel, ~]
          onUse:
            - {target: Canvas/Panel, op: SetActive, arg: false}
            - {target: Boss, op: Add, arg: 2}
            - {target: Boss, component: Gadget, op: Scale, arg: 3}
            - {target: Boss, op: Say, arg: 12}
            - {target: Boss, op: Watch, arg: {object: Canvas/Panel}}
)");
    ASSERT_EQ(roots.size(), 2u) << error;
    auto* g = at<Gadget>("Boss");
    SceneObject* panel = world.find("Canvas/Panel");
    EXPECT_EQ(g->target.get(), panel);
    EXPECT_EQ(g->probe.get(), panel->getComponent<Probe>());
    ASSERT_EQ(g->stops.size(), 3u);
    EXPECT_EQ(g->stops[0].get(), world.find("Canvas"));
    EXPECT_EQ(g->stops[1].get(), panel);
    // The YAML null keeps its place in the list as an empty reference, so the list still has three
    // entries.
    EXPECT_FALSE(g->stops[2]);
    // Emptied first, so that the value checked after Use() can only have come from the Watch entry
    // of the event list.
    g->probe.reset();
    // Fires all five entries of onUse. Starting from the defaults, Add makes count 0 + 2 = 2, and
    // Scale makes speed 1 * 3 = 3.
    g->Use();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(g->count, 2);
    EXPECT_FLOAT_EQ(g->speed, 3) << "an int argument reaches a float operation";
    EXPECT_EQ(g->label, "12") << "a number reaches the only operation that takes a string";
    EXPECT_EQ(g->probe.get(), panel->getComponent<Probe>())
        << "an object argument gives its component";
}

TEST_F(SceneBuild_, TemplatesAreInstancedWithOverridesAndOwnReferences) {
    // Target and event both name Glow by a path relative to the template's root. Every instance
    // therefore has to resolve them within its own copy, whatever the instance is called.
    templates["Coin"] = R"(
name: Coin
components:
  - type: Gadget
    fields: {count: 5, target: Glow, onUse: [{target: Glow, op: SetActive, arg: false}]}
children:
  - name: Glow
    components: [{type: Probe}]
)";
    // A template inside a template: Inner is a Coin, so it brings along the Coin's fields and its
    // Glow child.
    templates["Purse"] = R"(
name: Purse
children:
  - {template: Coin, name: Inner}
)";
    auto roots = load(R"(
objects:
  - {template: Coin, name: Coin1, position: [1, 0, 0]}
  - template: Coin
    name: Coin2
    overrides:
      - {component: Gadget, field: count, value: 50}
      - {object: Glow, component: Probe, field: label, value: shiny}
  - template: Purse
    overrides:
      - {object: Inner, component: Gadget, field: label, value: deep}
)");
    ASSERT_EQ(roots.size(), 3u) << error;
    auto* c1 = at<Gadget>("Coin1");
    auto* c2 = at<Gadget>("Coin2");
    EXPECT_EQ(world.find("Coin1")->transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(c1->count, 5);
    EXPECT_EQ(c2->count, 50);
    // No override touches this copy, so the label is the default of Probe; the change made to
    // Coin2 must not leak into it.
    EXPECT_EQ(at<Probe>("Coin1/Glow")->label, "p");
    EXPECT_EQ(at<Probe>("Coin2/Glow")->label, "shiny");
    EXPECT_EQ(c1->target.get(), world.find("Coin1/Glow")) << "each copy points into itself";
    EXPECT_EQ(c2->target.get(), world.find("Coin2/Glow"));
    // Only Coin2's event is fired, so only Coin2's Glow may go dark. A reference shared between
    // the copies would show here.
    c2->Use();
    EXPECT_TRUE(world.find("Coin1/Glow")->activeSelf());
    EXPECT_FALSE(world.find("Coin2/Glow")->activeSelf());
    // The override names its object by the path below the instance, and reaches into the nested
    // Coin. The count next to it stays 5, as the Coin template sets it.
    EXPECT_EQ(at<Gadget>("Purse/Inner")->label, "deep");
    EXPECT_EQ(at<Gadget>("Purse/Inner")->count, 5);
}

TEST_F(SceneBuild_, ASlashPathReachesTheScenesRootsFromInsideATemplate) {
    // The template has a Lamp child of its own, without a Bulb. A path looked up from the instance
    // would stop there, while the leading slash starts at the roots of the scene.
    templates["Switch"] = R"(
name: Switch
components:
  - type: Gadget
    fields: {target: /Lamp/Bulb, probe: /Lamp/Bulb, onUse: [{target: /Lamp/Bulb, op: SetActive, arg: false}]}
children:
  - {name: Lamp}
)";
    // The scene's Lamp comes after the instance: references resolve once everything is built.
    auto roots = load(R"(
objects:
  - {template: Switch}
  - name: Lamp
    children: [{name: Bulb, components: [{type: Probe}]}]
)");
    ASSERT_EQ(roots.size(), 2u) << error;
    auto* g = at<Gadget>("Switch");
    EXPECT_EQ(g->target.get(), world.find("Lamp/Bulb")) << "not the template's own Lamp";
    // The file gives a bare path here; the field's type decides that the Probe on that object is
    // meant.
    EXPECT_EQ(g->probe.get(), at<Probe>("Lamp/Bulb"));
    g->Use();
    EXPECT_FALSE(world.find("Lamp/Bulb")->activeSelf());

    // The world still holds Lamp/Bulb from the first load, yet this one fails: a slash path looks
    // among the roots of the scene being built, not among everything in the world.
    load("objects: [{template: Switch}]");
    EXPECT_EQ(error, "Switch.yaml:5:70: no object at path '/Lamp/Bulb'");
}

struct BadCase {
    const char* text;
    // Compared with the start of the message, so it may stop early, as "Loop.yaml:1:" does.
    const char* where;  // "file:line:column"
    // May stand anywhere in the message, so a case quotes only the telling part.
    const char* says;
};

class SceneBuildErrors : public SceneBuild_, public ::testing::WithParamInterface<BadCase> {};

// Runs once for each BadCase. The templates are there for the cases that need them: Loop contains
// itself, Plain holds a value that is not a number, and Fine is sound but has no Probe for an
// override to match.
TEST_P(SceneBuildErrors, NameFileLineColumnAndLeaveNothing) {
    templates["Loop"] = "{name: L, children: [{template: Loop}]}";
    templates["Plain"] = "name: P\ncomponents: [{type: Gadget, fields: {count: many}}]";
    templates["Fine"] = "name: F\ncomponents: [{type: Gadget}]";
    const BadCase& c = GetParam();
    // A good first root, so a failure later must take it down again.
    const std::string text = std::string("objects:\n  - name: Good\n") + c.text;
    auto roots = load(text);
    EXPECT_TRUE(roots.empty());
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(world.roots().empty()) << "a failed load leaves nothing in the world";
}

// Columns count from 1 and point at the offending part. In "  - {name: A, tag: Hero}" the value
// Hero begins at column 20, and that is where the tag is refused; an unknown key such as colour is
// reported at the key itself, column 15. In a list the place is that of the element: in steps: [1,
// 12] it is the 12, at column 63. Text with broken brackets is reported with the place where the
// open bracket began. A new case needs its column counted in the same way.
INSTANTIATE_TEST_SUITE_P(
    SceneBuild_, SceneBuildErrors,
    ::testing::Values(
        BadCase{"  - {name: A, components: [{type: Nope}]}",
                "mem.yaml:3:35:", "unknown component type 'Nope'"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {cnt: 1}}]}",
                "mem.yaml:3:57:", "Gadget has no field 'cnt'"},
        BadCase{"  - {name: A, tag: Hero}", "mem.yaml:3:20:", "unknown tag 'Hero'"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {count: 1.5}}]}",
                "mem.yaml:3:59:", "expected a whole number"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {flag: yes please}}]}",
                "mem.yaml:3:58:", "expected true or false"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {offset: [1, 2]}}]}",
                "mem.yaml:3:60:", "list of 3 numbers"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {target: Nowhere}}]}",
                "mem.yaml:3:60:", "no object at path 'Nowhere'"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {probe: Good}}]}",
                "mem.yaml:3:59:", "'Good' has no Probe component"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {sprite: sun}}]}",
                "mem.yaml:3:60:", "cannot load TestSprite 'sun': no such sprite"},
        BadCase{
            "  - {name: A, components: [{type: Gadget, fields: {onUse: [{target: A, op: Fly}]}}]}",
            "mem.yaml:3:76:", "no component of 'A' has an operation 'Fly'"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {onUse: [{target: A, op: Add, "
                "arg: [1]}]}}]}",
                "mem.yaml:3:86:", "an argument is"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {onUse: [{target: A, op: Watch, "
                "arg: {object: Good}}]}}]}",
                "mem.yaml:3:76:", "Gadget.Watch takes no object argument"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {onUse: [{target: A, op: "
                "SetActive, arg: 1}]}}]}",
                "mem.yaml:3:76:", "SetActive takes a bool argument, not int"},
        BadCase{"  - {name: A, colour: red}", "mem.yaml:3:15:", "unknown key 'colour'"},
        BadCase{"  - {tag: Player}", "mem.yaml:3:5:", "has no `name:`"},
        BadCase{"  - {name: A, children: [{name: B}, {name: [x]}]",
                "mem.yaml:3:5:", "the file ends inside this flow mapping"},
        BadCase{
            "  - {name: A, children: [{name: B}, {name: [x]}\n  - {name: C}", "mem.yaml:4:3:",
            "did not find expected ',' or ']' while parsing a flow sequence that starts at 3:25"},
        BadCase{"  - {name: A}\n---\nobjects: []", "mem.yaml:4:1:", "a second YAML document"},
        BadCase{"  - {template: Missing}", "mem.yaml:3:16:", "unknown template 'Missing'"},
        BadCase{"  - {template: Loop}", "Loop.yaml:1:", "template 'Loop' contains itself"},
        BadCase{"  - {template: Plain}", "Plain.yaml:2:45:", "expected a whole number"},
        BadCase{"  - {template: Plain, overrides: [{component: Gadget, field: cnt, value: 1}]}",
                "mem.yaml:3:35:", "Gadget has no field 'cnt'"},
        BadCase{"  - {template: Fine, overrides: [{component: Probe, field: label, value: x}]}",
                "mem.yaml:3:34:", "matches nothing in template 'Fine'"},
        // Enumerations: a name of the set, or one of its numbers.
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {mode: Jog}}]}",
                "mem.yaml:3:58:", "expected a Mode (Walk, Run or Fly), found 'Jog'"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {mode: 99}}]}",
                "mem.yaml:3:58:", "99 is not a Mode"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {mode: -1}}]}",
                "mem.yaml:3:58:", "-1 is not a Mode"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {sides: [Left, Up]}}]}",
                "mem.yaml:3:66:", "expected a Sides"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {sides: 4}}]}",
                "mem.yaml:3:59:", "4 is not a Sides"},
        // Speeds, times and counts are refused where the file gives them.
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {speed: 3.4e38}}]}",
                "mem.yaml:3:59:", "speed is from -100 to 100"},
        BadCase{"  - {name: A, components: [{type: Gadget, fields: {steps: [1, 12]}}]}",
                "mem.yaml:3:63:", "steps is from 0 to 9, not 12"},
        BadCase{"  - {template: Fine, overrides: [{component: Gadget, field: speed, value: -1e9}]}",
                "mem.yaml:3:75:", "speed is from -100 to 100"}));

TEST_F(SceneBuild_, EnumerationsReadByNameByNumberAndBitsAsAList) {
    auto roots = load(R"(
objects:
  - {name: A, components: [{type: Gadget, fields: {mode: Run, sides: [Left, Right]}}]}
  - {name: B, components: [{type: Gadget, fields: {mode: 2, sides: 2}}]}
  - {name: C, components: [{type: Gadget, fields: {sides: Both}}]}
  - {name: D, components: [{type: Gadget, fields: {sides: []}}]}
)");
    ASSERT_EQ(roots.size(), 4u) << error;
    EXPECT_EQ(at<Gadget>("A")->mode, Mode::Run);
    // Left is 1 and Right is 2; the list joins their bits to 3, the same value that the name Both
    // gives below.
    EXPECT_EQ(at<Gadget>("A")->sides, 3);
    EXPECT_EQ(at<Gadget>("B")->mode, Mode::Fly) << "old files wrote numbers";
    EXPECT_EQ(at<Gadget>("B")->sides, 2);
    EXPECT_EQ(at<Gadget>("C")->sides, 3);
    // An empty list means no bits and is accepted, not taken for a missing value.
    EXPECT_EQ(at<Gadget>("D")->sides, 0);
}

// Both ways of nesting without end must stop with an error that names a place, instead of
// recursing on.
TEST_F(SceneBuild_, NestingIsRefusedPastItsLimitWithItsPlace) {
    // An alias that makes an object its own child, and plain nesting a level too deep.
    auto roots = load("objects: &a [{name: x, children: *a}]");
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(
        error,
        "mem.yaml:1:34: the alias '*a' is used inside what it names, so it would contain itself");
    EXPECT_TRUE(world.roots().empty());

    // Writes a chain of the given number of objects, each the only child of the one before, and a
    // leaf under the last. The depth is therefore one more than the argument: 127 gives 128
    // levels, the most that is allowed, and 128 gives 129, which is refused. Each level indents by
    // four more spaces, because the children's list sits inside the parent's mapping.
    auto nested = [](int levels) {
        std::string text = "objects:\n";
        std::string indent = "  ";
        for (int i = 0; i < levels; ++i) {
            text += indent + "- name: n" + std::to_string(i) + "\n" + indent + "  children:\n";
            indent += "    ";
        }
        return text + indent + "- name: leaf\n";
    };
    EXPECT_EQ(load(nested(127)).size(), 1u) << error;
    world.destroyImmediate(*world.find("n0"));
    EXPECT_TRUE(load(nested(128)).empty());
    EXPECT_NE(error.find("objects nest deeper than 128 levels"), std::string::npos) << error;
    EXPECT_EQ(error.rfind("mem.yaml:", 0), 0u) << error;
}

TEST_F(SceneBuild_, AnOverrideReachesOnlyTheFirstComponentOfItsType) {
    templates["Pair"] = R"(
name: Pair
components:
  - {type: Gadget, fields: {count: 1}}
  - {type: Probe}
  - {type: Gadget, fields: {count: 2}}
)";
    auto roots = load(
        "objects: [{template: Pair, overrides: [{component: Gadget, field: count, value: 9}]}]");
    ASSERT_EQ(roots.size(), 1u) << error;
    std::vector<int> counts;
    // Walks the components in the order they were added, so the counts come out in the order of
    // the template, with the Probe between the two Gadgets passed over.
    for (const auto& c : world.find("Pair")->components())
        if (auto* g = dynamic_cast<Gadget*>(c.get())) counts.push_back(g->count);
    EXPECT_EQ(counts, (std::vector<int>{9, 2}));
}

TEST_F(SceneBuild_, AnOverrideReplacesABadTemplateValue) {
    // The same template without an override is among the error cases and fails on the word many.
    // Here the override stands in for that value, so it must not be read as a number at all.
    templates["Plain"] = "name: P\ncomponents: [{type: Gadget, fields: {count: many}}]";
    auto roots = load(
        "objects: [{template: Plain, overrides: [{component: Gadget, field: count, value: 4}]}]");
    ASSERT_EQ(roots.size(), 1u) << error;
    // The instance gives no name, so the object takes the one written in the template, P, and not
    // the template's own name.
    EXPECT_EQ(at<Gadget>("P")->count, 4);
}

TEST_F(SceneBuild_, ProgressStaysBelowNinetyPercentUntilBuilt) {
    SceneBuild b(world, "objects: [{name: A}, {name: B}, {name: C}]", "mem.yaml", nullptr);
    // The first value is taken before any step, so the bar is checked from its very start.
    std::vector<float> seen{b.progress()};
    int steps = 0;
    // The step that returns true adds neither a value nor a count: three roots and the reading
    // make four unfinished steps, and resolving the references finishes the build.
    while (!b.step()) {
        seen.push_back(b.progress());
        ++steps;
    }
    EXPECT_GE(steps, 4) << "reading, three roots and resolving are separate slices";
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_LT(seen[i], 0.9f);
        EXPECT_LE(seen[i], seen[i + 1]);
    }
    // A finished build stops at 0.9; what is left of the bar belongs to attaching the scene, which
    // the build does not do itself.
    EXPECT_FLOAT_EQ(b.progress(), 0.9f);
    EXPECT_EQ(b.take().size(), 3u);
}

TEST_F(SceneBuild_, AbandoningMidwayLeavesNothing) {
    {
        SceneBuild b(world, "objects: [{name: A}, {name: B}]", "mem.yaml", nullptr);
        b.step();
        // The first step reads the text and the second makes root A, so there is something to
        // clean up when the block ends.
        b.step();
        // Dormant roots already count in world.roots(), though world.find() does not return them.
        // That makes this list the right one to check for leftovers.
        EXPECT_FALSE(world.roots().empty());
    }
    // Leaving the block destroyed the build before it was finished, and with it the roots that
    // nobody had taken.
    EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace sp::test
