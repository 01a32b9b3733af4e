/*
 * Plays a 20 s cutscene through a Director and checks which objects switch, which events arrive
 * and in what order. The fixture puts probes on the family, the car and the manager; they write to
 * a shared journal, and edges() reduces it to enables, disables and pings. Tests move time either
 * with world frames or with setTime, and both routes must deliver the same forward edges. Going
 * backward only restores states.
 */
#include "platform/anim/Director.h"

#include "tests/platform/anim/AnimFixture.h"

namespace sp::test {
namespace {

// Family is on for the first 5 s; the car for 5..10 and 12..20, driven along x from 5 s to
// 15 s; the manager is called at 3, 11 and 19.95 s.
std::shared_ptr<Timeline> cutscene() {
    // Each call builds a new timeline, so a test can alter tracks or wrap without touching the one
    // the fixture gave the director.
    auto t = std::make_shared<Timeline>();
    t->name = "intro";
    t->setDuration(20);
    TimelineTrack family;
    family.kind = TimelineTrackKind::Activation;
    family.target = "Cutscenes/Family";
    family.ranges = {{0, 5}};
    TimelineTrack car;
    car.kind = TimelineTrackKind::Activation;
    car.target = "Cutscenes/Car";
    car.ranges = {{5, 10}, {12, 20}};
    TimelineTrack drive;
    drive.kind = TimelineTrackKind::Animation;
    drive.target = "Cutscenes/Car";
    auto ramp = std::make_shared<AnimationClip>();
    ramp->addCurve("", ClipProperty::Position, 0, Curve::linear(0, 0, 10, 10));
    // The ramp's own time starts at 0 when the clip starts at 5 s, so x is the timeline time minus
    // 5: 3 at 8 s, and 10 at the clip's end.
    drive.clips = {{5, 15, ramp, 1, 0}};
    TimelineTrack events;
    events.kind = TimelineTrackKind::Events;
    events.markers = {{3, "Manager", "", "Ping", {}},
                      {11, "Manager", "", "Ping", Arg::ofInt(11)},
                      {19.95f, "Manager", "Probe", "Ping", Arg::ofInt(19)}};
    // Tests reach tracks by index: 0 is the family, 1 the car, 2 the drive, 3 the events. Keep
    // this order when adding tracks.
    t->tracks = {family, car, drive, events};
    std::string error;
    EXPECT_TRUE(t->finish(error)) << error;
    return t;
}

// Starts each test with the family off and the car on, the reverse of what the timeline wants at 0
// s, so that play() has a visible edge to make on both.
class DirectorTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // The trees are built detached and attached when complete, so the probes, the family's
        // inactive state and the director's timeline are in place before the world sees them.
        SceneObject* cut = world.createDetached("Cutscenes");
        family = world.createObject("Family", cut);
        car = world.createObject("Car", cut);
        family->setActive(false);
        addProbe(*family, journal, "family");
        addProbe(*car, journal, "car");
        world.attach(*cut);
        SceneObject* mgr = world.createDetached("Manager");
        addProbe(*mgr, journal, "mgr");
        director = mgr->addComponent<Director>();
        director->timeline = cutscene();
        world.attach(*mgr);
        // Drops whatever the setup itself wrote, so a test's journal starts with its own actions.
        journal.lines.clear();
    }
    // The journal without the every-frame hooks.
    std::vector<std::string> edges() const {
        std::vector<std::string> out;
        for (const auto& l : journal.lines)
            if (l.find(".enable") != std::string::npos || l.find(".disable") != std::string::npos ||
                l.find("Ping") != std::string::npos)
                out.push_back(l);
        return out;
    }

