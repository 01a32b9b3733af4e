/*
 * Covers the scene tree: lookup by path and component, copying a template, reparenting, and
 * destruction. The tests build small trees in a World of their own and check both the links
 * between objects and the state that follows from them, such as world position and activation.
 * Copying and destruction need the most care, since references held in fields and event lists must
 * follow the copy or become empty. The last test counts element moves instead of time, so its
 * result does not depend on the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/EventList.h"
#include "platform/core/MathUtil.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

// Holds plain data, references to an object and to a component, and an event list, so one copy
// exercises every form in which a template can point at something.
class Bolt : public Component {
public:
    static constexpr std::string_view kTypeName = "Bolt";
    static void describe(TypeBuilder<Bolt>& t) {
        t.field("speed", &Bolt::speed);
        t.field("tip", &Bolt::tip);
        t.field("trail", &Bolt::trail);
        t.field("outside", &Bolt::outside);
        t.field("onHit", &Bolt::onHit);
    }
    float speed = 1;
    Ref<SceneObject> tip;
    Ref<Probe> trail;
    Ref<SceneObject> outside;
    EventList onHit;
};

TEST(SceneObject, FindsByPathAndComponentsInChildren) {
    World world;
    SceneObject* canvas = world.createObject("Canvas");
    SceneObject* panel = world.createObject("PausePanel", canvas);
    SceneObject* button = world.createObject("Resume", panel);
    panel->setActive(false);
    button->addComponent<Probe>();
    EXPECT_EQ(world.find("Canvas/PausePanel/Resume"), button);
    EXPECT_EQ(canvas->find("PausePanel"), panel);
    EXPECT_EQ(world.find("Canvas/Nope"), nullptr);
    EXPECT_EQ(button->path(), "Canvas/PausePanel/Resume");
    // The button sits under an inactive panel. Component searches pass over it unless given true,
    // while the path lookups above find it regardless.
    EXPECT_EQ(canvas->getComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(canvas->getComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(world.findComponent<Probe>(), nullptr);
    EXPECT_NE(world.findComponent<Probe>(true), nullptr);
    // The search upward begins at the object itself, and here it finds a component on an inactive
    // object without being asked to include those.
    EXPECT_EQ(button->getComponentInParent<Probe>(), button->getComponent<Probe>());
}

TEST(SceneObject, TemplateCopiesPointIntoTheCopy) {
    Journal j;
    World world;
    SceneObject* outsider = world.createObject("outsider");
    SceneObject* templ = world.createDetached("BoltTemplate");
    // Created through the world but under a detached parent, so it stays out of the live tree
    // along with its template.
    SceneObject* tip = world.createObject("tip", templ);
    Probe* trail = addProbe(*tip, j, "trail");
    Bolt* bolt = templ->addComponent<Bolt>();
    bolt->speed = 42;
    bolt->tip = tip;
    bolt->trail = trail;
    bolt->outside = outsider;
    bolt->onHit.add(*trail, "Ping", Arg::none());
    tip->setTag("Ball");

    // glm::quat takes w first, so this is the identity rotation.
    SceneObject* copy = world.instantiate(*templ, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    Bolt* copied = copy->getComponent<Bolt>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed, 42);
    ASSERT_NE(copied->tip.get(), nullptr);
    // The reference has to lead to the copy's own child. Had the field been copied as it was, it
    // would still name the template's tip.
    EXPECT_EQ(copied->tip.get(), copy->find("tip"));
    EXPECT_EQ(copied->tip->tag(), "Ball");
    EXPECT_EQ(copied->trail.get(), copy->find("tip")->getComponent<Probe>());
    EXPECT_EQ(copied->outside.get(), outsider) << "references outside the template stay";
    // Targets inside event lists are redirected like fields; otherwise a hit on the copy would
    // ping the template's probe.
    EXPECT_EQ(copied->onHit.entries().at(0).target.get(), copied->trail.get());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(vecEqual(copy->transform().position(), glm::vec3(1, 2, 3)));
    EXPECT_EQ(bolt->tip.get(), tip) << "the template is untouched";
    EXPECT_TRUE(copy->find("tip")->attached());
    EXPECT_FALSE(tip->attached()) << "a dormant template is not in the live tree";
    EXPECT_FALSE(templ->activeInHierarchy()) << "a dormant template runs no hooks";
}

TEST(SceneObject, ReparentingKeepsTheWorldPoseAndUpdatesActivation) {
    World world;
    SceneObject* rig = world.createObject("rig");
    rig->transform().setPosition({10, 0, 0});
    rig->transform().setEulerAngles({0, 90, 0});
    SceneObject* player = world.createObject("player");
    player->transform().setPosition({10, 0, 5});
    player->setParent(rig);
    EXPECT_TRUE(vecEqual(player->transform().position(), glm::vec3(10, 0, 5)));
    // The world offset from rig is (0, 0, 5). A turn of 90 degrees about y takes local (-5, 0, 0)
    // to exactly that, so the world position is unchanged.
    EXPECT_TRUE(vecEqual(player->transform().localPosition(), glm::vec3(-5, 0, 0)));
    rig->transform().setPosition({20, 0, 0});
    // Moving rig by 10 along x carries the child with it, from 10 to 20.
    EXPECT_TRUE(vecEqual(player->transform().position(), glm::vec3(20, 0, 5)));
    player->setParent(nullptr);
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_TRUE(vecEqual(player->transform().position(), glm::vec3(20, 0, 5)));
    EXPECT_TRUE(player->activeInHierarchy());

    rig->setActive(false);
    // Activation depends on the ancestors: player was never switched off itself, so it is inactive
    // only while it hangs under rig.
    player->setParent(rig);
    EXPECT_FALSE(player->activeInHierarchy());
    player->setParent(nullptr, false);
    EXPECT_TRUE(player->activeInHierarchy());
    rig->setParent(player);
    EXPECT_EQ(rig->parent(), player);
    player->setParent(rig);  // refused: rig is under player
    // A refused call leaves the old parent in place, which is none here. Accepting it would close
    // a cycle that walks up the tree could not leave.
    EXPECT_EQ(player->parent(), nullptr);
}

TEST(SceneObject, DestroyingAComponentLeavesTheObject) {
    Journal j;
    World world;
    SceneObject* o = world.createObject("o");
    Probe* p = o->addComponent<Probe>();
    p->journal = &j;
    Ref<Probe> ref(p);
    world.destroy(*p);
    // destroy() hides the component from lookup at once, but the Ref is checked for emptiness only
    // after the step that completes the removal. p must not be used after that step.
    EXPECT_EQ(o->getComponent<Probe>(), nullptr);
    world.step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->components().size(), 0u);
    // Guards the index size() - 2 below, which would wrap around on a shorter journal.
    ASSERT_GE(j.lines.size(), 2u);
    EXPECT_EQ(j.lines[j.lines.size() - 2], "p.disable");
    EXPECT_EQ(j.lines.back(), "p.destroy");
}

TEST(SceneObject, TakingObjectsOutCostsTheSameHoweverManyThereAre) {
    // Teardown takes roots from the back, abandoning a load from the front, a frame's
    // destroys in any order; each must move a bounded number of the others, never the rest.
    constexpr int kCount = 4000;
    struct Case {
        const char* name;
        bool children;
        std::function<std::vector<int>()> order;
    };
    auto frontFirst = [] {
        std::vector<int> v(kCount);
        for (int i = 0; i < kCount; ++i) v[i] = i;
        return v;
    };
    auto backFirst = [&] {
        auto v = frontFirst();
        std::reverse(v.begin(), v.end());
        return v;
    };
    // Removes 0, 2, 4 and so on, then 1, 3, 5, so the first half punches gaps through the whole
    // list instead of eating it from one end.
    auto evensThenOdds = [] {
        std::vector<int> v;
        for (int start : {0, 1})
            for (int i = start; i < kCount; i += 2) v.push_back(i);
        return v;
    };
    const Case cases[] = {
        {"roots, front first", false, frontFirst},      {"roots, back first", false, backFirst},
        {"roots, interleaved", false, evensThenOdds},   {"children, front first", true, frontFirst},
        {"children, interleaved", true, evensThenOdds},
    };
    for (const Case& c : cases) {
        World world;
        SceneObject* parent = c.children ? world.createObject("parent") : nullptr;
        std::vector<SceneObject*> objects;
        for (int i = 0; i < kCount; ++i)
            objects.push_back(world.createObject("o" + std::to_string(i), parent));
        // A reference to the live list, so its size and move counter follow each removal below.
        const ObjectList& list = parent ? parent->children() : world.roots();
        const std::uint64_t before = list.moves();
        const std::vector<int> order = c.order();
        const bool interleaved = order == evensThenOdds();
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k == order.size() / 2 && interleaved) {
                // Halfway, the odd ones are left, still in their order and found by index.
                ASSERT_EQ(list.size(), std::size_t(kCount / 2)) << c.name;
                // With the evens gone, index i holds number 2i + 1, so index 97 must be o195.
                // Steps of 97 sample the list without checking all 2000.
                for (std::size_t i = 0; i + 1 < list.size(); i += 97)
                    EXPECT_EQ(list.at(i)->name(), "o" + std::to_string(2 * i + 1)) << c.name;
                // Below 7 only 1, 3 and 5 are left, which puts it at index 3.
                EXPECT_EQ(objects[7]->siblingIndex(), 3) << c.name;
            }
            world.destroyImmediate(*objects[std::size_t(order[k])]);
        }
        EXPECT_TRUE(list.empty()) << c.name;
        // Allows one move per removal on average, 4000 in total. Closing the gap by shifting
        // everything behind it would cost 7,998,000 moves when removing front first.
        EXPECT_LE(list.moves() - before, std::uint64_t(kCount)) << c.name;
    }
}

}  // namespace
}  // namespace sp::test
