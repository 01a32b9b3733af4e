/*
 * Checks the darts controller at two levels. The score tests set the radii on a bare controller
 * and pass points straight to decodeScore, so they need no world or scene. The fixture tests load
 * a small scene and play it through buttonPress, stepping frames so that the camera glides can
 * finish. A throw takes three presses that lead from the overview to aiming, then to the close
 * view of the dart, and back. The scene's win and lose lists call a Probe, whose journal then
 * shows how the round ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animation.h"
#include "sports/SportsTypes.h"
#include "sports/darts/DartgameController.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

using D = DartgameController;

// The radii grow from the bull outwards, and the expected points below depend on them. A radius of
// 0.07 lies between 0.05 and 0.1 and scores 25, while 0.3 lies between the bulls and the treble
// ring and scores a single.
D::ScoringValue board() {
    D::ScoringValue s;
    s.BE2xRadius = 0.05f;
    s.BE1xRadius = 0.1f;
    s.min3X = 0.5f;
    s.max3X = 0.6f;
    s.min2X = 0.9f;
    s.max2X = 1.0f;
    return s;
}

// A point at `radius` from the centre, `degrees` clockwise from straight up.
glm::vec3 polar(float radius, float degrees) {
    // Sine goes to x and cosine to y, so 0 degrees is straight up and the angle grows towards +x.
    // For example, polar(0.55, 9) gives about (0.086, 0.543).
    const float r = glm::radians(degrees);
    return {std::sin(r) * radius, std::cos(r) * radius, 0};
}

TEST(DartsScore, BullsRingsSectorsAndMisses) {
    D game;
    game.scoringValue = board();
    struct Case {
        glm::vec3 at;
        int points;
        const char* what;
    };
    // Sectors are 18 degrees wide and the first starts at straight up instead of being centred on
    // it. The point (0.3, 0) is at 90 degrees, and 90 / 18 = 5 picks the sixth sector, worth 6. At
    // 200 degrees the index is 11, which is 19, and the treble ring makes it 57.
    const Case cases[] = {
        {{0, 0, 0}, 50, "the bull's eye"},
        {{0.07f, 0, 0}, 25, "the outer bull"},
        {polar(0.55f, 9), 60, "treble twenty"},
        {polar(0.95f, 9), 40, "double twenty"},
        {polar(0.3f, 9), 20, "single twenty"},
        {{0, 1.0f, 0}, 20, "exactly at the scoring edge: a single"},
        {{0, 1.01f, 0}, 0, "off the board"},
        {{0, 0.5f, 0}, 20, "on the treble's inner edge: a single"},
        {{0.3f, 0, 0}, 6, "on the 13|6 boundary: the later sector"},
        {{0, -0.3f, 0}, 3, "on the 17|3 boundary: the later sector"},
        {{-0.05f, 0.3f, 0}, 5, "just left of straight up"},
        {polar(0.55f, 200), 57, "treble nineteen"},
        {{0, 0.55f, 4}, 60, "the distance off the board's face does not count"},
    };
    for (const Case& c : cases) EXPECT_EQ(game.decodeScore(c.at).Points(), c.points) << c.what;
}

TEST(DartsScore, EverySectorOfTheBoardOnce) {
    D game;
    game.scoringValue = board();
    const int order[] = {20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5};
    // Adding 9 degrees aims at the middle of each sector, so rounding in the sine and cosine
    // cannot tip a point over a boundary. The last point is at 351 degrees.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(game.decodeScore(polar(0.3f, 18.0f * i + 9)).Points(), order[i]) << i;
}

// The rig with its camera 20 m in front of a board at the origin, the crosshair in the middle
// of the screen. Aiming does not circle (speed 0): it points `MainMotionDistance` straight up
// from the centre.
class Darts : public SceneText {
protected:
    // The scene text names its components by type, so these types must be registered before open()
    // loads it. The base fixture has already registered the platform and core types.
    Darts() {
        registerWorldTypes();
        registerSportsTypes();
        registry().typeOf<Probe>();
    }
    Journal journal;

    // The journal belongs to this class and the world to its base, so the journal is destroyed
    // first. Clearing the pointer makes Probe::log do nothing if hooks still run while the world
    // goes down.
    void TearDown() override {
        if (SceneObject* o = world.find("Journal"))
            if (auto* p = o->getComponent<Probe>()) p->journal = nullptr;
    }

    // aimUp becomes the height of the aim above the centre. 0.55 is a treble twenty. 3.0 is beyond
    // the scoring radius but still meets the collider, which is 6 high, so the dart counts as
    // thrown and scores 0.
    void open(float aimUp) {
        load(R"(scene: Darts
objects:
  - name: Journal
    components: [{type: Probe, fields: {label: heard}}]
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform, fields: {anchorMin: [0, 0], anchorMax: [1, 1]}}]
    children:
      - name: Crosshair
        components: [{type: RectTransform, fields: {sizeDelta: [80, 80]}}]
  - name: Board
    components: [{type: BoxCollider, fields: {size: [6, 6, 0.1]}}]
  - name: DartTemplate
    active: false
    children:
      - name: Model
        components: [{type: Animation, fields: {clips: [dart/Throw, dart/Drop], playAutomatically: false}}]
  - name: Rig
    tag: MainCamera
    position: [0, 0, -20]
    components:
      - {type: Camera, fields: {fieldOfView: 8}}
      - type: DartgameController
        fields:
          MainMotionSpeed: 0
          MainMotionDistance: )" +
             std::to_string(aimUp) + R"(
          crosshair: Canvas/Crosshair
          dartPre: DartTemplate
          dartOffset: [0, 0.2, -1]
          transitionTime: 0.5
          scoringValue.BE2xRadius: 0.05
          scoringValue.BE1xRadius: 0.1
          scoringValue.min3X: 0.5
          scoringValue.max3X: 0.6
          scoringValue.min2X: 0.9
          scoringValue.max2X: 1.0
          win: [{target: Journal, component: Probe, op: Ping, arg: 1}]
          lose: [{target: Journal, component: Probe, op: Ping, arg: 0}]
)");
        // The journal pointer is not a described field, so the scene cannot set it. Hooks that run
        // before this line are not recorded.
        get<Probe>("Journal")->journal = &journal;
        frames(1);
    }
    D* game() { return get<D>("Rig"); }
    void press() {
        game()->buttonPress();
        frames(1);
    }
    // 0.6 s is 30 frames, which outlasts the 25 frames of the 0.5 s transitionTime.
    void settle() { seconds(0.6f); }
    void roundEndingOn(int total, const char* heard);
    // One throw from the overview: aim, throw, back out of the close view.
    void throwOnce() {
        // Each press is followed by a settle because a press made during a glide is dropped, which
        // would put the rest of the sequence out of step.
        press();
        settle();
        press();
        settle();
        press();
        settle();
    }
};

TEST_F(Darts, APressWhileAimingSticksADartWhereTheCrosshairPoints) {
    open(0.55f);
    EXPECT_EQ(game()->mode, D::Mode::Main);
    press();  // accepted at once in the overview
    EXPECT_EQ(game()->mode, D::Mode::MainMotion);
    // Ten frames is well short of the 0.5 s glide, so the next press lands in the middle of it.
    seconds(0.2f);
    EXPECT_GT(game()->progress, 0);
    press();  // dropped: still gliding
    EXPECT_EQ(game()->mode, D::Mode::MainMotion);
    EXPECT_TRUE(game()->darts.empty());
    // The early press leaves no flag set, and the count of exactly one dart further down also
    // rules out a delayed throw.
    EXPECT_FALSE(game()->ButtonPosh);
    settle();
    EXPECT_EQ(game()->progress, 0);
    EXPECT_LT(glm::length(at("Rig")->transform().position() - glm::vec3(0, 0.55f, -20)), 1e-3f);
    press();
    EXPECT_EQ(game()->mode, D::Mode::Dart);
    ASSERT_EQ(game()->darts.size(), 1u);
    SceneObject* dart = game()->currentDart.get();
    ASSERT_TRUE(dart);
    EXPECT_TRUE(dart->activeSelf());
    // The board is 0.1 thick, so its front face is at z = -0.05. The dart's origin stands another
    // 0.35 towards the camera, at z = -0.4.
    EXPECT_LT(glm::length(dart->transform().position() - glm::vec3(0, 0.55f, -0.05f - 0.35f)),
              1e-3f);
    EXPECT_TRUE(dart->getComponentInChildren<Animation>()->isPlaying("Throw"));
    // The score and the throw number change in the frame of the throw, before the camera has
    // reached the dart.
    EXPECT_EQ(game()->P1Score, 60);
    EXPECT_EQ(game()->throwNumber, D::ThrowNumber::t2);
    settle();
    // The close view follows the dart.
    EXPECT_LT(glm::length(at("Rig")->transform().position() -
                          (dart->transform().position() + glm::vec3(0, 0.2f, -1))),
              1e-3f);
    press();
    EXPECT_EQ(game()->mode, D::Mode::Main);
    EXPECT_EQ(game()->darts.size(), 1u);  // darts stay in the board until the round ends
}

// Off the board every dart scores 0, so the round ends on the total it started with.
void Darts::roundEndingOn(int total, const char* heard) {
    open(3.0f);
    game()->P1Score = total;
    for (int i = 0; i < 5; ++i) throwOnce();
    EXPECT_EQ(game()->throwNumber, D::ThrowNumber::t6);
    EXPECT_TRUE(journal.only("Ping").empty());
    // The sixth throw is written out instead of using throwOnce, because the verdict must be heard
    // on the throwing press itself, before the close view is left.
    press();
    settle();
    press();
    EXPECT_EQ(journal.only("Ping"), std::vector<std::string>{heard});
    EXPECT_EQ(game()->throwNumber, D::ThrowNumber::t1);
    EXPECT_TRUE(game()->P1Turn);
    // The end of a round resets the throw number but keeps the score.
    EXPECT_EQ(game()->P1Score, total);
    EXPECT_EQ(game()->P2Score, 0);
    std::size_t wins = 0;
    for (const LogLine& l : log().lines()) wins += l.text == "You win";
    EXPECT_EQ(wins, total >= 60 ? 1u : 0u);
}

// Together with the next test this pins the threshold: 60 is enough to win and 59 is not.
TEST_F(Darts, TheSixthThrowWinsAtSixty) { roundEndingOn(60, "heard.Ping(int 1)"); }
TEST_F(Darts, TheSixthThrowLosesAtFiftyNine) { roundEndingOn(59, "heard.Ping(int 0)"); }

TEST_F(Darts, TheRoundsDartsDropOnlyAsTheLastCloseViewIsLeft) {
    open(0.55f);
    for (int i = 0; i < 5; ++i) throwOnce();
    press();
    settle();
    press();  // the sixth dart
    settle();
    // The controller empties its own list when the darts drop, so the objects are remembered here.
    // These are plain pointers, so they are used only until the drop begins; after that the test
    // counts Animation components instead.
    std::vector<SceneObject*> stuck;
    for (const Ref<SceneObject>& d : game()->darts) stuck.push_back(d.get());
    ASSERT_EQ(stuck.size(), 6u);
    // Waiting alone must not release the darts, however long the close view lasts.
    seconds(3);
    for (SceneObject* d : stuck) EXPECT_TRUE(d->activeSelf());
    press();
    EXPECT_TRUE(game()->darts.empty());
    EXPECT_TRUE(stuck[0]->getComponentInChildren<Animation>()->isPlaying("Drop"));
    // The dropped darts stay for about a second: all six are still counted at 0.9 s and none at
    // 1.1 s. The inactive DartTemplate has an Animation too, but it is not part of the count.
    seconds(0.9f);
    EXPECT_EQ(world.findComponents<Animation>().size(), 6u);
    seconds(0.2f);
    EXPECT_EQ(world.findComponents<Animation>().size(), 0u);
    EXPECT_EQ(game()->P1Score, 360);
}

TEST_F(Darts, APressWithNothingUnderTheCrosshairIsNotAThrow) {
    open(0.55f);
    // Aiming works without a board, so the first press still changes the mode. The second finds
    // nothing to hit and must use up the press without advancing the round.
    world.destroyImmediate(*at("Board"));
    press();
    settle();
    press();
    EXPECT_EQ(game()->mode, D::Mode::MainMotion);
    EXPECT_TRUE(game()->darts.empty());
    EXPECT_EQ(game()->throwNumber, D::ThrowNumber::t1);
    EXPECT_FALSE(game()->ButtonPosh);
}

}  // namespace
}  // namespace sp::test