    SceneObject* family = nullptr;
    SceneObject* car = nullptr;
    Director* director = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(DirectorTest, PlayPutsObjectsAsTheTimelineHasThemAtZero) {
    director->play();
    EXPECT_TRUE(director->isPlaying());
    EXPECT_FLOAT_EQ(float(director->duration()), 20);
    EXPECT_EQ(edges(), (Lines{"family.enable", "car.disable"}));
    world.stepFrames(10, 0.1f);
    EXPECT_NEAR(director->time(), 1.0, 1e-4);
}

TEST_F(DirectorTest, ForwardJumpDeliversEverySkippedEdgeAndEventOnceInOrder) {
    director->play();
    world.stepFrames(10, 0.1f);
    journal.lines.clear();
    // Jumps from 1 s to 19.9 s, which passes everything except the 19.95 s event and the end. At 5
    // s two edges share a time, and the family goes off before the car comes on.
    director->setTime(director->duration() - 0.1);
    EXPECT_NEAR(director->time(), 19.9, 1e-6);
    EXPECT_EQ(edges(), (Lines{"mgr.Ping()", "family.disable", "car.enable", "car.disable",
                              "mgr.Ping(int 11)", "car.enable"}));
    EXPECT_TRUE(car->activeSelf());
    EXPECT_NEAR(car->transform().localPosition().x, 10, 1e-4f)
        << "a clip jumped past ends on its last pose";

    // The last tenth of a second plays normally and ends the cutscene properly.
    journal.lines.clear();
    // Two frames of 0.05 s cover the last tenth; the third leaves room for rounding. Reaching the
    // end also resets the time to 0.
    world.stepFrames(3, 0.05f);
    EXPECT_EQ(edges(), (Lines{"mgr.Ping(int 19)", "car.disable"}));
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(director->time(), 0);
    world.stepFrames(3, 0.05f);
    EXPECT_EQ(edges().size(), 2u) << "nothing fires twice";
}

TEST_F(DirectorTest, FramesDeliverTheSameAsOneJump) {
    director->play();
    journal.lines.clear();
    // 21 s of frames for a 20 s timeline, so the end is surely passed. The journal was cleared
    // after play(), which is why the edges at 0 s are absent below.
    world.stepFrames(210, 0.1f);
    EXPECT_EQ(edges(),
              (Lines{"mgr.Ping()", "family.disable", "car.enable", "car.disable",
                     "mgr.Ping(int 11)", "car.enable", "mgr.Ping(int 19)", "car.disable"}));
    EXPECT_FALSE(director->isPlaying());
}

TEST_F(DirectorTest, BackwardJumpOnlyRestoresStates) {
    director->play();
    // At 11.5 s the family is off and the car is in its gap between 10 and 12 s. Back at 2 s the
    // car is still off, so the family's enable is the only change.
    director->setTime(11.5);
    journal.lines.clear();
    director->setTime(2);
    EXPECT_EQ(edges(), (Lines{"family.enable"}));
    EXPECT_TRUE(family->activeSelf());
    EXPECT_FALSE(car->activeSelf());
    director->setTime(4);
    EXPECT_EQ(journal.count("mgr.Ping()"), 1u) << "going forward again passes 3 s again";
}

TEST_F(DirectorTest, StopAppliesPostPlaybackStates) {
    auto t = cutscene();
    // The family was inactive before play, so Revert must switch it off although it is on at 0 s.
    // The car is off at 0 s, so Active must switch it on.
    t->tracks[0].postPlayback = PostPlayback::Revert;
    t->tracks[1].postPlayback = PostPlayback::Active;
    director->play(t);
    director->stop();
    EXPECT_FALSE(family->activeSelf()) << "reverted to how it was before play";
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FALSE(director->isPlaying());
}

TEST_F(DirectorTest, HoldStaysAtTheEndAndLoopStartsAgain) {
    auto hold = cutscene();
    hold->wrap = TimelineWrap::Hold;
    director->play(hold);
    // Five seconds beyond the end: the time stays at 20, the director still counts as playing and
    // the last event is not repeated.
    world.stepFrames(25, 1.0f);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_FLOAT_EQ(float(director->time()), 20);
    EXPECT_EQ(journal.count("mgr.Ping(int 19)"), 1u);

    auto loop = cutscene();
    loop->wrap = TimelineWrap::Loop;
    director->play(loop);
    journal.lines.clear();
    world.stepFrames(45, 1.0f);  // two full passes and 5 s of a third
    EXPECT_TRUE(director->isPlaying());
    // 45 s is 2 * 20 + 5, so the event at 3 s is met in three passes and the one at 11 s in two.
    EXPECT_NEAR(director->time(), 5, 1e-3);
    EXPECT_EQ(journal.count("mgr.Ping(int 11)"), 2u);
    EXPECT_EQ(journal.count("mgr.Ping()"), 3u);
}

TEST_F(DirectorTest, PlaysOnScaledTimeAndPauses) {
    director->play();
    world.time().setTimeScale(0.5f);
    world.stepFrames(10, 0.1f);
    // Ten frames of 0.1 s at half scale advance 0.5 s. After the pause, play() goes on from there,
    // so the same frames again end at 1.0 and not 0.5.
    EXPECT_NEAR(director->time(), 0.5, 1e-4);
    director->pause();
    world.stepFrames(10, 0.1f);
    EXPECT_NEAR(director->time(), 0.5, 1e-4);
    director->play();  // resumes
    world.stepFrames(10, 0.1f);
    EXPECT_NEAR(director->time(), 1.0, 1e-4);
}

TEST_F(DirectorTest, EventThatStopsTheDirectorEndsTheDelivery) {
    auto t = cutscene();
    // The first marker now calls Stop on the director itself, in the middle of the jump to 19 s.
    // Delivery must notice this and drop the event at 11 s.
    t->tracks[3].markers[0] = {3, "Manager", "Director", "Stop", {}};
    director->play(t);
    journal.lines.clear();
    director->setTime(19);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(journal.count("mgr.Ping(int 11)"), 0u);
    EXPECT_FALSE(family->activeSelf()) << "stopping applied the post-playback state";
}

TEST_F(DirectorTest, MissingTargetsAreReportedAndTheRestPlays) {
    auto t = cutscene();
    t->tracks[0].target = "Cutscenes/Nobody";
    t->tracks[3].markers[0].target = "Ghost";
    director->play(t);
    EXPECT_TRUE(logged("names no object at 'Cutscenes/Nobody'"));
    // Six seconds take play past the marker at 3 s, whose target is missing, and the car's start
    // at 5 s, which must still happen.
    world.stepFrames(60, 0.1f);
    EXPECT_TRUE(logged("no object 'Ghost'"));
    EXPECT_TRUE(car->activeSelf());
}

TEST_F(DirectorTest, PlayingAnotherTimelineEndsTheFirst) {
    director->play();
    world.stepFrames(10, 0.1f);
    // This timeline has no tracks, so the family can only be switched off by the ending of the
    // first one, which had it on at 1 s.
    auto other = std::make_shared<Timeline>();
    other->name = "other";
    other->setDuration(1);
    director->play(other);
    EXPECT_FALSE(family->activeSelf()) << "the first timeline's objects were switched off";
    EXPECT_FLOAT_EQ(float(director->duration()), 1);
}

}  // namespace
}  // namespace sp::test
