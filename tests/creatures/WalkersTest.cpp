/*
 * Drives walkers, a cart and a chaser over a navigation ground built from scene text and checks
 * where they go. A route is a ring of trigger volumes: when its mover enters the armed one, that
 * point switches off, arms the next, sets the mover's speed and hands it the next target, so the
 * tests follow progress by which point is active. Scene text is appended to a shared ground, so
 * added objects must be indented as entries of its object list. Component types are registered in
 * the fixture's constructor, before text naming them is loaded.
 */
#include <gtest/gtest.h>

#include "creatures/AIPark.h"
#include "creatures/AiParkPosition.h"
#include "creatures/CreaturesTypes.h"
#include "creatures/NavigateToTarget1.h"
#include "creatures/SampleNavMesh.h"
#include "effects/EffectsTypes.h"
#include "platform/core/MathUtil.h"
#include "platform/nav/AICharacterControl.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// Flat ground 40 m square; routes lie on a 10 m square around the origin.
const char* const kGround = R"(scene: Walkers
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: NavMeshSurface, fields: {size: [40, 1, 40]}}]
)";

// A walker's route of four waypoints round a square, each arming the next; the last one
// leads back to the first.
const char* const kWalkerRoute = R"(
  - name: Walker
    tag: Walker1
    position: [-5, 0, -5]
    components:
      - {type: NavMeshAgent, fields: {speed: 3, radius: 0.4}}
      - {type: AICharacterControl}
      - {type: AIPark, fields: {Target: [Route/W0, Route/W1, Route/W2, Route/W3]}}
      - {type: CapsuleCollider, fields: {radius: 0.3, height: 1.8}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
  - name: Route
    children:
      - name: W0
        position: [-5, 0, -5]
        components: &zone
          - {type: BoxCollider, fields: {isTrigger: true, size: [1.5, 2, 1.5]}}
      - {name: W1, active: false, position: [5, 0, -5], components: *zone}
      - {name: W2, active: false, position: [5, 0, 5], components: *zone}
      - {name: W3, active: false, position: [-5, 0, 5], components: *zone}
)";

