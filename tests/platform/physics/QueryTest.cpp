/*
 * Checks that casting rays and spheres into the physics world reports the right collider, point,
 * normal and distance, and that unusable values are turned away before they disturb the
 * simulation. Each test builds a small scene through the fixture's make, box and body helpers,
 * then asks physics directly or after a few steps. Distances are chosen so the expected number
 * follows from the geometry: centre position, less half an edge or a radius. The bad-value tests
 * also read the fixture's log, because a refusal shows up there as an error line rather than as a
 * return value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/platform/physics/PhysicsFixture.h"

namespace sp::test {
namespace {

using Queries = PhysicsTest;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(Queries, RayCastReportsPointNormalDistanceAndColliderWithinItsReach) {
    SceneObject* wall = make("Wall", {0, 0, 10});
    // The wall is 1 thick and centred at z = 10, so its near face lies at 10 - 0.5 = 9.5, the
    // number the checks below rely on.
    Collider* wc = box(wall, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 2}, hit, 1000));  // direction need not be unit
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The distance is in world units, not multiples of the direction's length: a direction of
    // length 2 still gives 9.5, not 4.75.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_EQ(hit.collider, wc);
    EXPECT_EQ(hit.object(), wall);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Reaches of 9.4 and 9.6 bracket the face at 9.5, so the limit is shown to cut off just where
    // it should.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 9.4f));
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 9.6f));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, -1}, hit, 1000));
}

TEST_F(Queries, RayCastSkipsTriggersUnlessAskedAndSeesWhereCodeMovedThings) {
    SceneObject* fog = make("Fog", {0, 0, 5});
    box(fog, {4, 4, 1}, true);
    SceneObject* shark = make("Shark", {0, 0, 20});
    auto* sc = shark->addComponent<SphereCollider>();
    body(shark, true);
    RaycastHit hit;
    // The fog's near face at 4.5 is closer than the shark, so hitting the shark proves that the
    // default query passed through the trigger.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, sc);
    EXPECT_NE(hit.rigidbody, nullptr);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 1000, QueryTriggers::Collide));
    EXPECT_EQ(hit.object(), fog);

    shark->transform().setPosition({0, 0, 12});  // moved this frame, before any step
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The sphere's radius is 0.5, so a centre at 12 gives 11.5. A query still using the old pose
    // would answer 19.5.
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
}

// Both colliders belong to one body, so the hit has to name the shape and not just the object. The
// box spans x from -0.5 to 0.5 and the sphere sits around x = 3, so each ray can meet only one of
// them.
TEST_F(Queries, RayCastNamesTheChildColliderOfACompoundBody) {
    SceneObject* shark = make("Shark", {0, 0, 10});
    box(shark, {1, 1, 1});
    auto* tail = shark->addComponent<SphereCollider>();
    tail->setCenter({3, 0, 0});
    body(shark, false, false);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, tail);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, shark->getComponent<BoxCollider>());
}

TEST_F(Queries, GravityIsReadableAndWritableForEveryBody) {
    EXPECT_EQ(physics.gravity(), glm::vec3(0, -9.81f, 0));
    SceneObject* ball = make("Ball", {0, 0, 0});
    ball->addComponent<SphereCollider>();
    Rigidbody* rb = body(ball);
    SceneObject* held = make("Held", {5, 0, 0});
    held->addComponent<SphereCollider>();
    Rigidbody* heldBody = body(held, false, false);
    physics.setGravity({0, -18, 0});
    // Fifty steps make one second, so a body starting at rest under a gravity of 18 reaches about
    // -18. The held body has gravity off and must stay at exactly zero.
    steps(50);
    EXPECT_NEAR(rb->velocity().y, -18, 0.05f);
    EXPECT_EQ(heldBody->velocity(), glm::vec3(0));
    heldBody->setUseGravity(true);  // the throw: gravity on, then the launch velocity
    steps(50);
    EXPECT_NEAR(heldBody->velocity().y, -18, 0.05f);
}

TEST_F(Queries, MeshColliderHoldsUpABallAndAnswersRays) {
    SceneObject* ground = make("Ground", {0, 0, 0});
    auto* mesh = ground->addComponent<MeshCollider>();
    // The corners lie in the plane y = 0, and the index order 0, 2, 1 gives a face normal pointing
    // up, towards the falling ball.
    ASSERT_TRUE(
        mesh->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
    SceneObject* ball = make("Ball", {0, 2, 0});
    ball->addComponent<SphereCollider>();
    body(ball);
    steps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    RaycastHit hit;
    // The ray comes down at x = 2, z = 2, clear of the ball resting around the origin, so the mesh
    // is the first thing it can meet.
    ASSERT_TRUE(physics.raycast({2, 5, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
}

// One way of handing a crate an unusable value. The crate passed to apply already has a
// BoxCollider and a Rigidbody, which the cases fetch without checking for null.
struct BadValue {
    const char* name;
    std::function<void(SceneObject&)> apply;
    const char* logged;  // the start of the error line
};

TEST_F(Queries, BadValuesAreRefusedNamingTheObjectAndNeverReachTheSimulation) {
    const BadValue cases[] = {
        {"zero box",
         [](SceneObject& o) {
             o.getComponent<BoxCollider>()->setSize({0, 1, 1});
         },
         "BoxCollider size of Crate refused"},
        {"negative box",
         [](SceneObject& o) {
             o.getComponent<BoxCollider>()->setSize({1, -1, 1});
         },
         "BoxCollider size of Crate refused"},
        {"NaN box",
         [](SceneObject& o) {
             o.getComponent<BoxCollider>()->setSize({kNaN, 1, 1});
         },
         "BoxCollider size of Crate refused"},
        {"zero sphere", [](SceneObject& o) { o.addComponent<SphereCollider>()->setRadius(0); },
         "SphereCollider radius of Crate refused"},
        {"negative capsule",
         [](SceneObject& o) { o.addComponent<CapsuleCollider>()->setHeight(-1); },
         "CapsuleCollider height of Crate refused"},
        {"bad mesh",
         [](SceneObject& o) {
             // One vertex with indices 0, 1 and 2: two of the three point past the end of the
             // vertex list.
             o.addComponent<MeshCollider>()->setMesh({{0, 0, 0}}, {0, 1, 2});
         },
         "MeshCollider mesh of Crate refused"},
        {"NaN force",
         [](SceneObject& o) {
             o.getComponent<Rigidbody>()->addForce({kNaN, 0, 0});
         },
         "Rigidbody force of Crate refused"},
        {"infinite relative force",
         [](SceneObject& o) {
             o.getComponent<Rigidbody>()->addRelativeForce({0, kInf, 0}, ForceMode::Impulse);
         },
         "Rigidbody force of Crate refused"},
        {"NaN torque",
         [](SceneObject& o) {
             o.getComponent<Rigidbody>()->addTorque({0, kNaN, 0});
         },
         "Rigidbody torque of Crate refused"},
        {"infinite velocity",
         [](SceneObject& o) {
             o.getComponent<Rigidbody>()->setVelocity({kInf, 0, 0});
         },
         "Rigidbody velocity of Crate refused"},
        {"NaN position",
         [](SceneObject& o) {
             o.transform().setPosition({0, kNaN, 0});
         },
         "position of Crate refused"},
        {"zero mass", [](SceneObject& o) { o.getComponent<Rigidbody>()->setMass(0); },
         "Rigidbody mass of Crate refused"},
    };
    for (const BadValue& c : cases) {
        // Several cases expect the same text, so an error left over from an earlier case would
        // hide a missing one.
        log().clear();
        SceneObject* crate = make("Crate", {0, 2, 0});
        box(crate, {1, 1, 1});
        Rigidbody* rb = body(crate, false, false);
        // With gravity off, nothing else changes this speed, so a reading of 1 after the bad call
        // shows that it had no effect.
        rb->setVelocity({1, 0, 0});
        steps(1);
        c.apply(*crate);
        steps(2);
        bool found = false;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        for (const LogLine& l : log().lines())
            found |= l.level == LogLevel::Error && l.text.rfind(c.logged, 0) == 0;
        EXPECT_TRUE(found) << c.name;
        EXPECT_TRUE(std::isfinite(rb->position().x) && std::isfinite(rb->position().y)) << c.name;
        EXPECT_NEAR(rb->velocity().x, 1, 1e-4f) << c.name;
        // A tolerance of 0 asks for the old size exactly: a refused setter must leave the stored
        // value alone.
        EXPECT_NEAR(crate->getComponent<BoxCollider>()->size().x, 1, 0) << c.name;
        // The next crate is made at the same spot and would overlap this one if it stayed.
        world.destroyImmediate(*crate);
    }
}

// Writing the field directly bypasses the setter's check, so the bad size is only caught once the
// object is attached. The collider then takes no part in queries until setSize gives it a usable
// size.
TEST_F(Queries, ASceneWrittenZeroSizeLeavesTheColliderInertWithAnError) {
    SceneObject* wall = world.createDetached("Wall");
    auto* c = wall->addComponent<BoxCollider>();
    // As a scene file would write it, past the setter.
    *static_cast<glm::vec3*>(c->type().field("size")->address(*c)) = glm::vec3(2, 0, 2);
    world.attach(*wall);
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(
        log().contains("BoxCollider size of Wall refused: every edge must be a positive "
                       "finite length",
                       LogLevel::Error));
    c->setSize({2, 1, 2});
    EXPECT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(Queries, SphereCastStopsABallShortOfWhatItWouldTouch) {
    SceneObject* wall = make("Wall", {0, 0, 10});
    Collider* wc = box(wall, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 3}, hit, 100));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-2f);  // the face at 9.5, less the radius
    // The distance is how far the ball's centre travels, 9.0, while the point is where it touches
    // the wall, at 9.5.
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.collider, wc);
    // A ball passes beside what a ray along its edge would just miss... but not a ball wider.
    EXPECT_FALSE(physics.sphereCast({2.6f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
    // The wall ends at x = 2. A ball centred at 2.4 reaches in to 1.9 and touches, while one at
    // 2.6 reaches only 2.1 and passes.
    EXPECT_TRUE(physics.sphereCast({2.4f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 8.9f));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0, {0, 0, 1}, hit, 10));  // refused
}

TEST_F(Queries, QueriesLookThroughTheBodyTheyIgnore) {
    SceneObject* player = make("Player", {0, 0, 0});
    auto* cap = player->addComponent<CapsuleCollider>();
    cap->setRadius(0.3f);
    cap->setHeight(1.6f);
    Rigidbody* self = body(player, false, false);
    SceneObject* ground = make("Ground", {0, -2, 0});
    box(ground, {10, 1, 10});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 3, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.object(), player);
    ASSERT_TRUE(physics.raycast({0, 3, 0}, {0, -1, 0}, hit, 10, QueryTriggers::Ignore, self));
    EXPECT_EQ(hit.object(), ground);
    // The cast starts at the player's own centre, inside its capsule, so it is useful only with
    // the body ignored. The ground's top is at -1.5, and 1.5 less the radius of 0.25 gives 1.25.
    ASSERT_TRUE(
        physics.sphereCast({0, 0, 0}, 0.25f, {0, -1, 0}, hit, 10, QueryTriggers::Ignore, self));
    EXPECT_EQ(hit.object(), ground);
    EXPECT_NEAR(hit.distance, 1.25f, 1e-2f);
}

}  // namespace
}  // namespace sp::test
