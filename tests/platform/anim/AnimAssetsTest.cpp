/*
 * Checks how clips, controllers, timelines and curves get from YAML text to usable objects. The
 * parse functions are called directly where content and messages matter; loading by name runs on
 * files written into a temporary folder that the fixture makes the content root and later deletes.
 * The asset cache is shared by the whole process, so it is cleared before and after each test, or
 * a name such as "door" could bring back an object from an earlier test. The closing test goes one
 * step further and lets a scene text set the fields of the animation components.
 */
#include "platform/anim/AnimAssets.h"

#include <unistd.h>

#include <fstream>

#include "platform/anim/Animator.h"
#include "platform/anim/Curve.h"
#include "platform/anim/Timeline.h"
#include "platform/character/CharacterTypes.h"
#include "platform/core/Assets.h"
#include "tests/platform/anim/AnimFixture.h"

namespace sp::test {
namespace {

// Gives a test the built-in assets and an empty content folder, and undoes both the root and the
// cache afterwards.
class AnimAssetsTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        registerCharacterTypes();  // the built-in clips and controllers these tests load
        // The process id keeps test programs that run side by side out of each other's folder.
        // Tests within one process get the same path, which is why TearDown removes it.
        root =
            std::filesystem::temp_directory_path() / ("sp_anim_assets_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "anim" / "door");
        setAnimContentRoot(root);
        // Cleared after the root has changed, so nothing loaded under the former root is found
        // again.
        assets().clearCache();
    }
    void TearDown() override {
        // The root is reset before the folder is deleted, so the loader is not left pointing at a
        // path that is gone.
        setAnimContentRoot({});
        assets().clearCache();
        std::filesystem::remove_all(root);
        AnimTest::TearDown();
    }
    // rel is relative to the anim folder and includes the full ending, such as ".clip.yaml".
    // Opening a file does not create folders, so a subfolder other than door has to be made first.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root / "anim" / rel) << text;
    }
    // This is the parent of the anim folder, so asset names such as "door/Closed" are looked up
    // below root/anim.
    std::filesystem::path root;
};

TEST_F(AnimAssetsTest, ClipFileReadsTracksWrapAndTypedEventArguments) {
    std::string error;
    auto clip = parseClip(R"(wrap: pingpong
length: 2
tracks:
  - {path: Door, property: rotation.y, keys: [[0, 0], [1, 90, 0, 0], [2, 0]]}
  - {component: Image, field: color, channel: a, keys: [[0, 1], [2, 0]]}
  - {path: Door/Light, property: active, keys: [[0, 0], [1, 1]]}
events:
  - {time: 1, op: Idle}
  - {time: 1.5, op: Say, arg: "5"}
  - {time: 1.5, op: Count, arg: 5}
  - {time: 1.5, op: Scale, arg: 0.5}
  - {time: 2, op: Toggle, arg: true}
)",
                          "door.clip.yaml", "door/Swing", error);
    ASSERT_TRUE(clip) << error;
    // The asset name was "door/Swing"; the clip keeps just the last part.
    EXPECT_EQ(clip->name, "Swing");
    EXPECT_EQ(clip->wrap, WrapMode::PingPong);
    EXPECT_FLOAT_EQ(clip->length(), 2);
    ASSERT_EQ(clip->tracks().size(), 3u);
    EXPECT_EQ(clip->tracks()[0].property, ClipProperty::Rotation);
    // Channels count from 0, so rotation.y is channel 1 and the alpha of a colour, after red,
    // green and blue, is channel 3.
    EXPECT_EQ(clip->tracks()[0].channel, 1);
    EXPECT_FLOAT_EQ(clip->tracks()[0].curve.evaluate(1), 90);
    EXPECT_EQ(clip->tracks()[1].field, "color");
    EXPECT_EQ(clip->tracks()[1].channel, 3);
    // An interpolated curve would be close to 1 here. The value has to stay 0 until the key at 1
    // is reached, because an object is either active or not.
    EXPECT_FLOAT_EQ(clip->tracks()[2].curve.evaluate(0.99f), 0) << "active tracks step";
    // The type of an argument follows from how it is written: "5" in quotes is a string, a bare 5
    // an int, 0.5 a float and true a bool, while an event without arg gets None.
    const auto& ev = clip->events();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].arg.kind, ArgKind::None);
    EXPECT_EQ(ev[1].arg.kind, ArgKind::String);
    EXPECT_EQ(ev[2].arg.kind, ArgKind::Int);
    EXPECT_EQ(ev[3].arg.kind, ArgKind::Float);
    EXPECT_EQ(ev[4].arg.kind, ArgKind::Bool);
}

