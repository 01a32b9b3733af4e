/*
 * Checks the dodge game's rolling bodies, hit zone and jump. The rolling tests call the mode and
 * button methods on bare bodies and compare push() or the mode flags. The fixture tests load a
 * scene, move a character or a crate through the hit zone, and read the result from the hearts,
 * the static BallMovement::Hit and a Probe's journal. Delayed effects are bracketed by one check
 * shortly before they are due and one shortly after.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Button.h"
#include "sports/SportsTypes.h"
#include "sports/dodge/BallMovement.h"
#include "sports/dodge/OtherBallMovement.h"
#include "sports/dodge/Player_hit.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

TEST(DodgeRolling, EachModeAndHeldButtonPushesItsOwnWay) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers, and they reach
        // the body through its base type.
        void (*set)(RollingBody&);
        glm::vec3 push;
    };
    // speed_force 10 over a 0.02 s step is 0.2; left_Move 3, right_move -4.
    const Case cases[] = {
        {"forward by itself", [](RollingBody&) {}, {0.2f, 0, 0}},
        {"right", [](RollingBody& b) { b.right_forword(); }, {0, 0, 0.2f}},
        {"left mirrors right", [](RollingBody& b) { b.left_forword(); }, {0, 0, -0.2f}},
        {"back", [](RollingBody& b) { b.backword(); }, {-0.2f, 0, 0}},
        {"Left held", [](RollingBody& b) { b.Left(); }, {0.2f, 0, 3}},
        {"right held", [](RollingBody& b) { b.right(); }, {0.2f, 0, -4}},
        {"Left_FORWORD held", [](RollingBody& b) { b.Left_FORWORD(); }, {3.2f, 0, 0}},
        {"rightFORWORD held", [](RollingBody& b) { b.rightFORWORD(); }, {-3.8f, 0, 0}},
        {"Left pressed and let go",
         [](RollingBody& b) {
             // Leftf lets go of what Left pressed, so only the forward push of 0.2 remains.
             b.Left();
             b.Leftf();
         },
         {0.2f, 0, 0}},
        {"all four held, going back",
         [](RollingBody& b) {
             // Held buttons add up instead of replacing each other. Along x that is -0.2 + 3 - 4 =
             // -1.2, and along z it is 3 - 4 = -1.
             b.backword();
             b.Left();
             b.right();
             b.Left_FORWORD();
             b.rightFORWORD();
         },
         {-0.2f - 1, 0, -1}},
    };
    for (const Case& c : cases) {
        // A fresh body for each case keeps modes and held buttons from carrying over to the next.
        OtherBallMovement body;
        body.speed_force = 10;
        body.left_Move = 3;
        body.right_move = -4;
        c.set(body);
        const glm::vec3 got = body.push(0.02f);
        EXPECT_LT(glm::length(got - c.push), 1e-5f) << c.what;
    }
}

TEST(DodgeRolling, AModeReplacesTheOthersAndForwardNeverComesBack) {
    BallMovement body;
    body.backword();
    EXPECT_TRUE(body.back);
    EXPECT_FALSE(body.forword);
    body.right_forword();
    EXPECT_TRUE(body.ri);
    EXPECT_FALSE(body.back);
    body.left_forword();
    // Despite its name, left_forword does not set the forword flag. Once a body has left its
    // starting mode, none of the three calls used here brings that flag back.
    EXPECT_TRUE(body.lef);
    EXPECT_FALSE(body.ri || body.back || body.forword);
}

// The player's body with three hearts and a jump button, a hit volume at the origin, and the
// character and a box parked away from it.
class Dodge : public SceneText {
protected:
    Dodge() {
        registerWorldTypes();
        registerSportsTypes();
        registry().typeOf<Probe>();
    }
    Journal journal;

    // The probe must let go of the journal here, since this fixture's members are destroyed before
    // the world in its base.
    void TearDown() override {
        if (SceneObject* o = world.find("Journal"))
            if (auto* p = o->getComponent<Probe>()) p->journal = nullptr;
    }

    void open() {
        // Hit is static and outlives the scene, so one test's count would reach the next. Setting
        // it to 2 before loading makes the tests depend on the new scene resetting it to 0.
        BallMovement::Hit = 2;  // left over from an earlier run
        load(R"(scene: Dodge
objects:
  - name: Journal
    components: [{type: Probe, fields: {label: heard}}]
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform}]
    children:
      - {name: Heart1, components: [{type: RectTransform}, {type: Image}]}
      - {name: Heart2, components: [{type: RectTransform}, {type: Image}]}
      - {name: Heart3, components: [{type: RectTransform}, {type: Image}]}
      - {name: Jump, components: [{type: RectTransform}, {type: Image}, {type: Button}]}
  - name: Character
    tag: Player
    position: [0, 0, -30]
    components:
      - {type: CapsuleCollider, fields: {height: 1.6, radius: 0.3}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
  - name: Crate
    tag: Box
    position: [0, 0, -40]
    components:
      - {type: BoxCollider}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
  - name: Roller
    position: [0, 0, 30]
    components:
      - {type: SphereCollider}
      - {type: Rigidbody}
      - type: BallMovement
        fields:
          box: Roller
          player: Character
          heart: [{object: Canvas/Heart1, type: Image}, {object: Canvas/Heart2, type: Image}, {object: Canvas/Heart3, type: Image}]
          jump_button: {object: Canvas/Jump, type: Button}
          before: [{target: Journal, component: Probe, op: Ping, arg: 7}]
          after: [{target: Journal, component: Probe, op: Ping, arg: 8}]
  - name: HitZone
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - type: Player_hit
        fields:
          ballmovement: Roller
          time: 0.5
          before: [{target: Journal, component: Probe, op: Ping, arg: 1}]
          after: [{target: Journal, component: Probe, op: Ping, arg: 2}]
          lose: [{target: Journal, component: Probe, op: Ping, arg: 3}]
)");
        // Each list in the scene pings with its own number: 1, 2 and 3 for the hit zone's before,
        // after and lose, 7 and 8 for the jump's before and after.
        get<Probe>("Journal")->journal = &journal;
        frames(1);
    }
    // Each move runs a frame, so the zone sees an arrival and then a departure. Without the second
    // move the next run-in would not be a new contact.
    void runInto(const char* who) {
        moveTo(who, {0, 0, 0});
        moveTo(who, {0, 0, -30});
    }
    // Builds the whole journal line, such as "heard.Ping(int 3)", because Journal::count compares
    // complete lines.
    std::size_t heard(int n) { return journal.count("heard.Ping(int " + std::to_string(n) + ")"); }
    bool shown(const char* path) { return at(path)->activeSelf(); }
};

TEST_F(Dodge, TwoHitsTakeTwoHeartsTheThirdTakesTheLastAndLoses) {
    open();
    EXPECT_EQ(BallMovement::Hit, 0);
    runInto("Character");
    EXPECT_FALSE(shown("Canvas/Heart1"));
    EXPECT_TRUE(shown("Canvas/Heart2"));
    EXPECT_EQ(heard(1), 1u);
    // `before` is called with the hit, but `after` waits for the zone's time of 0.5 s, which the
    // next 30 frames cover.
    EXPECT_EQ(heard(2), 0u);
    seconds(0.6f);
    EXPECT_EQ(heard(2), 1u);
    runInto("Character");
    // Two seconds is longer than the delay before a loss, so the silence checked below shows that
    // a second hit does not end the game.
    seconds(2);
    EXPECT_FALSE(shown("Canvas/Heart2"));
    EXPECT_TRUE(shown("Canvas/Heart3"));
    EXPECT_EQ(heard(3), 0u);
    runInto("Character");
    EXPECT_FALSE(shown("Canvas/Heart3"));
    EXPECT_EQ(BallMovement::Hit, 3);
    // The last heart disappears at once, but `lose` follows about a second later, between this
    // check and the next.
    seconds(0.9f);
    EXPECT_EQ(heard(3), 0u);
    seconds(0.2f);
    EXPECT_EQ(heard(3), 1u);
    // Every later run-in starts the end again; the count stays at three.
    runInto("Character");
    seconds(1.1f);
    EXPECT_EQ(heard(3), 2u);
    EXPECT_EQ(BallMovement::Hit, 3);
}

TEST_F(Dodge, ABoxReachingAHitZoneLosesWhateverTheHearts) {
    open();
    // The crate carries the Box tag, not Player. It goes straight to the delayed loss, so no heart
    // is hidden and Hit stays at 0.
    runInto("Crate");
    EXPECT_EQ(heard(1), 1u);  // `before` of the end
    EXPECT_TRUE(shown("Canvas/Heart1"));
    seconds(0.9f);
    EXPECT_EQ(heard(3), 0u);
    seconds(0.2f);
    EXPECT_EQ(heard(3), 1u);
    EXPECT_EQ(BallMovement::Hit, 0);
}

TEST_F(Dodge, TheJumpShrinksTheCharacterAndRestsTheButtonForASecond) {
    open();
    auto* capsule = get<CapsuleCollider>("Character");
    auto* button = get<Button>("Canvas/Jump");
    // Calls the method directly, without going through the button. The capsule shrinks from 1.6 to
    // 0.78 in the same call, with no frame stepped in between.
    get<BallMovement>("Roller")->jump();
    EXPECT_FLOAT_EQ(capsule->height(), 0.78f);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(heard(7), 1u);
    seconds(0.9f);
    EXPECT_FALSE(button->interactable);
    // This passes the one second mark, when the height and the button are restored and `after` is
    // called.
    seconds(0.2f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.6f);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(heard(8), 1u);
}

TEST_F(Dodge, TheBodyRollsOnAlongItsModeEveryFrame) {
    open();
    auto* roller = get<BallMovement>("Roller");
    // With a 0.02 s step this makes each forward push 500 * 0.02 = 10 along x.
    roller->speed_force = 500;
    const glm::vec3 start = at("Roller")->transform().position();
    seconds(1);
    const glm::vec3 moved = at("Roller")->transform().position() - start;
    EXPECT_GT(moved.x, 0.5f);
    // Forward has no sideways part, so z must hardly change. Height is left unchecked.
    EXPECT_NEAR(moved.z, 0, 0.01f);
}

}  // namespace
}  // namespace sp::test
