#include "platform/control/RailCart.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SplineShape.h"
#include "tests/platform/control/ControlFixture.h"

namespace sp::test {
namespace {

// A rail swept along a curve and a cart on it.
class Rail : public ControlWorld {
protected:
    Rail() { registerRenderTypes(); }
    RailCart* cart = nullptr;
    SplineShape* shape = nullptr;

    void build(std::vector<glm::vec3> points, bool closed, float bank = 0,
               glm::vec3 railAt = glm::vec3(0)) {
        SceneObject* r = world.createObject("Rail");
        r->transform().setPosition(railAt);
        shape = r->addComponent<SplineShape>();
        shape->points = std::move(points);
        shape->closed = closed;
        shape->bank = bank;
        shape->stepsPerMetre = 2;
        SceneObject* c = world.createObject("Cart");
        cart = c->addComponent<RailCart>();
        cart->rail = shape;
        world.step(kFrame);
    }
    glm::vec3 pos() const { return cart->transform().position(); }
    glm::vec3 up() const { return cart->transform().up(); }
};

TEST_F(Rail, TheCartSitsOnTheSweptFramesWhereverItsDistanceIsSet) {
    build({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 20}}, false, 0, {5, 2, 0});
    const CurveFrames f = SplineShape::frames(*shape);
    ASSERT_GE(f.position.size(), 10u);
    cart->offset = {0, 0.5f, 0};
    for (std::size_t k : {std::size_t(0), f.position.size() / 2, f.position.size() - 1}) {
        cart->distance = f.distance[k];
        world.step(kFrame);
        EXPECT_NEAR(glm::distance(pos(), f.position[k] + glm::vec3(5, 2, 0) + f.up[k] * 0.5f), 0,
                    1e-3f)
            << k;
        EXPECT_NEAR(glm::dot(cart->transform().forward(), f.forward[k]), 1, 1e-3f) << k;
    }
    // An open rail holds the cart at its ends.
    cart->distance = 1000;
    world.step(kFrame);
    EXPECT_NEAR(glm::distance(pos(), f.position.back() + glm::vec3(5, 2.5f, 0)), 0, 1e-3f);
}

TEST_F(Rail, ALoopWrapsRoundAndTheCartTurnsUpsideDownAtItsTop) {
    // A vertical circle of radius 5 in the Y-Z plane: the top is at y = 10.
    std::vector<glm::vec3> circle;
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.0f * i);
        circle.push_back({0, 5 - 5 * std::cos(a), 5 * std::sin(a)});
    }
    build(circle, true);
    const float length = cart->railLength();
    EXPECT_NEAR(length, 2 * 3.14159265f * 5, 0.5f);
    cart->distance = length / 2;
    world.step(kFrame);
    EXPECT_NEAR(pos().y, 10, 0.05f);
    EXPECT_LT(up().y, -0.95f) << "on the inside of the loop, head down";
    cart->distance = length * 2.5f;
    world.step(kFrame);
    EXPECT_NEAR(pos().y, 10, 0.05f) << "a loop wraps round";
    cart->distance = -length / 2;
    world.step(kFrame);
    EXPECT_NEAR(pos().y, 10, 0.05f);
}

TEST_F(Rail, ABankedTurnLeansIntoItselfAndALevelOneStaysUpright) {
    // A left turn (anticlockwise from above): +Z, then round toward -X.
    const std::vector<glm::vec3> turn = {
        {0, 0, 0}, {0, 0, 10}, {-4, 0, 16}, {-10, 0, 20}, {-20, 0, 20}};
    build(turn, false, 0);
    cart->distance = cart->railLength() * 0.5f;
    world.step(kFrame);
    EXPECT_NEAR(up().y, 1, 1e-3f);
    world.destroyImmediate(*world.find("Rail"));
    world.destroyImmediate(*world.find("Cart"));
    world.step(kFrame);
    build(turn, false, 20);
    cart->distance = cart->railLength() * 0.5f;
    world.step(kFrame);
    // The centre of this turn lies toward -X, +Z of the cart: its top leans that way.
    const glm::vec3 u = up();
    EXPECT_LT(u.y, 0.95f);
    EXPECT_GT(u.y, 0.3f);
    EXPECT_LT(u.x, 0) << "leans toward the inside of the turn";
}

TEST_F(Rail, ASlideWindingDownRoundATowerKeepsItsRiderUpright) {
    // Two turns of a helix of radius 8 dropping 12 m, like a slide round its tower.
    std::vector<glm::vec3> helix;
    for (int i = 0; i <= 32; ++i) {
        const float a = glm::radians(22.5f * i);
        helix.push_back({8 * std::cos(a), 14 - 0.375f * i, 8 * std::sin(a)});
    }
    build(helix, false);
    for (float at : {0.25f, 0.5f, 0.75f, 0.95f}) {
        cart->distance = cart->railLength() * at;
        world.step(kFrame);
        EXPECT_GT(up().y, 0.99f) << at;
    }
}

TEST_F(Rail, ARollingCartWaitsForItsBodyToBeFreedThenSpeedsDownhillAndStopsAtTheEnd) {
    build({{0, 20, 0}, {0, 15, 10}, {0, 10, 20}, {0, 5, 30}, {0, 5, 40}}, false);
    Rigidbody* body = cart->object().addComponent<Rigidbody>();
    body->setKinematic(true);
    body->setUseGravity(false);
    cart->rolls = true;
    run(1);
    EXPECT_EQ(cart->distance, 0) << "held while kinematic";
    body->setKinematic(false);
    run(1);
    const float afterOne = cart->speed;
    EXPECT_GT(afterOne, 3);
    EXPECT_GT(cart->distance, 1);
    EXPECT_NEAR(glm::distance(pos(), cart->poseAt(cart->distance).position), 0, 1e-3f)
        << "on the rail, not falling off it";
    run(8);
    EXPECT_TRUE(cart->atEnd());
    EXPECT_NEAR(cart->distance, cart->railLength(), 1e-4f);
    EXPECT_NEAR(pos().z, 40, 0.01f);
    const glm::vec3 rest = pos();
    run(1);
    EXPECT_EQ(pos(), rest);
}

// Rolling at 6 m/s on a screen of 60 frames a second, a cart whose body interpolates is drawn
// the same 0.1 m further every frame (drawn as the steps put it, it would stand still on one
// frame in six and hop 0.12 m on the others), while the simulation has it exactly where the
// rail says, at most a step ahead of the drawing.
TEST_F(Rail, ARollingCartThatInterpolatesIsDrawnGlidingEvenly) {
    build({{0, 1, 0}, {0, 1, 50}}, false);
    Rigidbody* body = cart->object().addComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setInterpolate(true);
    cart->rolls = true;
    cart->minSpeed = cart->maxSpeed = cart->speed = 6;
    run(0.5f);
    glm::vec3 last = pos();
    for (int i = 0; i < 60; ++i) {
        world.step(kFrame);
        EXPECT_NEAR(glm::distance(pos(), last), 0.1f, 1e-3f) << "frame " << i;
        last = pos();
        EXPECT_NEAR(glm::distance(body->position(), cart->poseAt(cart->distance).position), 0,
                    1e-4f);
        EXPECT_LE(glm::distance(body->position(), pos()), 6 * 0.02f + 1e-4f);
    }
    // Put somewhere else from a frame, it is drawn there at once.
    body->setKinematic(true);
    cart->distance = 40;
    world.step(kFrame);
    EXPECT_NEAR(glm::distance(pos(), cart->poseAt(40).position), 0, 1e-4f);
}

}  // namespace
}  // namespace sp::test