TEST_F(AnimAssetsTest, BadFilesNameTheFileLineAndColumn) {
    // Each case names the parser, a faulty text and a piece of the message it must give. Positions
    // are line and column counted from 1 and point at the faulty part: in the second case fifteen
    // characters stand before spin.y, hence 2:16. Where the exact place does not matter, expected
    // holds just the wording or the file name.
    struct Case {
        const char* kind;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"clip", "wrap: loop\ntrakcs: []\n", "x.yaml:2:1: unknown key 'trakcs'"},
        {"clip", "tracks:\n  - {property: spin.y, keys: [[0, 1]]}\n", "x.yaml:2:16: property is"},
        {"clip", "tracks:\n  - {property: position.x, keys: [[1, 0], [0, 1]]}\n",
         "keys must be in time order"},
        {"clip", "tracks:\n  - {property: position.x, keys: [[0, one]]}\n",
         "must be a number, not 'one'"},
        {"clip", "wrap: [oops\n", "x.yaml:"},
        {"clip", "- just a list\n", "must hold a map"},
        {"controller",
         "layers:\n  - states: [{name: A}]\n    transitions: [{from: A, to: B, when: Go}]\n",
         "x.yaml:3:33: layer 'Layer 0' has no state 'B'"},
        {"controller",
         "layers:\n  - states: [{name: A}, {name: B}]\n    transitions: [{from: A, to: B}]\n",
         "neither a condition nor an exit time"},
        {"controller",
         "layers:\n  - states: [{name: A}, {name: B}]\n    transitions: [{from: A, to: B, when: "
         "Go}]\n",
         "undeclared parameter 'Go'"},
        {"controller",
         "parameters: [{name: T, type: trigger}]\nlayers:\n  - states: [{name: A}]\n    "
         "transitions: [{from: A, to: A, when: '!T'}]\n",
         "cannot be tested that way"},
        {"controller", "layers:\n  - states: [{name: A, clip: nowhere}]\n",
         "clip 'nowhere': no clip 'nowhere'"},
        {"timeline", "tracks:\n  - {activation: A, ranges: [[3, 1]]}\n",
         "x.yaml:2:30: a range starts"},
        {"timeline", "tracks:\n  - {sound: A}\n", "an activation, animation or events track"},
        {"timeline", "tracks:\n  - events: [{time: 1}]\n", "missing 'op'"},
        // Times, speeds and counts are refused where they are written, before they overflow.
        {"clip", "length: 1e30\n", "x.yaml:1:9: length is from 0 to 1000000, not 1e30"},
        {"clip", "events: [{time: -1, op: Go}]\n", "x.yaml:1:17: an event time is from 0"},
        {"clip", "tracks:\n  - {property: position.x, keys: [[0, -3.4e38], [1, 3.4e38]]}\n",
         "x.yaml:2:34: the keys at 0 and 1 are too far apart in value"},
        {"clip", "tracks:\n  - {property: position.x, keys: [[-3.4e38, 0], [1, 1]]}\n",
         "a key time is from"},
        {"controller", "layers:\n  - states: [{name: A, speed: 3.4e38}]\n",
         "x.yaml:2:31: speed is from -100 to 100"},
        {"controller",
         "parameters: [{name: N, type: int, default: 1e30}]\nlayers: [{states: [{name: A}]}]\n",
         "x.yaml:1:44: default is from -16777216 to 16777216"},
        {"controller",
         "parameters: [{name: N, type: int, default: 2.5}]\nlayers: [{states: [{name: A}]}]\n",
         "default must be a whole number"},
        {"controller",
         "layers:\n  - states: [{name: A}, {name: B}]\n    transitions: [{from: A, to: B, "
         "exitTime: 1e30}]\n",
         "exitTime is from 0"},
        {"controller",
         "layers:\n  - states: [{name: A}, {name: B}]\n    transitions: [{from: A, to: B, "
         "exitTime: 1, duration: -2}]\n",
         "duration is from 0"},
        {"timeline", "duration: 1e30\ntracks: []\n", "x.yaml:1:11: duration is from 0"},
        {"timeline", "tracks:\n  - {activation: A, ranges: [[0, 1e30]]}\n", "end is from 0"},
        {"timeline", "tracks:\n  - events: [{time: 3.4e38, op: Go}]\n", "an event time is from 0"},
        {"curve", "keys: [[0, 3.4e38], [1, -3.4e38]]\n", "too far apart in value"},
        {"curve", "keys: [[0, 0, 3.4e38, 3.4e38], [2, 0, 3.4e38, 3.4e38]]\n",
         "too far apart in value"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message from an earlier one cannot satisfy this
        // check.
        std::string error;
        // The parsers return different types, and a shared_ptr<void> can hold any of them; all
        // that matters here is whether the result is null.
        std::shared_ptr<void> got;
        const std::string kind = c.kind;
        // A kind that matches none of the three names is parsed as a timeline, so a further kind
        // needs a branch of its own.
        if (kind == "clip")
            got = parseClip(c.text, "x.yaml", "x", error);
        else if (kind == "controller")
            got = parseController(c.text, "x.yaml", "x", error);
        else if (kind == "curve")
            got = parseCurve(c.text, "x.yaml", error);
        else
            got = parseTimeline(c.text, "x.yaml", "x", error);
        EXPECT_FALSE(got) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n got: " << error;
    }
}

