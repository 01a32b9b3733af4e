// Bodies drawn between physics steps: the simulation must not notice, moves from code must land
// at once, and a body moving steadily must be drawn moving steadily at any display rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "platform/core/MathUtil.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace sp::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Game code of the kind that touches bodies: it turns one from every frame (as a walking
// character faces where it goes), pushes one in physics steps by what its transform says,
// casts a ray during the frame, and once teleports a body from a frame and once from a step.
class Meddler : public Component {
public:
    static constexpr std::string_view kTypeName = "Meddler";
    static void describe(TypeBuilder<Meddler>&) {}

    Rigidbody* turned = nullptr;
    Rigidbody* pushed = nullptr;
    Rigidbody* jumper = nullptr;
    int frames = 0, steps = 0;
    std::vector<glm::vec3>* probes = nullptr;

    void onFrame() override {
        ++frames;
        Transform& t = turned->transform();
        t.setRotation(glm::angleAxis(0.05f, glm::vec3(0, 1, 0)) * t.rotation());
        RaycastHit hit;
        if (PhysicsWorld::of(world())->raycast({0, 20, 0}, {0, -1, 0}, hit))
            probes->push_back(hit.point);
        if (frames == 70) jumper->transform().setPosition({-6, 4, 6});
    }
    void onPhysicsStep() override {
        ++steps;
        const glm::vec3 at = pushed->transform().position();
        pushed->addForce({-at.x * 20, 0, -at.z * 20});
        if (steps == 90) jumper->transform().setPosition({6, 5, -6});
    }
};

// A deck moved up in physics steps, as the park's lifts are.
class Lift : public Component {
public:
    static constexpr std::string_view kTypeName = "Lift";
    static void describe(TypeBuilder<Lift>&) {}
    void onPhysicsStep() override {
        transform().setPosition(transform().position() + glm::vec3(0, 2 * time().deltaTime(), 0));
    }
};

struct Outcome {
    std::vector<std::string> contacts;
    std::vector<glm::vec3> simulated;  // every body's simulated position, every frame
    std::vector<glm::vec3> probes;
    std::vector<glm::vec3> positions, velocities;
    std::vector<glm::quat> rotations;
};

// A seeded heap of balls and crates dropped on a floor, one of them hung under a turned and
// shifted parent, and a lift deck rising under one side, played for five seconds at 60 frames
// a second.
Outcome play(bool interpolate) {
    Outcome out;
    World world;
    world.addSystem<PhysicsWorld>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    SceneObject* floor = world.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({30, 1, 30});
    SceneObject* holder = world.createObject("Holder");
    holder->transform().setPosition({1, 2, -1});
    holder->transform().setRotation(quatFromEuler({0, 30, 0}));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 14; ++i) {
        SceneObject* o = world.createObject("B" + std::to_string(i), i == 3 ? holder : nullptr);
        o->transform().setPosition({u(rng) * 3, 1 + i * 0.7f, u(rng) * 3});
        o->transform().setRotation(quatFromEuler({u(rng) * 90, u(rng) * 90, u(rng) * 90}));
        if (i % 2)
            o->addComponent<SphereCollider>()->setRadius(0.3f + 0.1f * (i % 3));
        else
            o->addComponent<BoxCollider>()->setSize({0.6f, 0.4f, 0.8f});
        Rigidbody* rb = o->addComponent<Rigidbody>();
        rb->setRestitution(0.3f);
        rb->setInterpolate(interpolate);
        rb->setVelocity({u(rng) * 4, u(rng) * 2, u(rng) * 4});
        ContactLog* log = o->addComponent<ContactLog>();
        log->lines = &out.contacts;
        bodies.push_back(rb);
    }
    bodies[1]->setConstraints(kFreezeRotation);
    SceneObject* deck = world.createObject("Deck");
    deck->transform().setPosition({2, 0.1f, 2});
    deck->addComponent<BoxCollider>()->setSize({3, 0.2f, 3});
    Rigidbody* deckBody = deck->addComponent<Rigidbody>();
    deckBody->setKinematic(true);
    deckBody->setInterpolate(interpolate);
    deck->addComponent<Lift>();
    bodies.push_back(deckBody);
    auto* meddler = world.createObject("Code")->addComponent<Meddler>();
    meddler->turned = bodies[1];
    meddler->pushed = bodies[2];
    meddler->jumper = bodies[5];
    meddler->probes = &out.probes;
    for (int f = 0; f < 300; ++f) {
        world.step(kFrame);
        for (Rigidbody* rb : bodies) out.simulated.push_back(rb->position());
    }
    for (Rigidbody* rb : bodies) {
        out.positions.push_back(rb->position());
        out.rotations.push_back(rb->rotation());
        out.velocities.push_back(rb->velocity());
    }
    return out;
}

