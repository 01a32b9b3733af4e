#include "tests/platform/control/ControlFixture.h"

namespace sp::test {
namespace {

class Rig : public ControlWorld {
protected:
    FreeLookCamera* rig(SceneObject* target) {
        SceneObject* cam = world.createObject("Camera");
        auto* r = cam->addComponent<FreeLookCamera>();
        r->target = target;
        r->followTime = 0.05f;
        return r;
    }
    SceneObject* marker(glm::vec3 at) {
        SceneObject* m = world.createObject("Marker");
        m->transform().setPosition(at);
        return m;
    }
    glm::vec3 camAt(FreeLookCamera* r) const { return r->transform().position(); }
};

TEST_F(Rig, StartsBehindTheTargetLookingAtItsPivot) {
    SceneObject* t = marker({5, 0, 5});
    t->transform().setRotation(quatFromEuler({0, 90, 0}));  // facing +X
    FreeLookCamera* r = rig(t);
    world.step(kFrame);
    const glm::vec3 pivot(5, r->pivotHeight, 5);
    EXPECT_NEAR(glm::distance(camAt(r), pivot), r->distance, 1e-3f);
    EXPECT_LT(camAt(r).x, pivot.x - 1);  // behind: on the -X side
    EXPECT_GT(camAt(r).y, pivot.y);      // above, looking down
    const glm::vec3 toPivot = glm::normalize(pivot - camAt(r));
    EXPECT_GT(glm::dot(r->transform().forward(), toPivot), 0.9999f);
}

TEST_F(Rig, OrbitsWithTheLookInputWithinItsPitchLimits) {
    SceneObject* t = marker({0, 0, 0});
    FreeLookCamera* r = rig(t);
    world.step(kFrame);
    const float yaw = r->yaw;
    // A drag across a quarter of the window's height to the right turns the view right.
    motion.addLookDrag({270, 0}, 1080);
    world.step(kFrame);
    EXPECT_NEAR(deltaAngle(yaw, r->yaw), motion.dragDegreesPerScreen * 0.25f, 1e-3f);
    // The drag is used once: the next frame stands still.
    const float after = r->yaw;
    world.step(kFrame);
    EXPECT_FLOAT_EQ(r->yaw, after);
    // Dragging far up or down stops at the limits.
    motion.addLookDrag({0, 5000}, 1080);
    world.step(kFrame);
    EXPECT_FLOAT_EQ(r->pitch, r->minPitch);
    motion.addLookDrag({0, -5000}, 1080);
    world.step(kFrame);
    EXPECT_FLOAT_EQ(r->pitch, r->maxPitch);
    EXPECT_NEAR(glm::distance(camAt(r), r->pivot()), r->distance, 1e-3f);
}

TEST_F(Rig, ThePointLookedAtFollowsSmoothlyAndANewTargetIsTakenUp) {
    SceneObject* a = marker({0, 0, 0});
    SceneObject* b = marker({20, 0, 0});
    FreeLookCamera* r = rig(a);
    world.step(kFrame);
    a->transform().setPosition({2, 0, 0});
    world.step(kFrame);
    EXPECT_GT(r->pivot().x, 0.01f);
    EXPECT_LT(r->pivot().x, 2);  // eases rather than jumps
    run(0.5f);
    EXPECT_NEAR(r->pivot().x, 2, 0.01f);
    ASSERT_TRUE(callOp(*r, "SetTarget", Arg::ofObject(b)));
    run(1);
    EXPECT_NEAR(r->pivot().x, 20, 0.01f);
}

TEST_F(Rig, PullsInFrontOfAWallAndEasesBackOutWhenItGoes) {
    floor();
    ThirdPersonCharacter* c = walker({0, 0, 0});
    (void)c;
    FreeLookCamera* r = rig(player);
    r->pitch = 10;
    run(0.1f);
    EXPECT_NEAR(r->currentDistance(), r->distance, 1e-3f);
    // A wall 3 m behind the player, across the camera's line.
    SceneObject* wall = block("Wall", {0, 2, -3}, {10, 6, 0.4f});
    world.step(kFrame);
    EXPECT_LT(r->currentDistance(), 3.2f);
    EXPECT_GT(camAt(r).z, -3 + 0.2f);  // on the player's side of the wall
    // Nothing between the pivot and the camera: a ray from one to the other is clear.
    RaycastHit hit;
    const glm::vec3 p = r->pivot();
    EXPECT_FALSE(physics.raycast(p, camAt(r) - p, hit, glm::distance(camAt(r), p),
                                 QueryTriggers::Ignore, player->getComponent<Rigidbody>()));
    world.destroy(*wall);
    world.step(kFrame);
    world.step(kFrame);
    const float easing = r->currentDistance();
    EXPECT_LT(easing, r->distance - 0.5f);  // not snapping back out
    run(2);
    EXPECT_NEAR(r->currentDistance(), r->distance, 1e-3f);
}

TEST_F(Rig, TheCharacterWalksTowardWhereTheRigLooks) {
    floor();
    ThirdPersonCharacter* c = walker({0, 0, 0});
    FreeLookCamera* r = rig(player);
    c->view = &r->object();
    run(0.2f);
    motion.addLookDrag({1080.0f * 90 / motion.dragDegreesPerScreen, 0}, 1080);  // turn 90 right
    run(0.1f);
    motion.setSteer({0, 1});
    run(1);
    EXPECT_GT(at().x, 2);
    EXPECT_NEAR(at().z, 0, 0.1f);
}

TEST_F(Rig, WithoutATargetItFollowsTheFirstActiveCandidate) {
    SceneObject* boy = marker({-5, 0, 0});
    SceneObject* girl = marker({5, 0, 0});
    boy->setActive(false);  // the girl was chosen
    FreeLookCamera* r = rig(nullptr);
    r->candidates = {boy, girl};
    run(0.5f);
    EXPECT_EQ(r->followed(), girl);
    EXPECT_NEAR(r->pivot().x, 5, 0.01f);
    r->target = boy;  // a ride hands the camera another object, active or not
    EXPECT_EQ(r->followed(), boy);
}

}  // namespace
}  // namespace sp::test

namespace sp::test {
namespace {

TEST_F(Rig, SwingsRoundBehindAMountOnlyOnceThePlayerLeavesTheViewAlone) {
    SceneObject* t = world.createObject("Mount");
    FreeLookCamera* r = rig(t);
    r->swingBehind = 90;
    r->swingDelay = 0.5f;
    world.step(kFrame);
    EXPECT_NEAR(r->yaw, 0, 1e-3f);
    t->transform().setRotation(quatFromEuler({0, 90, 0}));  // the mount turns to +X
    motion.addLookDrag({10, 0}, 1080);                      // the player looks round
    world.step(kFrame);
    const float looked = r->yaw;
    run(0.4f);
    EXPECT_NEAR(r->yaw, looked, 1e-3f) << "not while the player has just turned it";
    run(0.5f);
    EXPECT_GT(r->yaw, looked + 5);
    EXPECT_LT(r->yaw, 90);
    run(2);
    EXPECT_NEAR(r->yaw, 90, 0.5f);
}

}  // namespace
}  // namespace sp::test