TEST_F(AnimAssetsTest, ControllerFileDrivesAnAnimatorWithClipsFromTheContentFolder) {
    // Each clip has a single key and so holds the arm at one place, 0 when closed and 3 when
    // opened. The arm's x therefore tells which state is playing.
    write("door/Closed.clip.yaml",
          "tracks:\n  - {path: Arm, property: position.x, keys: [[0, 0]]}\n");
    write("door/Opened.clip.yaml",
          "tracks:\n  - {path: Arm, property: position.x, keys: [[0, 3]]}\n");
    // A condition may be a single name or a list. "!Open" is in quotes because a bare exclamation
    // mark starts a tag in YAML. With duration 0 there is no blend, so the arm is at exactly 3
    // after the change and not somewhere on the way.
    write("door.controller.yaml", R"(parameters:
  - {name: Open, type: bool}
layers:
  - name: Base
    states:
      - {name: Closed, clip: door/Closed}
      - {name: Opened, clip: door/Opened}
    transitions:
      - {from: Closed, to: Opened, when: Open, duration: 0}
      - {from: Opened, to: Closed, when: ["!Open"], duration: 0}
)");
    std::string error;
    auto ctrl = assets().load<AnimatorController>("door", error);
    ASSERT_TRUE(ctrl) << error;
    EXPECT_EQ(assets().load<AnimatorController>("door", error), ctrl) << "loaded once, shared";
    SceneObject* rig = makeRig();
    Animator* a = rig->addComponent<Animator>();
    a->controller = ctrl;  // as a scene file sets the field
    // The first step runs with Open still false, so the animator is in Closed before the parameter
    // changes and the second step has a transition to take.
    world.step(0.1f);
    a->setBool("Open", true);
    world.step(0.1f);
    EXPECT_FLOAT_EQ(arm(rig).x, 3);
}

TEST_F(AnimAssetsTest, TimelineAndCurveFilesLoad) {
    write("cut.clip.yaml",
          "length: 4\ntracks:\n  - {property: position.z, keys: [[0, 0], [4, 8]]}\n");
    write("intro.timeline.yaml", R"(wrap: hold
tracks:
  - {activation: Cutscenes/Family, ranges: [[0, 5], [6, 7]], postPlayback: revert}
  - animation: Car
    clips: [{start: 1, clip: cut}]
  - events:
      - {time: 9, target: Manager, op: LoadDialogue, arg: "Hello"}
      - {time: 2, op: Ping}
)");
    write("spin.curve.yaml", "keys: [[0, 1], [1, 1]]\npostWrap: loop\n");
    std::string error;
    auto tl = assets().load<Timeline>("intro", error);
    ASSERT_TRUE(tl) << error;
    EXPECT_EQ(tl->wrap, TimelineWrap::Hold);
    // The file gives no duration, so it comes from the latest thing on any track: the event at 9,
    // after the activation ending at 7 and the clip ending at 5.
    EXPECT_FLOAT_EQ(tl->duration(), 9);
    EXPECT_EQ(tl->tracks[0].postPlayback, PostPlayback::Revert);
    // The entry starts at 1 and the clip is 4 long, which makes the end 5.
    EXPECT_FLOAT_EQ(tl->tracks[1].clips[0].end, 5) << "a clip entry without an end lasts the clip";
    // The file lists the event at 9 before the one at 2, so Ping in first place shows that they
    // were sorted.
    EXPECT_EQ(tl->tracks[2].markers[0].op, "Ping") << "markers in time order";
    auto curve = assets().load<Curve>("spin", error);
    ASSERT_TRUE(curve) << error;
    // 12.3 lies far past the last key at 1, so the loop has to bring it back into range. The curve
    // is flat, so the result is 1 wherever in the loop it lands.
    EXPECT_FLOAT_EQ(curve->evaluate(12.3f), 1);
}