// Frame-to-frame distances of the drawn position of a body sliding at `speed` with nothing
// in its way, at `fps` frames a second.
std::vector<float> drawnSteps(bool interpolate, float fps, float speed = 3) {
    World world;
    world.addSystem<PhysicsWorld>();
    SceneObject* o = world.createObject("Puck");
    o->addComponent<SphereCollider>();
    Rigidbody* rb = o->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setInterpolate(interpolate);
    rb->setVelocity({speed, 0, 0});
    std::vector<float> out;
    world.stepFrames(int(fps / 10), 1 / fps);  // the drawing starts a step behind, at rest
    glm::vec3 last = o->transform().position();
    for (int f = 0; f < int(fps * 2); ++f) {
        world.step(1 / fps);
        const glm::vec3 now = o->transform().position();
        out.push_back(glm::distance(now, last));
        last = now;
    }
    return out;
}

float spread(const std::vector<float>& v) {
    const float mean = std::accumulate(v.begin(), v.end(), 0.0f) / float(v.size());
    float var = 0;
    for (float x : v) var += (x - mean) * (x - mean);
    return std::sqrt(var / float(v.size())) / mean;
}

using Interpolation = PhysicsTest;

TEST_F(Interpolation, DrawingBetweenStepsLeavesTheSimulationExactlyAsItWas) {
    const Outcome off = play(false);
    const Outcome on = play(true);
    ASSERT_FALSE(off.contacts.empty());
    EXPECT_EQ(on.contacts, off.contacts);
    EXPECT_EQ(on.probes, off.probes);
    EXPECT_EQ(on.simulated, off.simulated);
    EXPECT_EQ(on.positions, off.positions);
    EXPECT_EQ(on.rotations, off.rotations);
    EXPECT_EQ(on.velocities, off.velocities);
}

