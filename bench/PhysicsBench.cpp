// The physics step against raw Bullet on the same pile, and the cost of a park full of trigger
// volumes. Build with the release preset; compare the two Boxes figures (500 steps each, the
// bodies built before the clock starts) and check that both report the same bodies asleep
// (the drawn one too: drawing between steps changes nothing in the simulation); the triggers
// figure is one frame of one step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// The set-up both programs share, as a plain Bullet program of the same pile would have it.
constexpr int kBoxes = 1000;
constexpr int kSteps = 500;
constexpr float kStep = 0.02f;
constexpr float kDropHeight = 5;   // metres above the floor, lowest layer
constexpr float kFloorSize = 100;  // metres square, 1 m thick, top at 0
constexpr float kFriction = 1.0f;  // floor and boxes
constexpr float kDamping = 0.1f;   // Bullet's linear and angular damping
constexpr float kGravity = 9.8f;
constexpr int kIterations = 10;
constexpr float kSleepLinear = 0.05f, kSleepAngular = 0.05f;  // the engine's own thresholds
constexpr unsigned kSeed = 20240611;

// A 10 x 10 x 10 lattice from kDropHeight up, spaced so no two boxes overlap however they
// are turned, each jittered and turned by a fixed seed so they tumble into a pile that is the
// same on every run.
struct Start {
    btVector3 position;
    glm::quat rotation;  // as given to the engine's transform
    // As the transform keeps it (normalised again): what the raw program starts from, so
    // both begin from the very same bits.
    btQuaternion kept() const {
        const glm::quat q = glm::normalize(rotation);
        return btQuaternion(q.x, q.y, q.z, q.w);
    }
};
std::vector<Start> starts() {
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> jitter(-0.1f, 0.1f), angle(0, 6.2831853f);
    constexpr float kSpacing = 2.2f;  // more than a box's diagonal plus both jitters
    std::vector<Start> out;
    for (int i = 0; i < kBoxes; ++i) {
        const btVector3 p(float(i % 10 - 5) * kSpacing + jitter(random),
                          kDropHeight + float(i / 100) * kSpacing,
                          float((i / 10) % 10 - 5) * kSpacing + jitter(random));
        const glm::vec3 axis(jitter(random), jitter(random), jitter(random) + 0.3f);
        out.push_back({p, glm::angleAxis(angle(random), glm::normalize(axis))});
    }
    return out;
}

// The engine's drag that keeps per step exactly what Bullet's damping keeps.
float dragForDamping(float damping) {
    return float((std::pow(1.0 - double(damping), -double(kStep)) - 1.0) / double(kStep));
}

void reportSleepers(benchmark::State& state, int asleep) { state.counters["asleep"] = asleep; }

// `drawn`: every box is drawn between steps and the same 500 steps are taken at 60 frames a
// second, so the figure less the plain one is what the drawing costs.
void boxesThroughPhysicsWorld(benchmark::State& state, bool drawn) {
    sp::log().setEcho(false);
    const std::vector<Start> at = starts();
    int asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<sp::World>();
        sp::PhysicsWorld& physics = world->addSystem<sp::PhysicsWorld>();
        physics.setGravity({0, -kGravity, 0});
        physics.bullet().getSolverInfo().m_numIterations = kIterations;
        sp::SceneObject* floor = world->createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        auto* floorBox = floor->addComponent<sp::BoxCollider>();
        floorBox->setSize({kFloorSize, 1, kFloorSize});
        floorBox->setFriction(kFriction);
        std::vector<sp::Rigidbody*> bodies;
        for (const Start& s : at) {
            sp::SceneObject* o = world->createObject("Box");
            o->transform().setPositionAndRotation({s.position.x(), s.position.y(), s.position.z()},
                                                  s.rotation);
            o->addComponent<sp::BoxCollider>();
            auto* rb = o->addComponent<sp::Rigidbody>();
            rb->setFriction(kFriction);
            rb->setDrag(dragForDamping(kDamping));
            rb->setAngularDrag(dragForDamping(kDamping));
            rb->setInterpolate(drawn);
            bodies.push_back(rb);
        }
        physics.flushChanges();  // every body is in the simulation before the clock starts
        state.ResumeTiming();
        if (drawn)
            world->stepFrames(kSteps * 6 / 5, kStep * 5 / 6);
        else
            world->stepFrames(kSteps, kStep);
        state.PauseTiming();
        asleep = 0;
        for (sp::Rigidbody* rb : bodies) asleep += rb->isSleeping();
        world.reset();
        state.ResumeTiming();
    }
    reportSleepers(state, asleep);
}

