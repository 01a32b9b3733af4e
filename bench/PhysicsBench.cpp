// The physics step against raw Bullet on the same bodies, and the cost of a park full of
// trigger volumes. Build with the release preset; compare the two Boxes figures (each is 500
// steps; the triggers figure is one frame of one step).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int kBoxes = 1000;
constexpr int kSteps = 500;
constexpr float kStep = 0.02f;

// A 10 x 10 x 10 lattice above the floor, spaced so the boxes land in loose piles.
btVector3 boxStart(int i) {
    return btVector3(float(i % 10) * 1.5f - 7, 1 + float(i / 100) * 1.5f,
                     float((i / 10) % 10) * 1.5f - 7);
}

void BoxesThroughPhysicsWorld(benchmark::State& state) {
    sp::log().setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<sp::World>();
        sp::PhysicsWorld& physics = world->addSystem<sp::PhysicsWorld>();
        sp::SceneObject* floor = world->createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<sp::BoxCollider>()->setSize({40, 1, 40});
        for (int i = 0; i < kBoxes; ++i) {
            sp::SceneObject* o = world->createObject("Box");
            const btVector3 p = boxStart(i);
            o->transform().setPosition({p.x(), p.y(), p.z()});
            o->addComponent<sp::BoxCollider>();
            o->addComponent<sp::Rigidbody>();
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world->step(kStep);
        state.PauseTiming();
        benchmark::DoNotOptimize(physics.contactCount());
        world.reset();
        state.ResumeTiming();
    }
}

// The same floor and boxes, built the way a plain Bullet program would.
void BoxesThroughRawBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        btBoxShape floorShape(btVector3(20, 0.5f, 20));
        btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
        btCollisionObject floor;
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < kBoxes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin(boxStart(i));
            auto b = std::make_unique<btRigidBody>(info);
            b->setSleepingThresholds(0.05f, 0.05f);
            b->setDamping(0, 0);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        benchmark::DoNotOptimize(dispatcher.getNumManifolds());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
        state.ResumeTiming();
    }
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

BENCHMARK(BoxesThroughRawBullet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BoxesThroughPhysicsWorld)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TriggersWithMovingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
