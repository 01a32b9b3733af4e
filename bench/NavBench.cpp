// 200 agents walking looping routes across a park-sized mesh with buildings in the way: the
// cost of our navigation frame against the bare crowd update on the same mesh and routes.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"

namespace sp {
namespace {

constexpr int kAgents = 200;
// Legs in the loop, not points: a route holds five points, the start at index 0 and the waypoints
// 1 to 4.
constexpr int kRouteLength = 4;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kParkSize = 300;  // metres a side

void addBox(World& world, glm::vec3 centreTop, glm::vec3 size, bool walkable) {
    SceneObject* o = world.createObject("Box");
    // centreTop is the middle of the top face, so the centre lies half a height lower. The ground,
    // 1 m thick with its top at 0, is centred at -0.5.
    o->transform().setPosition(centreTop - glm::vec3(0, size.y * 0.5f, 0));
    auto* s = o->addComponent<NavMeshSurface>();
    s->size = size;
    s->walkable = walkable;
}

// The park: open ground with a grid of buildings, and every agent's route of waypoints.
void layOutPark(World& world) {
    addBox(world, {0, 0, 0}, {kParkSize, 1, kParkSize}, true);
    // Every second cell of a 9 by 9 grid, like one colour of a chessboard, gets a building: 41 of
    // them, 30 m apart and at most 120 m from the middle on either axis.
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            if ((i + j) % 2 == 0) addBox(world, {i * 30.0f, 4, j * 30.0f}, {12, 8, 8}, false);
}

std::vector<std::vector<glm::vec3>> makeRoutes(Navigation& nav) {
    // The fixed seed repeats the same draws, so both crowd benchmarks get the same routes.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-kParkSize * 0.45f, kParkSize * 0.45f);
    std::vector<std::vector<glm::vec3>> routes(kAgents);
    // A draw with no mesh point near it is thrown away and another is made, so this needs a built
    // mesh, or it may never fill a route. The braces also fix the order of the draws, x before z.
    for (auto& route : routes)
        while (route.size() < kRouteLength + 1)  // the first point is where the agent starts
            if (auto p = nav.nearestPoint({coord(rng), 0, coord(rng)})) route.push_back(*p);
    return routes;
}

// A world with its mesh, routes and walking agents. world is declared before nav because nav's
// initializer uses it. The constructor's order matters as well: boxes, mesh, routes on that mesh,
// then agents placed on their routes. leg[i] is the index of the waypoint agent i is heading for.
struct Park {
    World world;
    Navigation& nav = world.addSystem<Navigation>(world);
    std::vector<std::vector<glm::vec3>> routes;
    std::vector<NavMeshAgent*> agents;
    std::vector<int> leg;
    long legsWalked = 0;

    Park() {
        log().setEcho(false);
        layOutPark(world);
        nav.build();
        routes = makeRoutes(nav);
        for (int i = 0; i < kAgents; ++i) {
            SceneObject* o = world.createObject("Walker");
            o->transform().setPosition(routes[i][0]);
            auto* a = o->addComponent<NavMeshAgent>();
            a->stoppingDistance = 0.5f;
            a->setDestination(routes[i][1]);
            agents.push_back(a);
            leg.push_back(1);
        }
    }
    void frame() {
        world.step(kFrame);
        for (int i = 0; i < kAgents; ++i)
            if (agents[i]->arrived()) {
                // Runs 1, 2, 3, 4 and back to 1, as 4 % 4 + 1 is 1. Index 0 never comes up, so the
                // starting point is not visited again.
                leg[i] = leg[i] % kRouteLength + 1;
                agents[i]->setDestination(routes[i][leg[i]]);
                ++legsWalked;
            }
    }
};

void BM_NavigationFrame200Agents(benchmark::State& state) {
    Park park;
    for (int i = 0; i < 120; ++i) park.frame();  // past the first path requests
    // The warm-up's legs are dropped so that the counter covers the timed frames alone. Legs per
    // frame shows whether the two crowd benchmarks did a like amount of walking, without which
    // their times do not compare.
    park.legsWalked = 0;
    for (auto _ : state) park.frame();
    state.counters["agents"] = kAgents;
    state.counters["legs/frame"] = double(park.legsWalked) / state.iterations();
}
BENCHMARK(BM_NavigationFrame200Agents)->Unit(benchmark::kMicrosecond);

// The same mesh, starts and routes driven straight through Detour's crowd.
void BM_RawCrowdUpdate200Agents(benchmark::State& state) {
    Park park;  // only for its mesh and routes; its own agents stay idle
    for (NavMeshAgent* a : park.agents) a->setEnabled(false);
    // The mesh belongs to park, so the crowd built on it has to be freed before park goes out of
    // scope.
    const NavMesh& mesh = *park.nav.mesh();
    dtCrowd* crowd = dtAllocCrowd();
    // Room for 256 agents, above the 200 added below.
    crowd->init(256, mesh.settings().agentRadius, mesh.detour());
    crowd->getEditableFilter(0)->setIncludeFlags(1);
    // The getter gives read-only access, so the settings are copied, changed and set back.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2;
    p.maxAcceleration = 8;
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = 6;
    p.pathOptimizationRange = 15;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    std::vector<int> leg(kAgents, 1);
    long legsWalked = 0;
    // Half extents of the search box: 2 m to each side and 4 m up and down.
    const float ext[3] = {2, 4, 2};
    // Sends agent i to its current waypoint. Detour takes points as three floats in a row, hence
    // the address of x. The request is only noted here; the path is worked out in later updates.
    auto go = [&](int i) {
        dtPolyRef ref;
        float pt[3];
        mesh.query()->findNearestPoly(&park.routes[i][leg[i]].x, ext, &mesh.filter(), &ref, pt);
        crowd->requestMoveTarget(i, ref, pt);
    };
    for (int i = 0; i < kAgents; ++i) {
        // The returned index is not kept: a new crowd fills its slots in order, so agent i sits in
        // slot i, which go and frame rely on.
        crowd->addAgent(&park.routes[i][0].x, &p);
        go(i);
    }
    auto frame = [&] {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            const float* t = ag->corridor.getTarget();
            const float dx = ag->npos[0] - t[0], dz = ag->npos[2] - t[2];
            // Arrival is within 1 m over the ground, compared squared to save the root: 0.6 and
            // 0.7 give 0.85, which counts. The state test matters because, while a path is
            // pending, the corridor may end short of the waypoint and a leg would be counted too
            // early.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dx * dx + dz * dz < 1.0f) {
                leg[i] = leg[i] % kRouteLength + 1;
                go(i);
                ++legsWalked;
            }
        }
    };
    for (int i = 0; i < 120; ++i) frame();
    legsWalked = 0;
    for (auto _ : state) frame();
    dtFreeCrowd(crowd);
    state.counters["agents"] = kAgents;
    state.counters["legs/frame"] = double(legsWalked) / state.iterations();
}
BENCHMARK(BM_RawCrowdUpdate200Agents)->Unit(benchmark::kMicrosecond);

void BM_BuildParkMesh(benchmark::State& state) {
    log().setEcho(false);
    World world;
    Navigation& nav = world.addSystem<Navigation>(world);
    layOutPark(world);
    // The park is laid out once, outside the loop, so only the building of the mesh is timed; the
    // counters below describe the last build.
    for (auto _ : state) benchmark::DoNotOptimize(nav.build());
    state.counters["tiles"] = nav.mesh()->tileCount();
    state.counters["polygons"] = nav.mesh()->polygonCount();
}
// A fixed three builds, instead of letting the library choose a count.
BENCHMARK(BM_BuildParkMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sp

BENCHMARK_MAIN();