void BoxesThroughPhysicsWorld(benchmark::State& state) { boxesThroughPhysicsWorld(state, false); }
void BoxesDrawnBetweenSteps(benchmark::State& state) { boxesThroughPhysicsWorld(state, true); }

// The same floor and boxes, built the way a plain Bullet program would.
void BoxesThroughRawBullet(benchmark::State& state) {
    const std::vector<Start> at = starts();
    int asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -kGravity, 0));
        world.getSolverInfo().m_numIterations = kIterations;
        // Bookkeeping the engine does too: the static floor is left out of the bounds refresh
        // of every step. It changes no physics, but without it the two broadphases meet their
        // pairs in another order, the solver takes the contacts in another order, and a pile
        // of a thousand boxes settles differently.
        world.setForceUpdateAllAabbs(false);
        btBoxShape floorShape(btVector3(kFloorSize / 2, 0.5f, kFloorSize / 2));
        btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
        btCollisionObject floor;
        floor.setCollisionShape(&floorShape);
        floor.setFriction(kFriction);
        floor.forceActivationState(ISLAND_SLEEPING);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (const Start& s : at) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            info.m_startWorldTransform = btTransform(s.kept(), s.position);
            info.m_friction = kFriction;
            info.m_linearDamping = kDamping;
            info.m_angularDamping = kDamping;
            info.m_linearSleepingThreshold = kSleepLinear;
            info.m_angularSleepingThreshold = kSleepAngular;
            auto b = std::make_unique<btRigidBody>(info);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        asleep = 0;
        for (auto& b : bodies) asleep += b->getActivationState() == ISLAND_SLEEPING;
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
        state.ResumeTiming();
    }
    reportSleepers(state, asleep);
}

// 1000 coin-sized static triggers on a 40 x 25 grid, crossed by 50 bodies.
void TriggersWithMovingBodies(benchmark::State& state) {
    sp::log().setEcho(false);
    sp::World world;
    world.addSystem<sp::PhysicsWorld>();
    for (int i = 0; i < 1000; ++i) {
        sp::SceneObject* o = world.createObject("Coin");
        o->transform().setPosition({float(i % 40) * 2 - 40, 0.5f, float(i / 40) * 2 - 25});
        auto* c = o->addComponent<sp::BoxCollider>();
        c->setSize({0.5f, 0.5f, 0.5f});
        c->setTrigger(true);
    }
    std::vector<sp::Rigidbody*> movers;
    for (int i = 0; i < 50; ++i) {
        sp::SceneObject* o = world.createObject("Walker");
        o->transform().setPosition({-42, 0.5f, float(i) - 25});
        o->addComponent<sp::BoxCollider>();
        auto* rb = o->addComponent<sp::Rigidbody>();
        rb->setUseGravity(false);
        movers.push_back(rb);
    }
    int step = 0;
    for (auto _ : state) {
        // Back and forth across the grid, so bodies keep entering and leaving volumes.
        if (step++ % 200 == 0)
            for (std::size_t i = 0; i < movers.size(); ++i)
                movers[i]->setVelocity({(step / 200) % 2 ? -4.0f : 4.0f, 0, 0});
        world.step(kStep);
    }
}

BENCHMARK(BoxesThroughRawBullet)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BoxesThroughPhysicsWorld)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BoxesDrawnBetweenSteps)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(TriggersWithMovingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
