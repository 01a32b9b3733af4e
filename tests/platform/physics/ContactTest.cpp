/*
 * Builds small scenes, advances them step by step, and checks which contact hooks are told, in
 * what order and with what data. Most tests make objects, give them colliders and bodies, attach
 * listeners, call steps, and then read the text the listeners wrote. A line such as "Zone: enter
 * Mover" means Zone's listener heard that Mover came in; enter and exit belong to triggers, start
 * and end to solid collisions. The listeners write to one shared `lines`, so loops that compare it
 * clear it on each pass and destroy their objects before the next. Comparing the whole of `lines`
 * also pins the order and rules out extra reports, while count ignores other lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/platform/physics/PhysicsFixture.h"

namespace sp::test {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, ABodyStandingInAVolumeEntersOnceAndExitsOnce) {
    floor();
    SceneObject* coin = make("Coin", {0, 1, 0});
    box(coin, {2, 2, 2}, true);
    listen(coin);
    // The horse is inside the volume from the beginning: it spans y 0.5 to 1.5, the coin 0 to 2.
    // Falling to the floor keeps it inside, so the landing must not add a second entry.
    SceneObject* horse = make("Horse", {0, 1, 0});
    horse->setTag("Horse");
    box(horse, {1, 1, 1});
    body(horse);
    listen(horse);

    steps(100);  // settles on the floor inside the volume and stays there
    EXPECT_EQ(count("Coin: enter Horse"), 1u);
    EXPECT_EQ(count("Horse: enter Coin"), 1u);
    EXPECT_EQ(count("Coin: exit Horse"), 0u);
    // At x = 10 the horse is far outside the volume, which ends at x = 1, and y = 0.5 keeps it
    // standing on the floor.
    horse->transform().setPosition({10, 0.5f, 0});
    steps(2);
    EXPECT_EQ(count("Coin: exit Horse"), 1u);
    EXPECT_EQ(count("Horse: exit Coin"), 1u);
}

TEST_F(Contacts, StaticTriggersSeeKinematicAndDynamicBodiesAlike) {
    // The zone ends at x = 0.5 and the mover is 0.25 to each side, so they overlap while x is
    // between -0.75 and 0.75. The kinematic mover goes from -3 to 3 in 60 moves of 0.1; the
    // dynamic one is carried by its velocity.
    for (bool kinematic : {true, false}) {
        lines.clear();
        SceneObject* zone = make("Zone", {0, 0, 0});
        box(zone, {1, 1, 1}, true);
        listen(zone);
        SceneObject* mover = make("Mover", {-3, 0, 0});
        box(mover, {0.5f, 0.5f, 0.5f});
        Rigidbody* rb = body(mover, kinematic, false);
        if (!kinematic) rb->setVelocity({5, 0, 0});
        for (int i = 0; i < 60; ++i) {
            if (kinematic) mover->transform().translate({0.1f, 0, 0});
            steps(1);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"Zone: enter Mover", "Zone: exit Mover"}))
            << (kinematic ? "kinematic" : "dynamic");
        world.destroyImmediate(*zone);
        world.destroyImmediate(*mover);
    }
}

TEST_F(Contacts, APairThatSeparatesALittleAndTouchesAgainBeginsAgain) {
    // A gap smaller than the distance at which the engine still tracks the pair.
    struct Case {
        bool trigger;
        float gap;
        std::vector<std::string> expected;
    };
    // The boxes are 1 wide, so their faces meet at x = 1. The trigger pair goes 0.9, 1.05, 0.9 and
    // the solid pair 1.0, 1.015, 1.0, which must give begin, end and begin again, each told to
    // both listeners.
    const Case cases[] = {
        {true,
         0.05f,
         {"Zone: enter Mover", "Mover: enter Zone", "Zone: exit Mover", "Mover: exit Zone",
          "Zone: enter Mover", "Mover: enter Zone"}},
        {false,
         0.015f,
         {"Zone: start Mover", "Mover: start Zone", "Zone: end Mover", "Mover: end Zone",
          "Zone: start Mover", "Mover: start Zone"}},
    };
    for (const Case& c : cases) {
        lines.clear();
        SceneObject* zone = make("Zone", {0, 0, 0});
        box(zone, {1, 1, 1}, c.trigger);
        listen(zone);
        SceneObject* mover = make("Mover", {1, 0, 0});  // side by side, touching
        box(mover, {1, 1, 1});
        // The trigger case uses a kinematic body. The collision case needs a dynamic one, because
        // a static and a kinematic solid do not report each other.
        Rigidbody* rb = body(mover, c.trigger, false);
        listen(mover);
        // Clears the velocity after each placement, so that speed left from the previous contact
        // does not carry the body off the exact gap under test.
        auto placeAt = [&](float x) {
            mover->transform().setPosition({x, 0, 0});
            rb->setVelocity({0, 0, 0});
            steps(2);
        };
        placeAt(c.trigger ? 0.9f : 1.0f);
        placeAt(1 + c.gap);
        placeAt(c.trigger ? 0.9f : 1.0f);
        EXPECT_EQ(lines, c.expected) << (c.trigger ? "trigger" : "collision");
        world.destroyImmediate(*zone);
        world.destroyImmediate(*mover);
    }
}

TEST_F(Contacts, ABodyThatLeavesOneVolumeForAnotherInOneStepExitsFirst) {
    SceneObject* first = make("A", {0, 0, 0});
    box(first, {1, 1, 1}, true);
    listen(first);
    SceneObject* second = make("B", {5, 0, 0});
    box(second, {1, 1, 1}, true);
    listen(second);
    SceneObject* mover = make("Mover", {0, 0, 0});
    box(mover, {0.5f, 0.5f, 0.5f});
    body(mover, true, false);
    steps(1);
    ASSERT_EQ(lines, std::vector<std::string>{"A: enter Mover"});
    // A and B are 5 apart and the mover jumps straight between them, so a single step has both an
    // exit and an entry to report.
    mover->transform().setPosition({5, 0, 0});
    steps(1);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"A: enter Mover", "A: exit Mover", "B: enter Mover"}));
}

TEST_F(Contacts, StaticsAndKinematicsDoNotReportEachOther) {
    SceneObject* zone = make("Zone", {0, 0, 0});
    box(zone, {2, 2, 2}, true);
    listen(zone);
    // Zone, wall and lift all overlap at the origin. The wall has no listener, but the other two
    // would write a line naming it if a pair with it were reported.
    SceneObject* wall = make("Wall", {0, 0, 0});
    box(wall, {1, 1, 1});
    SceneObject* lift = make("Lift", {0, 0, 0});
    box(lift, {1, 1, 1});
    body(lift, true);
    listen(lift);
    steps(5);
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone: enter Lift", "Lift: enter Zone"}));
}

// One way for a collider to stop being live, and how to undo it. `leave` runs between steps, so
// whatever it causes must happen inside that call.
struct LeaveCase {
    const char* name;
    std::function<void(World&, SceneObject&, Collider&)> leave;
    std::function<void(SceneObject&, Collider&)> comeBack;  // null: gone for good
};

TEST_F(Contacts, ColliderThatStopsBeingLiveExitsAtThatMoment) {
    const LeaveCase cases[] = {
        {"deactivated", [](World&, SceneObject& o, Collider&) { o.setActive(false); },
         [](SceneObject& o, Collider&) { o.setActive(true); }},
        {"collider disabled", [](World&, SceneObject&, Collider& c) { c.setEnabled(false); },
         [](SceneObject&, Collider& c) { c.setEnabled(true); }},
        {"destroyed", [](World& w, SceneObject& o, Collider&) { w.destroyImmediate(o); }, nullptr},
    };
    for (const LeaveCase& c : cases) {
        lines.clear();
        SceneObject* zone = make("Zone", {0, 0, 0});
        box(zone, {2, 2, 2}, true);
        listen(zone);
        SceneObject* visitor = make("Visitor", {0, 0, 0});
        Collider* vc = box(visitor, {1, 1, 1});
        body(visitor, true);
        listen(visitor);
        steps(1);
        ASSERT_EQ(count("Zone: enter Visitor"), 1u) << c.name;

        // No step is taken between this call and the checks below, so the exit has to be sent from
        // within the call itself.
        c.leave(world, *visitor, *vc);
        EXPECT_EQ(count("Zone: exit Visitor"), 1u) << c.name;
        // Only an object that is still active hears its own exit.
        EXPECT_EQ(count("Visitor: exit Zone"), std::string(c.name) == "collider disabled")
            << c.name;
        // The pair must be forgotten at once as well; the three further steps then show that the
        // exit is not sent a second time.
        EXPECT_EQ(physics.contactCount(), 0u) << c.name;
        steps(3);
        EXPECT_EQ(count("Zone: exit Visitor"), 1u) << c.name;
        // Without a comeBack the visitor is already destroyed, so this branch must be skipped: it
        // uses both the object and its collider.
        if (c.comeBack) {
            c.comeBack(*visitor, *vc);
            steps(1);
            EXPECT_EQ(count("Zone: enter Visitor"), 2u) << c.name;
            world.destroyImmediate(*visitor);
        }
        world.destroyImmediate(*zone);
    }
}

// The coin pattern: the pickup switches its own collider off in its entry hook.
class SelfDisablingPickup : public Component {
public:
    static constexpr std::string_view kTypeName = "SelfDisablingPickup";
    static void describe(TypeBuilder<SelfDisablingPickup>&) {}
    int collected = 0;
    void onTriggerEnter(Collider& other) override {
        if (other.tag() != "Horse") return;
        ++collected;
        // This ends the pair while its entry is still being handed out, so the other side may not
        // have been told yet.
        getComponent<BoxCollider>()->setEnabled(false);
    }
};

TEST_F(Contacts, PickupThatSwitchesOffItsColliderOnEntryCountsOnceAndLeavesNoOneHalfTold) {
    SceneObject* coin = make("Coin", {0, 0, 0});
    box(coin, {1, 1, 1}, true);
    auto* pickup = coin->addComponent<SelfDisablingPickup>();
    SceneObject* horse = make("Horse", {0, 0, 0});
    horse->setTag("Horse");
    box(horse, {1, 1, 1});
    body(horse, true);
    listen(horse);
    steps(20);
    EXPECT_EQ(pickup->collected, 1);
    // The horse never heard the entry (the coin ended it first), so it hears no exit either.
    EXPECT_EQ(count("Horse: exit Coin"), count("Horse: enter Coin"));
}

// A box landing flat touches at its corners at once: its start carries each of them, seen
// from the box, whichever of the two was made first (the pair's sides are then swapped).
TEST_F(Contacts, ABoxLandingFlatStartsWithEveryCornerItTouches) {
    for (bool floorFirst : {true, false}) {
        SceneObject* ground = floorFirst ? floor() : nullptr;
        // The crate's underside starts 0.1 above the floor and level with it, so the corners come
        // down together.
        SceneObject* crate = make("Crate", {0, 0.6f, 0});
        box(crate, {1, 1, 1});
        body(crate);
        if (!floorFirst) ground = floor();
        ContactLog* log = listen(crate);
        steps(30);
        ASSERT_EQ(log->starts.size(), 1u) << floorFirst;
        const std::vector<ContactPoint>& corners = log->starts.front().contacts;
        // Three points are enough to hold a flat face, so the test does not insist on all four
        // corners.
        EXPECT_GE(corners.size(), 3u) << floorFirst;
        for (const ContactPoint& c : corners) {
            EXPECT_NEAR(c.normal.y, 1, 1e-3f) << floorFirst;  // from the floor toward the box
            EXPECT_NEAR(c.point.y, 0, 0.05f) << floorFirst;
            EXPECT_NEAR(std::abs(c.point.x), 0.5f, 0.05f) << floorFirst;
            EXPECT_NEAR(std::abs(c.point.z), 0.5f, 0.05f) << floorFirst;
        }
        world.destroyImmediate(*crate);
        world.destroyImmediate(*ground);
    }
}

TEST_F(Contacts, CollisionStartAndEndCarryTheOtherSideAndItsContacts) {
    SceneObject* ground = floor();
    ground->setTag("Ground");
    listen(ground);
    SceneObject* ball = make("Ball", {0, 2, 0});
    ball->setTag("Ball");
    ball->addComponent<SphereCollider>();
    Rigidbody* rb = body(ball);
    ContactLog* ballLog = listen(ball);

    steps(60);
    ASSERT_EQ(count("Ball: start Floor"), 1u);
    EXPECT_EQ(count("Floor: start Ball"), 1u);
    const Collision& hit = ballLog->starts.front();
    EXPECT_EQ(hit.tag(), "Ground");
    // The floor has no body of its own, and null is how a collision says so.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);  // from the floor toward the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 4);  // seen from the falling ball, the floor comes up
    EXPECT_EQ(count("Ball: end Floor"), 0u);

    // Stopping the ball and lifting it well clear keeps it from reaching the floor again within
    // the two steps.
    rb->setVelocity({0, 0, 0});
    ball->transform().setPosition({0, 5, 0});
    steps(2);
    EXPECT_EQ(count("Ball: end Floor"), 1u);
    EXPECT_EQ(count("Floor: end Ball"), 1u);
}

TEST_F(Contacts, SeveralCollidersOnOneBodyReportTheOneThatTouches) {
    floor();
    SceneObject* cart = make("Cart", {0, 3, 0});
    box(cart, {1, 1, 1});
    auto* wheel = cart->addComponent<SphereCollider>();
    // The wheel reaches 1.5 below the origin and the box just 0.5, so the box hangs 1 above the
    // floor and the wheel alone touches.
    wheel->setCenter({0, -1, 0});
    wheel->setRadius(0.5f);
    Rigidbody* rb = body(cart);
    // Balanced on a single sphere the cart could tip over and bring the box down, which would add
    // another contact.
    rb->setConstraints(kFreezeRotation);
    ContactLog* log = listen(cart);
    steps(100);
    // Resting on the wheel: its bottom is 1.5 below the body's origin.
    EXPECT_NEAR(cart->transform().position().y, 1.5f, 0.03f);
    ASSERT_EQ(log->starts.size(), 1u);
    EXPECT_EQ(log->starts[0].object().name(), "Floor");
}

TEST_F(Contacts, ATriggerOnAChildOfABodyMovesWithItAndSeesMarkers) {
    SceneObject* rig = make("Rig", {0, 0, 0});
    Rigidbody* rb = body(rig, false, false);
    rb->setVelocity({0, 0, 4});
    // The tube has no body of its own; it moves because its parent's body does. It overlaps the
    // marker while the rig's z is between 1.4 and 2.6, and both colliders are triggers.
    SceneObject* tube = make("Tube", {0, 0, 0}, rig);
    box(tube, {1, 1, 1}, true);
    listen(tube);
    SceneObject* marker = make("SlideMove", {0, 0, 2});
    box(marker, {2, 2, 0.2f}, true);
    steps(50);
    EXPECT_EQ(count("Tube: enter SlideMove"), 1u);
    EXPECT_EQ(count("Tube: exit SlideMove"), 1u);
}

TEST_F(Contacts, ANewCapsuleHeightChangesWhatItTouches) {
    // A hit volume at head height; the jump shrinks the capsule under it.
    SceneObject* bar = make("Bar", {0, 1.4f, 0});
    box(bar, {2, 0.2f, 2}, true);
    listen(bar);
    SceneObject* runner = make("Runner", {0, 0, 0});
    // The bar spans y 1.3 to 1.5. At height 1.6 around a centre of 0.8 the capsule reaches from 0
    // to 1.6, right through it.
    auto* capsule = runner->addComponent<CapsuleCollider>();
    capsule->setRadius(0.3f);
    capsule->setHeight(1.6f);
    capsule->setCenter({0, 0.8f, 0});
    body(runner, true);
    steps(1);
    EXPECT_EQ(lines, std::vector<std::string>{"Bar: enter Runner"});
    // The centre stays at 0.8, so the capsule shrinks from both ends and its top stops 0.11 below
    // the bar.
    capsule->setHeight(0.78f);  // spans 0.41 to 1.19 now
    steps(1);
    EXPECT_EQ(count("Bar: exit Runner"), 1u);
    capsule->setHeight(1.6f);
    steps(1);
    EXPECT_EQ(count("Bar: enter Runner"), 2u);
}

TEST_F(Contacts, NothingMovesAndNoContactChangesAtTimeScaleZero) {
    SceneObject* zone = make("Zone", {0, 0, 0});
    box(zone, {1, 1, 1}, true);
    listen(zone);
    SceneObject* ball = make("Ball", {0, 5, 0});
    ball->addComponent<SphereCollider>();
    Rigidbody* rb = body(ball);
    rb->setVelocity({0, -3, 0});
    SceneObject* lift = make("Lift", {5, 0, 0});
    box(lift, {1, 1, 1});
    body(lift, true);
    steps(1);
    // Taken after one step at normal speed, so the ball is already falling and any movement during
    // the pause would show.
    const glm::vec3 before = ball->transform().position();

    world.time().setTimeScale(0);
    lift->transform().setPosition({0, 0, 0});  // into the zone while time stands still
    steps(50);
    EXPECT_EQ(ball->transform().position(), before);
    EXPECT_TRUE(lines.empty());

    world.time().setTimeScale(1);
    // The lift was moved during the pause, yet its entry is reported once time runs again, and the
    // ball goes on falling.
    steps(2);
    EXPECT_EQ(count("Zone: enter Lift"), 1u);
    EXPECT_LT(ball->transform().position().y, before.y);
}

}  // namespace
}  // namespace sp::test
