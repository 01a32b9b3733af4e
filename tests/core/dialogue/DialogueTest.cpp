/*
 * Types sentences into a label and checks the text and the panel's "Open" flag as time passes.
 * Loading a sentence restarts the typing, and depending on the call it also opens the panel for
 * six seconds, opens it with no end, or leaves it alone. Typing follows scaled time, while the
 * tests wait in unscaled time so that they can also wait through a pause. The typing and the
 * panel's timer run independently, so most tests look at one of them while the other goes on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/dialogue/Dialogue.h"
#include "core/dialogue/DialogueManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace sp {
namespace {

// The strip: a panel whose animator has the bool "Open", and the label typed into.
class DialogueStrip : public ::testing::Test {
protected:
    World world;
    DialogueManager* manager = nullptr;
    Animator* panel = nullptr;
    Text* label = nullptr;

    // The animator's single state has no clip, since the tests read nothing from it but the "Open"
    // parameter. The label and the panel are assigned before the canvas is attached.
    DialogueStrip() {
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters.push_back({"Open", ParamType::Bool, 0});
        controller->layers.push_back({"Base", 1, 0, {{"Idle", nullptr, 1}}, {}});
        std::string error;
        EXPECT_TRUE(controller->finish(error)) << error;
        SceneObject* root = world.createDetached("Canvas");
        SceneObject* strip = world.createObject("DialoguePanel", root);
        panel = strip->addComponent<Animator>();
        panel->controller = controller;
        label = world.createObject("Text", strip)->addComponent<Text>();
        manager = world.createObject("DialogueManager", root)->addComponent<DialogueManager>();
        manager->Dialogue = label;
        manager->DialoguePanel = strip;
        world.attach(*root);
    }
    // Steps frames of `frame` seconds until `seconds` of real time have passed.
    void play(float seconds, float frame = 1.0f / 60) {
        // Unscaled time moves on at time scale 0, so the loop ends even in a pause. The 1e-6 keeps
        // rounding in the sum of frame times from adding one more frame.
        const double end = world.time().unscaledTime() + seconds - 1e-6;
        while (world.time().unscaledTime() < end) world.step(frame);
    }
    bool open() const { return panel->getBool("Open"); }
};

TEST_F(DialogueStrip, ASentenceTypesOneLetterEvery40MillisecondsAtAnyFrameRate) {
    const std::string line = "Welcome to Summer Park!!!";  // 25 letters
    ASSERT_EQ(line.size(), 25u);
    for (float frame : {1.0f / 60, 1.0f / 30, 0.02f, 0.1f}) {
        SCOPED_TRACE(frame);
        manager->LoadDialogue(line);
        // The first letter is due at time 0 and appears within the call; letter n, counted from 0,
        // is due at n * 0.04 s.
        EXPECT_EQ(label->text, "W");
        play(0.5f, frame);
        // Letters 0..12 are due by 0.48 s; a coarse frame may not have reached the last one.
        EXPECT_LE(label->text.size(), 13u);
        // The allowance is the number of letters that fit in one frame, rounded down: 0.1 / 0.04
        // gives 2, so at least 11 letters, while a frame of 1/60 s gives 0 and all 13 are
        // required.
        EXPECT_GE(label->text.size(), 13u - std::size_t(frame / 0.04f));
        EXPECT_EQ(line.rfind(label->text, 0), 0u) << "only ever a beginning of the sentence";
        // The last letter, number 24, is due at 0.96 s, so it is there after one second even with
        // frames of 0.1 s, which must type several letters at once.
        play(0.5f, frame);
        EXPECT_EQ(label->text, line) << "25 letters take one second";
    }
}

TEST_F(DialogueStrip, ASecondSentenceStopsTheFirstAndStartsFromEmpty) {
    manager->LoadDialogue("The first sentence is rather long");
    play(0.3f);
    // Makes sure the first sentence is well under way; if its typing survived the second call, its
    // letters would get mixed into "Second".
    ASSERT_GT(label->text.size(), 3u);
    manager->LoadDialogue("Second");
    EXPECT_EQ(label->text, "S");
    play(2);
    EXPECT_EQ(label->text, "Second");
}

TEST_F(DialogueStrip, TypingGoesOnAfterTextAnotherComponentSetAndEndsOnTheWholeSentence) {
    manager->LoadDialogue("abcdefghij");
    play(0.1f);  // a, b, c
    label->text = "Task: ";
    play(0.1f);
    EXPECT_EQ(label->text.rfind("Task: ", 0), 0u);
    EXPECT_GT(label->text.size(), 6u) << "the remaining letters are appended to it";
    // The last of ten letters is due at 0.36 s and 0.5 s have passed. The finished text has lost
    // "Task: ", so the end of typing sets the whole sentence instead of trusting what was
    // appended.
    play(0.3f);
    EXPECT_EQ(label->text, "abcdefghij");
}

TEST_F(DialogueStrip, TypingStopsWhileTheGameIsStopped) {
    manager->LoadDialogue("Paused mid sentence");
    play(0.2f);
    const std::string shown = label->text;
    world.time().setTimeScale(0);
    // Three real seconds are more than the 0.72 s this sentence needs, so typing on unscaled time
    // would have finished it here.
    play(3);
    EXPECT_EQ(label->text, shown);
    world.time().setTimeScale(1);
    play(1);
    EXPECT_EQ(label->text, "Paused mid sentence");
}

TEST_F(DialogueStrip, AFullLetterIsTypedAtATime) {
    const std::string line = "Caf\xC3\xA9 \xE2\x80\x94 ok";  // "Café — ok": 9 letters, 12 bytes
    manager->LoadDialogue(line);
    // Nine steps of 0.04 s cover the last letter, due at 0.32 s. Stepping byte by byte would take
    // 12 such intervals and leave the line unfinished.
    for (int i = 0; i < 9; ++i) {
        play(0.04f);
        const std::string& t = label->text;
        ASSERT_FALSE(t.empty());
        // In UTF-8 the first byte of a longer letter has both top bits set, while its following
        // bytes start with the bits 10, so a text ending in a first byte was cut inside a letter.
        EXPECT_NE(static_cast<unsigned char>(t.back()) & 0xC0, 0xC0)
            << "no letter cut after its lead byte";
        EXPECT_EQ(line.rfind(t, 0), 0u);
    }
    EXPECT_EQ(label->text, line);
}

TEST_F(DialogueStrip, TheTimedPanelClosesSixSecondsAfterTheLatestCall) {
    manager->LoadDialogue("First");
    EXPECT_TRUE(open());
    play(4);
    manager->LoadDialogue("Second");
    // The second call restarts the six seconds rather than adding to them: the panel is open at
    // 5.9 s and closed at 6.1 s after it.
    play(5.9f);
    EXPECT_TRUE(open()) << "9.9 s after the first call, 5.9 s after the second";
    play(0.2f);
    EXPECT_FALSE(open());

    manager->LoadDialogueMan("Third");
    play(3);
    // Showing the panel without a new line restarts the timer too; counted from "Third", it would
    // have closed 3 s after this call.
    manager->ShowDialoguePanel();
    play(5.9f);
    EXPECT_TRUE(open());
    play(0.2f);
    EXPECT_FALSE(open());
}

TEST_F(DialogueStrip, OpenEndedLinesStayUntilClosed) {
    manager->LoadDialogue("A timed line");
    play(2);
    manager->LoadDialoguetime("An open-ended line");
    // Runs to 12 s after the timed line, well past the 6 s at which its timer would have closed
    // the panel.
    play(10);
    EXPECT_TRUE(open()) << "the earlier line's timer must not close an open-ended one";
    EXPECT_EQ(label->text, "An open-ended line");
    manager->StopDialog();
    EXPECT_FALSE(open());

    manager->LoadDialogueforTimeLine("Typed, strip untouched");
    EXPECT_FALSE(open());
    play(2);
    EXPECT_EQ(label->text, "Typed, strip untouched");
}

TEST_F(DialogueStrip, ACutsceneLineOpensTheStripWhileItsObjectIsOn) {
    SceneObject* line = world.createDetached("Line");
    // Built detached and switched off, so attaching it opens nothing and the later setActive(true)
    // is what starts the line.
    line->setActive(false);
    line->addComponent<Dialogue>()->_Dialogue = "Hi, I'm your coach!";
    world.attach(*line);
    manager->LoadDialogue("Earlier");
    play(1);
    line->setActive(true);
    EXPECT_TRUE(open());
    // The timer of "Earlier" would run out 5 s into this wait, so the line must cancel it when it
    // takes over the strip.
    play(7);
    EXPECT_TRUE(open()) << "open with no end";
    EXPECT_EQ(label->text, "Hi, I'm your coach!");
    line->setActive(false);
    EXPECT_FALSE(open());
}

}  // namespace
}  // namespace sp
