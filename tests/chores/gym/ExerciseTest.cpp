/*
 * Runs a coach's five exercises on one button and slider, checking the animation, the timing
 * between exercises and the two event lists. The first three fills each lead to the next exercise
 * by themselves after 1.5 s. The fourth ends in SimpleExercise and waits for nextTask(), which
 * offers the fifth; that one ends in MachineExercise and can be offered again.
 */
#include "chores/gym/Exercise.h"

#include <vector>

#include "tests/chores/ChoreFixture.h"

namespace sp::test {
namespace {

// AnimationBool and ExerciseName are matched by index. Both lists ping the same probe, so the
// arguments 3 and 4 are what tells them apart in the journal.
const char* const kGym = R"(
  - name: Coach
    components:
      - type: Exercise
        fields:
          AnimationBool: [Squat, PushUp, JumpingJack, Curl, Lunge]
          ExerciseName: ["Squats!", "Push-ups!", "Jumping jacks!", "Curls!", "Lunges!"]
          ActionBtn: {object: Canvas/ChoreButton, type: Button}
          ExerciseSlider: {object: Canvas/ChoreSlider, type: Slider}
          SimpleExercise: [{target: Journal, component: Probe, op: Ping, arg: 3}]
          MachineExercise: [{target: Journal, component: Probe, op: Ping, arg: 4}]
)";

class Gym : public ChoreFixture {
protected:
    Gym() { open(kGym); }
    Exercise& coach() { return *get<Exercise>("Coach"); }
    // Holds the button through one exercise (0.125 a second: 8 s).
    void exercise() {
        coach().ExercisesBtnDown();
        seconds(8.1f);
    }
};

TEST_F(Gym, EachExerciseAnimatesItsOwnBoolWhileHeld) {
    seconds(2.1f);
    const char* bools[] = {"Squat", "PushUp", "JumpingJack"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        coach().ExercisesBtnDown();
        EXPECT_TRUE(playerBool(bools[i]));
        seconds(4);
        coach().ExercisesBtnUp();
        EXPECT_FALSE(playerBool(bools[i]));
        EXPECT_NEAR(slider(), 0.5f, 0.003f);
        coach().ExercisesBtnDown();
        // The first hold left the slider at 4 x 0.125 = 0.5, so 4 s more fill it. The button is
        // never released here: the bool has to drop because of the fill.
        seconds(4.1f);
        EXPECT_FALSE(playerBool(bools[i])) << "a full slider lets go of the exercise";
        seconds(1.5f);
    }
}

TEST_F(Gym, TheFirstThreeChainByThemselvesAndTheLastTwoEndInTheirLists) {
    seconds(2.1f);
    ASSERT_TRUE(controlsShown());
    seconds(0.5f);
    EXPECT_EQ(strip(), "Squats!");
    const char* names[] = {"Push-ups!", "Jumping jacks!", "Curls!"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        exercise();
        EXPECT_EQ(coach().taskIndex, i + 1);
        EXPECT_TRUE(shown("Canvas/Fade"));
        EXPECT_TRUE(controlsHidden());
        // exercise() returns about 0.1 s after the fill, so this looks at about 1.4 s, just before
        // the next offer, and the following step at about 1.6 s, just after it.
        seconds(1.3f);
        EXPECT_TRUE(controlsHidden());
        seconds(0.2f);  // 1.5 s after the fill the next one is offered and named
        EXPECT_TRUE(controlsShown());
        seconds(0.7f);
        EXPECT_EQ(strip(), names[i]);
    }
    EXPECT_TRUE(journal.only("Ping").empty());

    exercise();  // the fourth: its list a second later, and the button stays away
    EXPECT_EQ(coach().taskIndex, 4);
    // With the 0.1 s left over from exercise() this is about 0.9 s after the fill, still short of
    // the list's one second; 0.3 s more passes it.
    seconds(0.8f);
    EXPECT_TRUE(journal.only("Ping").empty());
    seconds(0.3f);
    EXPECT_EQ(journal.only("Ping"), std::vector<std::string>{"heard.Ping(int 3)"});
    seconds(5);
    EXPECT_TRUE(controlsHidden());
    EXPECT_EQ(heard("Ping"), 1u);

    coach().nextTask();  // the scene offers the machine
    ASSERT_TRUE(controlsShown());
    seconds(0.5f);
    EXPECT_EQ(strip(), "Lunges!");
    coach().ExercisesBtnDown();
    EXPECT_TRUE(playerBool("Lunge"));
    // 8 s to fill and 1 s until the list, with 0.2 s to spare.
    seconds(9.2f);
    EXPECT_EQ(journal.only("Ping"),
              (std::vector<std::string>{"heard.Ping(int 3)", "heard.Ping(int 4)"}));
    EXPECT_EQ(coach().taskIndex, 4);
    // Offered again, the machine ends in its list again.
    coach().nextTask();
    exercise();
    seconds(1.1f);
    EXPECT_EQ(heard("Ping(int 4)"), 2u);
}

}  // namespace
}  // namespace sp::test
