#include "platform/control/PathSteering.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "tests/platform/control/ControlFixture.h"

namespace sp::test {
namespace {

// A yard whose colliders are also its navigation mesh: a floor with a wall across it.
class Steering : public ControlWorld {
protected:
    Steering() {
        SceneObject* yard = world.createObject("Yard");
        auto at = [&](SceneObject* o) {
            o->setParent(yard, false);
            return o;
        };
        at(floor());
        at(block("Wall", {-14, 1.5f, 0}, {52, 3, 1}));  // open only at its +X end
        yard->addComponent<NavMeshSurface>()->fromColliders = true;
    }
    Navigation& nav = world.addSystem<Navigation>(world);
};

TEST_F(Steering, TheStickPointsAlongThePathWhicheverWayTheViewFaces) {
    PathSteering s;
    std::string why;
    ASSERT_TRUE(s.plan(world, {-10, 0, -8}, {-10, 0, 8}, why)) << why;
    ASSERT_GE(s.corners().size(), 3u);  // round the wall's open end
    SceneObject* v = view(0);
    const glm::vec2 north = s.steer(world, {-10, 0, -8}, &v->transform(), kFrame);
    // The first leg heads for the wall's end in the +X, +Z quarter.
    EXPECT_GT(north.x, 0.5f);
    EXPECT_GT(north.y, 0);
    EXPECT_NEAR(glm::length(north), 1, 1e-4f);
    // The same leg seen from a view turned to face +X: mostly ahead, a little to the left.
    v->transform().setRotation(quatFromEuler({20, 90, 0}));
    const glm::vec2 east = s.steer(world, {-10, 0, -8}, &v->transform(), kFrame);
    EXPECT_NEAR(east.y, north.x, 1e-3f);
    EXPECT_NEAR(east.x, -north.y, 1e-3f);
}

TEST_F(Steering, AWalkerSteeredByTheStickGetsRoundTheWallToTheGoal) {
    ThirdPersonCharacter* c = walker({-10, 0, -8});
    SceneObject* v = view(35);
    c->view = v;
    PathSteering s;
    std::string why;
    ASSERT_TRUE(s.plan(world, {-10, 0, -8}, {-10, 0, 8}, why)) << why;
    for (int i = 0; i < 60 * 30 && !s.arrived(); ++i) {
        motion.setSteer(s.steer(world, at(), &v->transform(), kFrame), true);
        world.step(kFrame);
    }
    EXPECT_TRUE(s.arrived());
    EXPECT_FALSE(s.gotStuck());
    EXPECT_LT(flat(at(), {-10, 0, 8}), s.arriveDistance + 0.1f);
}

TEST_F(Steering, NoWayIsSaidBeforeAnyStepAndAStallIsRecorded) {
    PathSteering s;
    std::string why;
    EXPECT_FALSE(s.plan(world, {-10, 0, -8}, {0, 30, 0}, why));
    EXPECT_NE(why.find("not on the navigation mesh"), std::string::npos) << why;
    // A walker that never moves: after a while it counts as stuck where it stands.
    ASSERT_TRUE(s.plan(world, {-10, 0, -8}, {-10, 0, 8}, why));
    for (int i = 0; i < 120; ++i) s.steer(world, {-10, 0, -8}, nullptr, kFrame);
    EXPECT_TRUE(s.gotStuck());
    EXPECT_LT(glm::distance(s.stuckAt(), glm::vec3(-10, 0, -8)), 1e-4f);
    EXPECT_FALSE(s.arrived());
}

}  // namespace
}  // namespace sp::test
