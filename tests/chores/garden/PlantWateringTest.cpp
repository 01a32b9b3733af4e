/*
 * Plays the plant-watering chore through three plants in a small text scene and checks what shows
 * after each one. A single button and slider serve all three: holding fills the slider, and a full
 * slider hides the controls until the next plant is offered through nextTask() or nexttaskWait().
 * Plants 0 and 1 each leave a trigger, a trail and a line leading onward, while plant 2 calls the
 * PlantEvent list instead.
 */
#include "chores/garden/PlantWatering.h"

#include "platform/render/ParticleSystem.h"
#include "tests/chores/ChoreFixture.h"

namespace sp::test {
namespace {

// Three cameras stand against two triggers, two trails and two lines: entry i of the shorter lists
// belongs to the way from plant i to plant i + 1, so the last plant has none.
const char* const kGarden = R"(
  - name: Garden
    children:
      - {name: Trigger1, active: false}
      - {name: Trigger2, active: false}
      - {name: Trail1, active: false}
      - {name: Trail2, active: false}
      - {name: Camera1}
      - {name: Camera2, active: false}
      - {name: Camera3, active: false}
      - name: Spray
        active: false
        components: [{type: ParticleSystem, fields: {playOnAwake: false}}]
  - name: Can
    components:
      - type: PlantWatering
        fields:
          Animation: Watering
          Dialogue: ["To the middle plant!", "Now the last one!"]
          ActionBtn: {object: Canvas/ChoreButton, type: Button}
          Slider: {object: Canvas/ChoreSlider, type: Slider}
          PlantEvent: [{target: Journal, component: Probe, op: Ping}]
          Triggers: [Garden/Trigger1, Garden/Trigger2]
          Trails: [Garden/Trail1, Garden/Trail2]
          Cameras: [Garden/Camera1, Garden/Camera2, Garden/Camera3]
          WaterParticle: {object: Garden/Spray, type: ParticleSystem}
)";

class Plants : public ChoreFixture {
protected:
    Plants() {
        open(kGarden);
        seconds(2.1f);
    }
    PlantWatering& can() { return *get<PlantWatering>("Can"); }
    // Both halves count: the object starts inactive and playOnAwake is false, so switching it on
    // does not by itself mean water.
    bool spraying() {
        return shown("Garden/Spray") && get<ParticleSystem>("Garden/Spray")->isPlaying();
    }
    // Holds the water button until this plant's slider fills (0.15 a second: 6.7 s).
    void water() {
        // No release follows, so the fill itself has to stop the spray and the animation.
        can().PlantBtnDown();
        seconds(6.8f);
    }
};

TEST_F(Plants, HoldingSpraysAndFillsAndReleasingHalfwayKeepsTheSlider) {
    ASSERT_TRUE(controlsShown());
    can().PlantBtnDown();
    EXPECT_TRUE(spraying());
    EXPECT_TRUE(playerBool("Watering"));
    // 3 s at 0.15 a second gives 0.45; the two released seconds add nothing, and one more held
    // second makes 0.60.
    seconds(3);
    can().PlantBtnUp();
    EXPECT_FALSE(spraying());
    EXPECT_FALSE(playerBool("Watering"));
    EXPECT_NEAR(slider(), 0.45f, 0.004f);
    seconds(2);
    EXPECT_NEAR(slider(), 0.45f, 0.004f);
    can().PlantBtnDown();
    seconds(1);
    EXPECT_NEAR(slider(), 0.60f, 0.004f);
}

TEST_F(Plants, ThePlantsComeInOrderEachShowingTheWayToTheNext) {
    water();
    // Plant 0 done: the way to plant 1 and its line, the player's camera back; nothing more.
    EXPECT_EQ(can().taskIndex, 1);
    EXPECT_TRUE(shown("Garden/Trigger1"));
    EXPECT_TRUE(shown("Garden/Trail1"));
    EXPECT_FALSE(shown("Garden/Trigger2"));
    EXPECT_FALSE(shown("Garden/Trail2"));
    EXPECT_FALSE(shown("Garden/Camera1"));
    EXPECT_FALSE(spraying());
    EXPECT_FALSE(playerBool("Watering"));
    EXPECT_TRUE(shown("Canvas/Fade"));
    EXPECT_TRUE(controlsHidden());
    seconds(3);
    EXPECT_EQ(strip(), "To the middle plant!");
    EXPECT_TRUE(controlsHidden()) << "the next plant waits for the scene to offer it";
    EXPECT_EQ(can().SliderValue, 0);

    // The scene offers plant 1 when the player reaches it.
    at("Garden/Camera2")->setActive(true);
    can().nextTask();
    ASSERT_TRUE(controlsShown());
    water();
    EXPECT_EQ(can().taskIndex, 2);
    EXPECT_TRUE(shown("Garden/Trigger2"));
    EXPECT_TRUE(shown("Garden/Trail2"));
    EXPECT_FALSE(shown("Garden/Camera2"));
    seconds(3);
    EXPECT_EQ(strip(), "Now the last one!");
    EXPECT_EQ(heard("Ping"), 0u);

    // The last plant completes the chore once, with no line of its own.
    at("Garden/Camera3")->setActive(true);
    can().nexttaskWait(0.5f);
    // Outlasts the 0.5 s wait just asked for; nextTask() above offered its plant at once.
    seconds(0.6f);
    ASSERT_TRUE(controlsShown());
    water();
    EXPECT_EQ(heard("Ping"), 1u);
    // The index stays on the last plant instead of moving to 3, past the end of Cameras.
    EXPECT_EQ(can().taskIndex, 2);
    EXPECT_FALSE(shown("Garden/Camera3"));
    EXPECT_FALSE(shown("Garden/Spray"));
    EXPECT_TRUE(controlsHidden());
    seconds(3);
    EXPECT_EQ(strip(), "Now the last one!");
    seconds(10);
    EXPECT_EQ(heard("Ping"), 1u);
}

}  // namespace
}  // namespace sp::test