TEST_F(AnimAssetsTest, LoaderRefusesMissingFilesAndNamesOutsideTheFolder) {
    std::string error;
    EXPECT_FALSE(assets().load<AnimationClip>("nothing/here", error));
    EXPECT_NE(error.find("no clip 'nothing/here'"), std::string::npos) << error;
    // A name that climbs out of the folder is turned down as a name, with a message different from
    // that for a file that is not there.
    EXPECT_FALSE(assets().load<AnimationClip>("../../etc/passwd", error));
    EXPECT_NE(error.find("bad asset name"), std::string::npos) << error;
    // Built-in assets come before files and survive a cleared cache.
    EXPECT_TRUE(assets().load<AnimationClip>("humanoid/Run", error)) << error;
    // No controller file is written in this test, so after the clearing "shark" can come only from
    // the built-in set.
    assets().clearCache();
    EXPECT_TRUE(assets().load<AnimatorController>("shark", error)) << error;
}

}  // namespace
}  // namespace sp::test

#include "platform/anim/Animation.h"
#include "platform/anim/Director.h"
#include "platform/anim/PopupTween.h"
#include "platform/scene/SceneBuild.h"

namespace sp::test {
namespace {

TEST_F(AnimAssetsTest, SceneFilesSetTheAnimationComponentsFields) {
    // The file has to exist before the scene is built, since the Director field names it.
    write("cut.timeline.yaml", "tracks:\n  - {activation: Door/Light, ranges: [[0, 1]]}\n");
    SceneBuild build(world, R"(
objects:
  - name: Shark
    components:
      - {type: Animator, fields: {controller: shark, speed: 1.5}}
  - name: Door
    components:
      - type: Animation
        fields: {clip: humanoid/Wave, clips: [humanoid/Jump, humanoid/Fire], playAutomatically: false}
      - {type: Director, fields: {timeline: cut, playOnEnable: true}}
    children:
      - name: Light
        active: false
      - name: Popup
        components: [{type: PopupTween, fields: {motion: 1, duration: 0.2, hiddenScale: [0.5, 0.5, 0.5]}}]
)",
                     "anim.yaml", {});
    // The lines below use the results of find() without a check, so the test stops here if the
    // build went wrong.
    ASSERT_TRUE(build.run() && !build.failed()) << build.error();
    // The objects built so far are not yet live in the world. Attaching them starts the
    // components, and the checks that follow need no frame for it.
    for (SceneObject* r : build.take()) world.attach(*r);
    Animator* a = world.find("Shark")->getComponent<Animator>();
    ASSERT_TRUE(a->controller);
    EXPECT_TRUE(a->isInState("Swim"));
    EXPECT_FLOAT_EQ(a->speed(), 1.5f);
    Animation* anim = world.find("Door")->getComponent<Animation>();
    // The scene names the clip "humanoid/Fire", but on the component it is found by its short
    // name.
    EXPECT_TRUE(anim->findClip("Fire"));
    EXPECT_FALSE(anim->isPlaying());
    // The scene text sets Light inactive, so finding it active is the director's work.
    EXPECT_TRUE(world.find("Door/Light")->activeSelf()) << "the director started on enable";
    // The scene gives the motion as the number 1, which is read as Scale.
    EXPECT_EQ(world.find("Door/Popup")->getComponent<PopupTween>()->motion, PopupMotion::Scale);
    // 30 frames of 0.05 are 1.5 seconds, past the end of the range at 1, so the director has
    // switched Light off again.
    world.stepFrames(30, 0.05f);
    EXPECT_FALSE(world.find("Door/Light")->activeSelf());
}

}  // namespace
}  // namespace sp::test
