/*
 * Checks the basketball throw from its arithmetic up to the full scene. The first tests call
 * Player::solve and Player::bandOf directly; the fixture then loads a court where the sweeping
 * slider picks one of three aim points, the arc to it becomes the ball's velocity, and the
 * thrower's gravity replaces the physics world's. Tests open the court first and throw with
 * throwAt, which presses and runs one frame. The hoop, miss zone and reset timer are added only
 * where needed, and their event lists ping a journal with the numbers 1 to 6.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "sports/SportsTypes.h"
#include "sports/basketball/Ball.h"
#include "sports/basketball/Player.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// Position on the curve after t seconds. g is signed, so a negative value bends the path downward.
glm::vec3 along(const Player::LaunchData& d, const glm::vec3& from, float g, float t) {
    return from + d.initialVelocity * t + glm::vec3(0, g, 0) * (t * t / 2);
}

TEST(BasketballArc, ComesDownThroughTheAimPointAtItsTime) {
    struct Case {
        glm::vec3 from, to;
        float g, h;
    };
    const Case cases[] = {
        {{0, 1.6f, 0}, {6, 1.6f, 0}, -18, 25},          // the defaults, aim at hand height
        {{-6, 1.5f, 0}, {-11.9f, 3.2f, 0.4f}, -18, 3},  // up to a rim
        {{0, 2, 0}, {-3, 0.2f, -4}, -9.81f, 0.5f},      // down onto the ground
    };
    for (const Case& c : cases) {
        const auto d = Player::solve(c.from, c.to, c.g, c.h);
        ASSERT_TRUE(d);
        const glm::vec3 at = along(*d, c.from, c.g, d->timeToTarget);
        EXPECT_LT(glm::length(at - c.to), 0.01f) << c.to.x << "," << c.to.y << "," << c.to.z;
        // The top of the arc is h above the start.
        const float top = d->initialVelocity.y / -c.g;
        // Upward speed runs out after v / -g. With the defaults that is 30 / 18 = 1.667 s, and 30
        // * 1.667 - 9 * 1.667² = 25, which is h.
        EXPECT_NEAR(along(*d, c.from, c.g, top).y, c.from.y + c.h, 0.01f);
    }
    // With start and aim at the same height the numbers are easy to follow: the upward speed is
    // sqrt(2 * 18 * 25) = 30, and the ball rises for 30 / 18 = 1.667 s and falls for as long
    // again, 3.333 s in all.
    const auto defaults = Player::solve({0, 0, 0}, {0, 0, 0}, -18, 25);
    EXPECT_NEAR(defaults->initialVelocity.y, 30, 1e-4);
    EXPECT_NEAR(defaults->timeToTarget, 3.333f, 1e-3);
}

// The top has to be strictly above the aim: with h = 3, a rise of 3 is refused just as a rise of 4
// is. Zero or upward gravity gives no falling half to come down on.
TEST(BasketballArc, NoArcWithoutGravityPullingDownOrATopAboveTheAim) {
    EXPECT_FALSE(Player::solve({0, 0, 0}, {5, 0, 0}, 0, 25));
    EXPECT_FALSE(Player::solve({0, 0, 0}, {5, 0, 0}, 9.81f, 25));
    EXPECT_FALSE(Player::solve({0, 0, 0}, {5, 0, 0}, -18, 0));
    EXPECT_FALSE(Player::solve({0, 0, 0}, {5, 4, 0}, -18, 3));
    EXPECT_FALSE(Player::solve({0, 0, 0}, {5, 3, 0}, -18, 3));
}

TEST(BasketballBands, EveryValueOfTheSliderAimsSomewhere) {
    using B = Player::Band;
    // The bands share their edges without a gap: Short ends below 0.4, OnTarget runs from 0.4 to
    // below 0.56, and Long starts at 0.56 itself. The values just under each edge would expose a
    // gap between them.
    const std::pair<float, B> cases[] = {
        {0.0f, B::Short},     {0.39f, B::Short},    {0.3999f, B::Short},   {0.4f, B::OnTarget},
        {0.47f, B::OnTarget}, {0.55f, B::OnTarget}, {0.555f, B::OnTarget}, {0.5599f, B::OnTarget},
        {0.56f, B::Long},     {1.0f, B::Long},
    };
    for (const auto& [value, band] : cases) EXPECT_EQ(Player::bandOf(value), band) << value;
}

// The thrower at the free-throw spot with its slider, its three aim points and a hoop and a
// miss zone far apart, so a test can drop the ball into either.
class Basketball : public SceneText {
protected:
    Basketball() {
        registerWorldTypes();
        registerSportsTypes();
        registry().typeOf<Probe>();
    }
    Journal journal;

    // The journal dies before the base class does, so the probe must not keep pointing at it.
    void TearDown() override {
        if (SceneObject* o = world.find("Journal"))
            if (auto* p = o->getComponent<Probe>()) p->journal = nullptr;
    }

    // playerFields is spliced in straight after "h: 3" inside the Player's braces, so it must
    // begin with a comma: ", gravity: 5" gives "h: 3, gravity: 5". extra follows the last object
    // and has to be indented as further items of the same list.
    void open(const std::string& extra = "", const std::string& playerFields = "") {
        load(R"(scene: Court
objects:
  - name: Journal
    components: [{type: Probe, fields: {label: heard}}]
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform}]
    children:
      - name: Timing
        components: [{type: RectTransform}, {type: Slider}]
  - {name: Hand, position: [0, 1.5, 0]}
  - {name: Short, position: [3, 1, 0]}
  - {name: Aim, position: [6, 3, 0]}
  - {name: Long, position: [9, 1, 0]}
  - name: Ball
    tag: Ball
    position: [0, 1.5, 0]
    components:
      - {type: SphereCollider, fields: {radius: 0.12}}
      - {type: Rigidbody}
      - {type: Ball, fields: {trailObject: Ball/Trail}}
    children:
      - {name: Trail}
  - name: Thrower
    components:
      - type: Player
        fields: {ball: Ball, sli: Canvas/Timing, ball1: Ball, target: Aim, target1: Short, target2: Long, ballposition: Hand, h: 3)" +
             playerFields + R"(}
)" + extra);
        get<Probe>("Journal")->journal = &journal;
        frames(1);
    }
    Player* thrower() { return get<Player>("Thrower"); }
    Rigidbody* ball() { return get<Rigidbody>("Ball"); }
    // Presses so that the slider, rising, stands at `value` as the next frame throws.
    void throwAt(float value) {
        thrower()->SliderStatus = false;
        // The slider gains 0.25 a second, and the coming frame moves it before the throw reads it.
        // Starting one frame's rise lower makes it land on the value asked for, which matters at
        // the edges of the bands.
        thrower()->slidervalue = value - kFrame * 0.25f;
        thrower()->isclick();
        frames(1);
    }
};

TEST_F(Basketball, TheHeldBallRidesTheHandWithoutFallingAndItsTrailHidden) {
    open();
    EXPECT_FALSE(ball()->useGravity());
    EXPECT_FALSE(at("Ball/Trail")->activeSelf());
    at("Hand")->transform().setPosition({1, 1.2f, 2});
    frames(3);
    // The ball was never moved itself, so only following the hand can have brought it here.
    EXPECT_LT(glm::length(at("Ball")->transform().position() - glm::vec3(1, 1.2f, 2)), 1e-4f);
    get<Ball>("Ball")->ActivateTrail();
    EXPECT_TRUE(at("Ball/Trail")->activeSelf());
}

TEST_F(Basketball, TheSliderSweepsUpAndDownForeverAboutFourSecondsAFullSweep) {
    open();
    Slider* s = get<Slider>("Canvas/Timing");
    seconds(1.0f);
    EXPECT_NEAR(s->value(), 0.25f, 0.02f);
    EXPECT_FALSE(thrower()->SliderStatus);
    seconds(3.0f);  // over the top near 3.96 s, then falling
    EXPECT_TRUE(thrower()->SliderStatus);
    // The slider turns at about 0.99, which is 3.96 s at 0.25 a second, and is a little way down
    // again at 4 s. SliderStatus is true while it falls.
    EXPECT_NEAR(s->value(), 0.975f, 0.01f);
    seconds(4.0f);
    EXPECT_FALSE(thrower()->SliderStatus);
    throwAt(0.2f);
    const float before = s->value();
    // The throw does not stop the sweep: half a second adds 0.5 * 0.25 = 0.125.
    seconds(0.5f);
    EXPECT_NEAR(s->value(), before + 0.125f, 0.02f);
}

TEST_F(Basketball, AThrowFliesTowardTheBandsAimPointUnderTheThrowersGravity) {
    struct Case {
        float slider;
        const char* aim;
    };
    for (const Case c :
         {Case{0.39f, "Short"}, Case{0.4f, "Aim"}, Case{0.555f, "Aim"}, Case{0.56f, "Long"}}) {
        SCOPED_TRACE(c.slider);
        open();
        const glm::vec3 hand = at("Ball")->transform().position();
        throwAt(c.slider);
        EXPECT_FALSE(thrower()->holdingBall);
        EXPECT_FALSE(thrower()->IsClick);
        EXPECT_TRUE(ball()->useGravity());
        // The scene sets no gravity on the thrower, so this is its default, now in force for the
        // whole physics world.
        EXPECT_EQ(PhysicsWorld::of(world)->gravity(), glm::vec3(0, -18, 0));
        const auto want = Player::solve(hand, at(c.aim)->transform().position(), -18, 3);
        ASSERT_TRUE(want);
        EXPECT_LT(glm::length(ball()->velocity() - want->initialVelocity), 1e-3f);
        // Every root goes before the next case loads the court again, or its paths could find old
        // objects. A root added to the scene in open belongs in this list too.
        for (const char* root :
             {"Journal", "Canvas", "Hand", "Short", "Aim", "Long", "Ball", "Thrower"})
            world.destroyImmediate(*at(root));
    }
}

TEST_F(Basketball, TheBallLandsOnTheAimPointAndASecondPressThrowsItAgain) {
    open();
    throwAt(0.47f);
    // The ball rises 3 in 0.577 s and falls 1.5 to the aim in 0.408 s, about 0.986 s together.
    // throwAt has already run one frame of that, so the wait below is one frame shorter.
    const float flight = Player::solve({0, 1.5f, 0}, {6, 3, 0}, -18, 3)->timeToTarget;
    // Stepped physics falls a little behind the curve; it still comes down through the hoop.
    seconds(flight - kFrame);
    EXPECT_LT(glm::length(at("Ball")->transform().position() - glm::vec3(6, 3, 0)), 0.35f);
    const glm::vec3 from = at("Ball")->transform().position();
    // Nothing has put the ball back in the hand, so this throw starts from wherever the ball is
    // now.
    throwAt(0.2f);
    const auto again = Player::solve(from, {3, 1, 0}, -18, 3);
    // Back toward the short aim point, from where the ball was (it moved a step meanwhile).
    EXPECT_LT(glm::length(ball()->velocity() - again->initialVelocity), 0.2f);
}

TEST_F(Basketball, AThrowTheArcCannotMakeIsRefusedAndTheBallStaysInTheHand) {
    open("", ", gravity: 5");
    throwAt(0.47f);
    EXPECT_TRUE(errorLogged("Ball"));
    EXPECT_TRUE(thrower()->holdingBall);
    // The press is used up although nothing flew; left standing, it would try the impossible throw
    // again on later frames.
    EXPECT_FALSE(thrower()->IsClick);
    EXPECT_FALSE(ball()->useGravity());
    EXPECT_EQ(ball()->velocity(), glm::vec3(0));
    EXPECT_EQ(PhysicsWorld::of(world)->gravity(), glm::vec3(0, -9.81f, 0));
    std::size_t errors = 0;
    for (const LogLine& l : log().lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1u);
    // The hand still holds it, and a sound throw goes next.
    thrower()->gravity = -18;
    throwAt(0.47f);
    EXPECT_FALSE(thrower()->holdingBall);
    EXPECT_GT(ball()->velocity().y, 0);
}

TEST_F(Basketball, TheThrowersGravityHoldsUntilTheThrowerGoesThenThePhysicsWorldsComesBack) {
    open();
    throwAt(0.47f);
    seconds(2);
    EXPECT_EQ(PhysicsWorld::of(world)->gravity(), glm::vec3(0, -18, 0));
    // This throw happens with -18 already in force. If it were remembered as the gravity to give
    // back, the world would keep -18 once the thrower is gone.
    throwAt(0.47f);
    world.destroyImmediate(*at("Thrower"));
    EXPECT_EQ(PhysicsWorld::of(world)->gravity(), glm::vec3(0, -9.81f, 0));
}

// Both volumes sit at a height of 20 and 60 apart, well clear of the throws, which peak at 4.5, so
// things enter them only when a test moves them there. The Stranger has no Ball tag and shows what
// the volumes do with other objects.
const char* const kVolumes = R"(
  - name: Hoop
    position: [0, 20, 30]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: BasketBall, fields: {ball: Ball, time: 1, before: [{target: Journal, component: Probe, op: Ping, arg: 1}], after: [{target: Journal, component: Probe, op: Ping, arg: 2}]}}
  - name: Miss
    position: [0, 20, -30]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: LoseBall, fields: {time: 0.5, timeLose: 1, before: [{target: Journal, component: Probe, op: Ping, arg: 3}], after: [{target: Journal, component: Probe, op: Ping, arg: 4}], lose: [{target: Journal, component: Probe, op: Ping, arg: 5}]}}
  - name: Stranger
    position: [0, 40, 0]
    components:
      - {type: BoxCollider, fields: {size: [0.2, 0.2, 0.2]}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
  - name: Timer
    components:
      - {type: GameController, fields: {player: Thrower, resetTimer: 1, after: [{target: Journal, component: Probe, op: Ping, arg: 6}]}}
)";

TEST_F(Basketball, TheHoopHoldsTheBallWhileTheScorePlaysThenLetsItFall) {
    open(kVolumes);
    // The throw frees the ball first; a held one would be carried back to the hand.
    throwAt(0.47f);
    moveTo("Stranger", {0, 20, 30});
    EXPECT_TRUE(journal.only("Ping").empty());
    moveTo("Ball", {0, 20, 30});
    EXPECT_TRUE(ball()->isKinematic());
    EXPECT_EQ(journal.only("Ping"), std::vector<std::string>{"heard.Ping(int 1)"});
    seconds(0.9f);
    EXPECT_EQ(journal.count("heard.Ping(int 2)"), 0u);
    seconds(0.2f);
    EXPECT_EQ(journal.count("heard.Ping(int 2)"), 1u);
    EXPECT_FALSE(ball()->isKinematic());
}

// A first miss runs only its own two lists, at once and after 0.5 s. The second also starts the
// loss, which comes timeLose = 1 s later, hence the checks at 0.9 and 1.1 s.
TEST_F(Basketball, TheSecondMissStartsTheLossAndAfterThatAnythingEnteringDoes) {
    open(kVolumes);
    throwAt(0.47f);
    auto enter = [&](const char* what) {
        moveTo(what, {0, 20, -30});
        // Moving out again makes the next visit a fresh entry.
        moveTo(what, {0, 60, 0});
    };
    enter("Ball");
    seconds(0.6f);
    EXPECT_EQ(journal.only("Ping(int 3)").size(), 1u);
    EXPECT_EQ(journal.only("Ping(int 4)").size(), 1u);
    seconds(1.0f);
    EXPECT_TRUE(journal.only("Ping(int 5)").empty());
    enter("Ball");
    seconds(0.9f);
    EXPECT_TRUE(journal.only("Ping(int 5)").empty());
    seconds(0.2f);
    EXPECT_EQ(journal.only("Ping(int 5)").size(), 1u);
    enter("Stranger");
    seconds(1.1f);
    EXPECT_EQ(journal.only("Ping(int 5)").size(), 2u);
    // The Stranger set off another loss but was not counted as a miss, so list 3 still stands at
    // two.
    EXPECT_EQ(journal.only("Ping(int 3)").size(), 2u);
}

TEST_F(Basketball, TheResetTimerRunsFromTheThrowAndThenFiresEveryFrame) {
    open(kVolumes);
    seconds(2);
    EXPECT_TRUE(journal.only("Ping(int 6)").empty());
    throwAt(0.47f);
    seconds(0.9f);
    EXPECT_TRUE(journal.only("Ping(int 6)").empty());
    seconds(0.2f);
    // How many frames fit between 1 s and 1.1 s depends on the frame length, so the count is taken
    // as found and only its growth, one a frame, is checked exactly.
    const std::size_t fired = journal.only("Ping(int 6)").size();
    EXPECT_GE(fired, 1u);
    frames(5);
    EXPECT_EQ(journal.only("Ping(int 6)").size(), fired + 5);
}

}  // namespace
}  // namespace sp::test