class Walkers : public SceneText {
protected:
    Walkers() {
        registerEffectsTypes();
        registerWorldTypes();
        registerCreaturesTypes();
    }
    void open(const std::string& more) { load(kGround + more); }
    // Adds the waypoint component to route point `i`: on to `next` at `speed`.
    void waypoint(int i, int next, float speed, const char* tag = "Walker1") {
        SceneObject* w = at("Route/W" + std::to_string(i));
        // AI holds the tag a visitor must have to be answered, target the index of the next point
        // in the walker's route, and MoveSpeed the speed for the leg that starts here.
        auto* p = w->addComponent<AiParkPosition>();
        p->AiIPark = get<AIPark>("Walker");
        p->target = next;
        p->AI = tag;
        p->MoveSpeed = speed;
    }
    // Steps until `done` holds, at most `limit` seconds; true if it held.
    template <class F>
    bool until(F done, float limit) {
        // The condition is checked after a step, so one that already holds still costs a frame;
        // the limit is turned into whole frames, rounded down.
        for (int i = 0; i < int(limit / kFrame); ++i) {
            frames(1);
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(Walkers, WalkerFollowsItsWaypointsInOrderRoundTheLoopAtEachOnesSpeed) {
    open(kWalkerRoute);
    const float speeds[] = {2, 3, 4, 5};
    for (int i = 0; i < 4; ++i) waypoint(i, (i + 1) % 4, speeds[i]);
    std::vector<int> reached;
    auto armed = [&](int i) { return at("Route/W" + std::to_string(i))->activeSelf(); };
    // Mirrors the scene, where only W0 starts active. An arrival is seen as a point going from
    // armed to not armed between two frames.
    bool was[4] = {true, false, false, false};
    // Six arrivals are a lap of four and two points more, which shows that the ring closes. The
    // five legs of about 10 m at speeds 2, 3, 4, 5 and 2 take near 18 s, well inside the 30 s
    // limit.
    for (int f = 0; f < int(30 / kFrame) && reached.size() < 6; ++f) {
        frames(1);
        for (int i = 0; i < 4; ++i) {
            if (was[i] && !armed(i)) {
                reached.push_back(i);
                EXPECT_FLOAT_EQ(get<NavMeshAgent>("Walker")->speed, speeds[i]);
                EXPECT_EQ(get<AICharacterControl>("Walker")->target.get(),
                          at("Route/W" + std::to_string((i + 1) % 4)));
            }
            was[i] = armed(i);
        }
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    // Exactly one waypoint is armed at a time: the one being walked to.
    EXPECT_EQ(armed(0) + armed(1) + armed(2) + armed(3), 1);
    EXPECT_TRUE(armed(2));
}

TEST_F(Walkers, SomeoneElsePassingAWaypointLeavesItArmed) {
    open(std::string(kWalkerRoute) + R"(
  - name: Stranger
    tag: Walker2
    position: [0, 0, -20]
    components:
      - {type: BoxCollider, fields: {size: [0.5, 0.5, 0.5]}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
)");
    for (int i = 0; i < 4; ++i) waypoint(i, (i + 1) % 4, 3);
    at("Walker")->transform().setPosition({-15, 0, -15});  // away from its first waypoint
    frames(2);
    moveTo("Stranger", {-5, 0, -5});
    EXPECT_TRUE(at("Route/W0")->activeSelf());
    EXPECT_FALSE(at("Route/W1")->activeSelf());
    // The walker gets its target from the first waypoint it enters, and here it stands away from
    // its route, so none is set.
    EXPECT_EQ(get<AICharacterControl>("Walker")->target.get(), nullptr);
}

TEST_F(Walkers, IdleSendsTheWalkerHomeAndArmsTheFirstWaypoint) {
    open(kWalkerRoute);
    for (int i = 0; i < 4; ++i) waypoint(i, (i + 1) % 4, 3);
    // The walker starts on W0, so that point is used up almost at once and Idle has something to
    // bring back.
    ASSERT_TRUE(until([&] { return !at("Route/W0")->activeSelf(); }, 2));
    ASSERT_TRUE(callOp(*get<AIPark>("Walker"), "Idle", Arg::none()));
    EXPECT_TRUE(at("Route/W0")->activeSelf());
    EXPECT_EQ(get<AICharacterControl>("Walker")->target.get(), at("Route/W0"));
    get<AIPark>("Walker")->ChangeAItarget(7);  // no such point: nothing changes
    EXPECT_EQ(get<AICharacterControl>("Walker")->target.get(), at("Route/W0"));
    EXPECT_TRUE(errorLogged("the route has no point 7"));
}

// A cart on a route of two points, its waypoints given the tag field "Cart" which they ignore.
const char* const kCartRoute = R"(
  - name: Cart
    tag: Car
    position: [-5, 0, 0]
    components:
      - {type: NavMeshAgent, fields: {speed: 4, radius: 0.6, updateRotation: false}}
      - {type: NavigateToTarget1, fields: {targets: [Stops/S0, Stops/S1], Target: [Stops/S0, Stops/S1]}}
      - {type: BoxCollider, fields: {size: [1, 1, 2]}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
  - name: Stops
    children:
      - name: S0
        position: [-5, 0, 0]
        components:
          - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
          - {type: AiParkPosition1, fields: {AiIPark: {object: Cart, type: NavigateToTarget1}, target: 1, AI: Cart, MoveSpeed: 6}}
      - name: S1
        active: false
        position: [5, 0, 6]
        components:
          - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
          - {type: AiParkPosition1, fields: {AiIPark: {object: Cart, type: NavigateToTarget1}, target: 0, AI: Cart, MoveSpeed: 2}}
  - name: Walker
    tag: Walker1
    position: [0, 0, -20]
    components:
      - {type: BoxCollider, fields: {size: [0.5, 0.5, 0.5]}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
)";

TEST_F(Walkers, CartFacesAQuarterTurnClockwiseFromItsNextStopAndDrivesThere) {
    open(kCartRoute);
    frames(1);  // starts inside its first waypoint
    EXPECT_FALSE(at("Stops/S0")->activeSelf());
    EXPECT_TRUE(at("Stops/S1")->activeSelf());
    EXPECT_FLOAT_EQ(get<NavMeshAgent>("Cart")->speed, 6);
    // From S0 at (-5, 0, 0) to S1 at (5, 0, 6) is (10, 0, 6), about (0.857, 0, 0.514) when
    // normalised. Turning (x, z) into (z, -x) gives the expected forward of (0.514, 0, -0.857).
    const glm::vec3 toStop = glm::normalize(glm::vec3(10, 0, 6));
    const glm::vec3 expected = glm::vec3(toStop.z, 0, -toStop.x);  // a quarter turn clockwise
    // The scene text turns updateRotation off on the agent, so this heading comes from the cart's
    // own component.
    const glm::vec3 f = at("Cart")->transform().forward();
    EXPECT_NEAR(f.x, expected.x, 1e-4);
    EXPECT_NEAR(f.z, expected.z, 1e-4);
    EXPECT_GT(glm::dot(-at("Cart")->transform().right(), toStop), 0.999f);  // its nose: local -X
    // S0 comes back when the cart enters S1, whose target is 0; the speed of 2 checked next is
    // S1's MoveSpeed.
    ASSERT_TRUE(until([&] { return at("Stops/S0")->activeSelf(); }, 10));
    EXPECT_FLOAT_EQ(get<NavMeshAgent>("Cart")->speed, 2);
    EXPECT_LT(glm::distance(at("Cart")->transform().position(), glm::vec3(5, 0, 6)),
              2.5f);  // at the edge of the stop's volume
}

TEST_F(Walkers, CartWaypointsAnswerTheCarTagWhateverTheirOwnTagFieldSays) {
    open(kCartRoute);
    // The cart starts inside S0 and would use it up, so it is moved off before the frames are
    // stepped.
    at("Cart")->transform().setPosition({0, 0, 15});
    frames(2);
    // The walker's tag is Walker1 and gets no answer. The cart's tag is Car, and it is answered
    // although the waypoint's AI field says Cart.
    moveTo("Walker", {-5, 0, 0});
    EXPECT_TRUE(at("Stops/S0")->activeSelf());
    moveTo("Cart", {-5, 0, 0});
    EXPECT_FALSE(at("Stops/S0")->activeSelf());
}

TEST_F(Walkers, CartWithoutARouteSwitchesItselfOff) {
    open(R"(
  - name: Cart
    components:
      - {type: NavMeshAgent}
      - {type: NavigateToTarget1, fields: {targets: [Nowhere]}}
  - name: Nowhere
)");
    EXPECT_TRUE(get<NavigateToTarget1>("Cart")->enabled());
    // Both objects go before the next load, so that looking up Cart by name finds the new one.
    world.destroyImmediate(*at("Cart"));
    world.destroyImmediate(*at("Nowhere"));
    open(R"(
  - name: Cart
    components: [{type: NavMeshAgent}, {type: NavigateToTarget1}]
)");
    EXPECT_FALSE(get<NavigateToTarget1>("Cart")->enabled());
}

TEST_F(Walkers, ChaserKeepsAfterAMovingTarget) {
    open(R"(
  - name: Chaser
    position: [-10, 0, -10]
    components:
      - {type: NavMeshAgent, fields: {speed: 5}}
      - {type: SampleNavMesh, fields: {Target: Runner}}
  - {name: Runner, position: [10, 0, -10]}
)");
    frames(1);
    // The scene text leaves Agent unset; the chaser fills it in with the agent on its own object.
    EXPECT_EQ(get<SampleNavMesh>("Chaser")->Agent.get(), get<NavMeshAgent>("Chaser"));
    ASSERT_TRUE(until(
        [&] {
            // The runner is 20 m off, about 4 s at speed 5, so the 8 s limit leaves room to
            // arrive.
            return glm::distance(at("Chaser")->transform().position(), glm::vec3(10, 0, -10)) < 1;
        },
        8));
    at("Runner")->transform().setPosition({10, 0, 10});
    // One frame is enough for the destination to follow the runner, so the chaser must keep
    // reading its position instead of taking it once at the start.
    frames(1);
    EXPECT_EQ(get<NavMeshAgent>("Chaser")->destination(), glm::vec3(10, 0, 10));
    ASSERT_TRUE(until(
        [&] {
            return glm::distance(at("Chaser")->transform().position(), glm::vec3(10, 0, 10)) < 1;
        },
        8));
}

}  // namespace
}  // namespace sp::test