TEST_F(Interpolation, ASteadilyMovingBodyIsDrawnMovingSteadilyAtAnyDisplayRate) {
    for (float fps : {60.0f, 75.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        const std::vector<float> on = drawnSteps(true, fps);
        const auto [lo, hi] = std::minmax_element(on.begin(), on.end());
        EXPECT_LT(spread(on), 0.01f);
        EXPECT_NEAR(*lo, 3 / fps, 3 / fps * 0.03f);
        EXPECT_NEAR(*hi, 3 / fps, 3 / fps * 0.03f);
        // Without it the same body stands still on some frames: what the drawing is for.
        const std::vector<float> off = drawnSteps(false, fps);
        EXPECT_GT(spread(off), 0.2f);
    }
}

// The ways code moves a body at once; none of them may be drawn as a slide from the old place.
enum class Move { FromFrame, FromStep, ThroughKinematic };
class Teleports : public PhysicsTest, public ::testing::WithParamInterface<Move> {};

class StepMover : public Component {
public:
    static constexpr std::string_view kTypeName = "StepMover";
    static void describe(TypeBuilder<StepMover>&) {}
    bool armed = false;
    glm::vec3 to{0};
    void onPhysicsStep() override {
        if (!armed) return;
        armed = false;
        transform().setPosition(to);
    }
};

TEST_P(Teleports, LandExactlyAndAreNeverDrawnOnTheWay) {
    SceneObject* o = make("Ball", {0, 5, 0});
    o->addComponent<SphereCollider>();
    Rigidbody* rb = body(o, false, false);
    rb->setInterpolate(true);
    auto* mover = o->addComponent<StepMover>();
    rb->setVelocity({2, 0, 0});
    world.stepFrames(31, kFrame);  // between two steps
    const glm::vec3 target(40, 5, 40);
    switch (GetParam()) {
        case Move::FromFrame: o->transform().setPosition(target); break;
        case Move::FromStep:
            mover->armed = true;
            mover->to = target;
            break;
        case Move::ThroughKinematic:
            rb->setKinematic(true);
            world.step(kFrame);
            o->transform().setPosition(target);
            world.step(kFrame);
            rb->setKinematic(false);
            rb->setVelocity({2, 0, 0});
            break;
    }
    // From the first frame that sees the move, the body is drawn at the new place, then moves
    // on from it at its own pace, never anywhere between.
    bool arrived = false;
    for (int f = 0; f < 20; ++f) {
        world.step(kFrame);
        const glm::vec3 drawn = o->transform().position();
        if (!arrived && glm::distance(drawn, target) < 1) arrived = true;
        if (arrived) {
            EXPECT_LE(glm::distance(drawn, target), 2.0f * kFrame * float(f + 1) + 1e-3f);
            EXPECT_GE(drawn.x, target.x - 1e-4f);
        }
        EXPECT_TRUE(arrived || GetParam() != Move::FromFrame) << "frame " << f;
        EXPECT_TRUE(arrived || glm::distance(drawn, target) > 39) << "frame " << f;
    }
    EXPECT_TRUE(arrived);
    EXPECT_LT(glm::distance(rb->position(), o->transform().position()), 2 * 0.02f + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Moves, Teleports,
                         ::testing::Values(Move::FromFrame, Move::FromStep,
                                           Move::ThroughKinematic));

TEST_F(Interpolation, ABodyAtRestIsDrawnExactlyWhereItRests) {
    floor();
    SceneObject* floating = make("Floating", {2, 3, 0});
    floating->transform().setRotation(quatFromEuler({10, 20, 30}));
    floating->addComponent<SphereCollider>();
    body(floating, false, false)->setInterpolate(true);
    SceneObject* crate = make("Crate", {-2, 0.5f, 0});
    box(crate, {1, 1, 1});
    Rigidbody* crateBody = body(crate);
    crateBody->setInterpolate(true);
    const glm::vec3 p = floating->transform().position();
    const glm::quat q = floating->transform().rotation();
    for (int f = 0; f < 600 && !crateBody->isSleeping(); ++f) {
        world.step(kFrame);
        EXPECT_EQ(floating->transform().position(), p);
        // Bullet's own matrix rounding wanders in the last digit; the drawing adds none.
        EXPECT_LT(quatAngle(floating->transform().rotation(), q), 1e-3f);
    }
    ASSERT_TRUE(crateBody->isSleeping());
    world.stepFrames(5, kFrame);  // the drawing catches up with the step that put it to sleep
    const glm::vec3 rest = crate->transform().position();
    const unsigned changes = crate->transform().changeCount();
    world.stepFrames(50, kFrame);
    EXPECT_EQ(crate->transform().position(), rest);
    EXPECT_EQ(crate->transform().changeCount(), changes);  // nothing redrawn
    EXPECT_NEAR(glm::distance(rest, crateBody->position()), 0, 1e-6f);
}

TEST_F(Interpolation, PausedTimeFreezesTheDrawnPoseBetweenSteps) {
    SceneObject* o = make("Ball", {0, 5, 0});
    o->addComponent<SphereCollider>();
    Rigidbody* rb = body(o);
    rb->setInterpolate(true);
    world.stepFrames(20, kFrame);
    world.time().setTimeScale(0);
    world.step(kFrame);
    const glm::vec3 held = o->transform().position();
    const glm::vec3 simulated = rb->position();
    EXPECT_NE(held, simulated);  // drawn between two steps, not at either end
    world.stepFrames(30, kFrame);
    EXPECT_EQ(o->transform().position(), held);
    EXPECT_EQ(rb->position(), simulated);
    world.time().setTimeScale(1);
    world.stepFrames(3, kFrame);
    EXPECT_LT(o->transform().position().y, held.y);
}

TEST_F(Interpolation, ABodyLeftOrSwitchedOffIsPutBackWhereTheSimulationHasIt) {
    SceneObject* a = make("A", {0, 5, 0});
    a->addComponent<SphereCollider>();
    Rigidbody* ra = body(a);
    ra->setInterpolate(true);
    SceneObject* b = make("B", {3, 5, 0});
    b->addComponent<SphereCollider>();
    Rigidbody* rbB = body(b);
    rbB->setInterpolate(true);
    world.stepFrames(20, kFrame);
    ASSERT_NE(a->transform().position(), ra->position());
    const glm::vec3 bAt = rbB->position();
    ra->setInterpolate(false);
    EXPECT_NEAR(glm::distance(a->transform().position(), ra->position()), 0, 1e-6f);
    rbB->setEnabled(false);
    EXPECT_NEAR(glm::distance(b->transform().position(), bAt), 0, 1e-6f);
}

// The lift moves in steps, the crate with it through the simulation: drawn alike, the crate
// sits still on the deck, where a deck drawn at the steps' pace would bob under it.
TEST_F(Interpolation, AKinematicLiftMovedInStepsAndWhatItCarriesAreDrawnRisingTogether) {
    for (bool interpolate : {false, true}) {
        SCOPED_TRACE(interpolate);
        World w;
        w.addSystem<PhysicsWorld>();
        SceneObject* deck = w.createObject("Deck");
        deck->addComponent<BoxCollider>()->setSize({3, 0.2f, 3});
        deck->addComponent<Rigidbody>()->setKinematic(true);
        deck->getComponent<Rigidbody>()->setInterpolate(interpolate);
        SceneObject* crate = w.createObject("Crate");
        crate->transform().setPosition({0, 0.6f, 0});
        crate->addComponent<BoxCollider>()->setSize({1, 1, 1});
        crate->addComponent<Rigidbody>()->setInterpolate(interpolate);
        w.stepFrames(30, kFrame);  // settled on the deck
        deck->addComponent<Lift>();
        w.stepFrames(30, kFrame);  // under way
        std::vector<float> rises, gaps;
        float last = deck->transform().position().y;
        for (int f = 0; f < 60; ++f) {
            w.step(kFrame);
            const float y = deck->transform().position().y;
            rises.push_back(y - last);
            last = y;
            gaps.push_back(crate->transform().position().y - y);
        }
        const auto [lo, hi] = std::minmax_element(gaps.begin(), gaps.end());
        if (interpolate) {
            EXPECT_LT(spread(rises), 0.01f);
            EXPECT_LT(*hi - *lo, 0.005f);  // the crate sits on the deck, not bobbing over it
        } else {
            EXPECT_GT(spread(rises), 0.2f);
        }
    }
}

}  // namespace
}  // namespace sp::test
