/*
 * Checks the trigger pieces by moving tagged bodies into a volume at the origin and looking at
 * what changed. Pieces that run lists of operations send them to a Probe, which writes each call
 * as a line in the fixture's journal; the others are read from object visibility, animation state
 * or rotation. Each scene is the shared set of movers plus the pieces under test, and tests that
 * loop over cases destroy the scene's roots before building the next. The scene exit test stands
 * apart, with its own world and scene files on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "effects/EffectsTypes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"
#include "world/triggers/PointLight21.h"

namespace sp::test {
namespace {

// Movers of every tag the pieces compare, parked far away; tests walk them into the volumes.
const char* const kMovers = R"(
  - name: Movers
    children:
      - {name: Player, tag: Player, position: [0, 0, -50], components: &body [{type: BoxCollider, fields: {size: [0.5, 0.5, 0.5]}}, {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}]}
      - {name: Horse, tag: Horse, position: [0, 0, -52], components: *body}
      - {name: PlayerCar, tag: PlayerCar, position: [0, 0, -54], components: *body}
      - {name: Car, tag: Car, position: [0, 0, -56], components: *body}
      - {name: Box, tag: Box, position: [0, 0, -58], components: *body}
      - {name: Box1, tag: Box1, position: [0, 0, -60], components: *body}
      - {name: Box1b, tag: Box1, position: [0, 0, -62], components: *body}
      - {name: Untagged, position: [0, 0, -64], components: *body}
  - name: Journal
    components: [{type: Probe, fields: {label: heard}}]
)";

// Every mover is a separate body, so a test can pick a tag by name, or use Box1 and Box1b when it
// needs two arrivals with the same tag.
class Triggers : public SceneText {
protected:
    Triggers() {
        registerEffectsTypes();
        registerWorldTypes();
    }
    Journal journal;

    // The world outlives this fixture's journal: the probe stops writing before it goes.
    void TearDown() override {
        if (SceneObject* o = world.find("Journal"))
            if (auto* p = o->getComponent<Probe>()) p->journal = nullptr;
    }

    // Probe is not among the types the constructor registers, so it is asked for before the load
    // that names it. The journal is connected before the first frame runs, so a call made in that
    // frame is recorded too.
    void open(const std::string& pieces) {
        registry().typeOf<Probe>();
        load(std::string("scene: Triggers\nobjects:") + kMovers + pieces);
        get<Probe>("Journal")->journal = &journal;
        frames(1);
    }
    // Walks a mover into the volume at the origin.
    void arrive(const std::string& mover) { moveTo("Movers/" + mover, {0, 0, 0}); }
    // Well clear of the volume, which ends at z -1, and of the nearest parked mover at z -50.
    void leave(const std::string& mover) { moveTo("Movers/" + mover, {0, 0, -40}); }
    bool shown(const char* path) { return at(path)->activeSelf(); }
};

// A volume at the origin carrying `component`.
std::string volume(const std::string& component) {
    // The collider covers -1 to 1 on each axis. `component` goes in as one list item, so it must
    // be a single-line YAML mapping in braces.
    return "\n  - name: Volume\n    components:\n      - {type: BoxCollider, fields: {isTrigger: "
           "true, size: [2, 2, 2]}}\n      - " +
           component + "\n";
}

TEST_F(Triggers, BoxVolumesAnswerOnlyTheirOwnTag) {
    struct Case {
        const char* piece;
        const char* answers;
        std::vector<const char*> ignored;
    };
    // In both cases the piece pings the journal from its OnEnter list. The ignored tags include
    // the other piece's tag, which shows that Box and Box1 are not mixed up by a partial match.
    const Case cases[] = {
        {"{type: box1trigger, fields: {time: 0, OnEnter: [{target: Journal, component: Probe, op: "
         "Ping, arg: 1}]}}",
         "Box1",
         {"Box", "Player", "Car"}},
        {"{type: boxtrigger, fields: {OnEnter: [{target: Journal, component: Probe, op: Ping, arg: "
         "1}]}}",
         "Box",
         {"Box1", "Player", "Car"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        journal.lines.clear();
        open(volume(c.piece));
        // Each wrong mover goes out again before the next comes in, so the arrival that counts
        // finds the volume empty.
        for (const char* other : c.ignored) {
            arrive(other);
            leave(other);
        }
        EXPECT_TRUE(journal.only("Ping").empty());
        arrive(c.answers);
        EXPECT_EQ(journal.only("Ping"), std::vector<std::string>{"heard.Ping(int 1)"});
        // The world is shared by all the cases. Without this the next scene would be loaded beside
        // the old one, and paths such as Volume would name two objects. The pointers are gathered
        // before the first one is destroyed.
        for (SceneObject* r : std::vector<SceneObject*>{at("Movers"), at("Journal"), at("Volume")})
            world.destroyImmediate(*r);
    }
}

// With time 1, the enter list runs at once and the after list one second later. Two arrivals about
// 0.4 s apart must each keep their own countdown, so a second one may neither restart nor replace
// the first.
TEST_F(Triggers, EveryBox1ArrivalRunsItsOwnDelayedList) {
    open(volume(
        R"({type: box1trigger, fields: {time: 1, OnEnter: [{target: Journal, component: Probe, op: Ping, arg: 1}], after: [{target: Journal, component: Probe, op: Ping, arg: 2}]}})"));
    arrive("Box1");
    seconds(0.4f);
    // A second body is needed because Box1 is still inside and would not enter again.
    arrive("Box1b");
    EXPECT_EQ(journal.only("Ping"),
              (std::vector<std::string>{"heard.Ping(int 1)", "heard.Ping(int 1)"}));
    // The first arrival is now just short of 1 s old, so no delayed ping is due yet.
    seconds(0.55f);
    EXPECT_EQ(journal.only("Ping").size(), 2u);
    // The first arrival passes 1 s while the second is only about 0.65 s old, so exactly one more
    // line appears.
    seconds(0.1f);
    EXPECT_EQ(journal.only("Ping").back(), "heard.Ping(int 2)");
    EXPECT_EQ(journal.only("Ping").size(), 3u);
    seconds(0.4f);
    EXPECT_EQ(journal.only("Ping"),
              (std::vector<std::string>{"heard.Ping(int 1)", "heard.Ping(int 1)",
                                        "heard.Ping(int 2)", "heard.Ping(int 2)"}));
}

TEST_F(Triggers, ParticleSwapAnswersThePlayerOnFootOnAHorseOrInACarOnly) {
    const char* const swap = R"(
  - {name: Sparkle}
  - {name: Burst, active: false}
)";
    for (const char* mover : {"Player", "Horse", "PlayerCar", "Car", "Untagged", "Box"}) {
        SCOPED_TRACE(mover);
        open(std::string(swap) +
             volume(
                 "{type: ParticlesItem, fields: {FirstParticle: Sparkle, SecondParticle: Burst}}"));
        arrive(mover);
        // Player and PlayerCar both begin with "Player"; Car does not, so an ordinary car is
        // refused.
        const bool answers =
            std::string(mover).find("Player") == 0 || std::string(mover) == "Horse";
        EXPECT_EQ(shown("Sparkle"), !answers);
        EXPECT_EQ(shown("Burst"), answers);
        // Coming in a second time must not swap the particles back.
        leave(mover);
        arrive(mover);
        EXPECT_EQ(shown("Burst"), answers);
        for (const char* root : {"Movers", "Journal", "Volume", "Sparkle", "Burst"})
            world.destroyImmediate(*at(root));
    }
}

TEST_F(Triggers, LightsStayHiddenUntilAnythingTouchesTheirVolume) {
    // Glow and Blinkers are not marked inactive in the scene, so finding them hidden after the
    // first frame shows that their pieces switched them off. Hidden goes the other way, visible
    // until touched. One untagged body sets off all three pieces, so none of them checks a tag.
    open(R"(
  - {name: Glow}
  - name: Blinkers
    components: [{type: Animation, fields: {clip: panel/Opening, playAutomatically: false}}]
  - {name: Hidden}
  - name: Volume
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: LightActivator, fields: {toActivate: Glow}}
      - {type: CarLights, fields: {lightToActivate: Blinkers}}
      - {type: DeActivator, fields: {obj: Hidden}}
)");
    EXPECT_FALSE(shown("Glow"));
    EXPECT_FALSE(shown("Blinkers"));
    EXPECT_TRUE(shown("Hidden"));
    arrive("Untagged");
    EXPECT_TRUE(shown("Glow"));
    EXPECT_TRUE(shown("Blinkers"));
    EXPECT_TRUE(get<Animation>("Blinkers")->isPlaying());
    EXPECT_FALSE(shown("Hidden"));
}

TEST_F(Triggers, AnimationPlayerPlaysTheDefaultClipOnAnyContact) {
    open(R"(
  - name: Fountain
    components: [{type: Animation, fields: {clip: panel/Opening, playAutomatically: false}}]
)" + volume("{type: AnimationPlayer, fields: {obj: Fountain}}"));
    // Automatic play is off, so only the contact can have started the clip.
    EXPECT_FALSE(get<Animation>("Fountain")->isPlaying());
    arrive("Car");
    EXPECT_TRUE(get<Animation>("Fountain")->isPlaying());
}

TEST_F(Triggers, SwitchesAtStartAndTheTimedSelfHide) {
    open(R"(
  - {name: Flags, active: false}
  - {name: Bunting, active: false}
  - name: Dresser
    components: [{type: EnvActivator, fields: {Env: [Flags, Bunting]}}]
  - name: Sign
    components: [{type: Deactiviate}]
)");
    // The frame run by open is enough for EnvActivator, with no volume or touch involved.
    EXPECT_TRUE(shown("Flags"));
    EXPECT_TRUE(shown("Bunting"));
    // Together with the frame from open, the checks fall at 1.42 s and 1.62 s, and the sign has to
    // hide itself between them.
    seconds(1.4f);
    EXPECT_TRUE(shown("Sign"));
    seconds(0.2f);
    EXPECT_FALSE(shown("Sign"));
}

TEST_F(Triggers, CharacterTurnsNumericallyToFaceYaw185OnceTouched) {
    open(R"(
  - name: Usher
    rotation: [0, 350, 0]
  - name: Lamp
    components: [{type: Animator}]
)" + volume("{type: PointLight21, fields: {toActivate: Lamp, character: Usher}}"));
    auto* piece = get<PointLight21>("Volume");
    EXPECT_FALSE(get<Animator>("Lamp")->enabled());
    EXPECT_NEAR(piece->rotY, 350, 1e-3);
    // Before the touch the angle must hold still, however many frames pass.
    frames(5);
    EXPECT_NEAR(at("Usher")->transform().eulerAngles().y, 350, 1e-3);

    arrive("Untagged");  // the arrival frame turns it once
    EXPECT_TRUE(get<Animator>("Lamp")->enabled());
    // Each frame closes 0.04 of the gap to 185. The gap starts at 165, so the first step takes off
    // 6.6 and gives 343.4; the second leaves 165 * 0.9216, about 337.06.
    EXPECT_NEAR(piece->rotY, 350 - 165 * 0.04f, 1e-3);
    frames(1);
    EXPECT_NEAR(piece->rotY, 185 + 165 * 0.96f * 0.96f, 1e-2);
    // After 102 turning frames the gap is about 2.6 degrees, so the angle is near 187.6. It
    // approaches 185 from above, and 300 frames more bring it within the tolerance.
    seconds(2);
    // Through 270, never through 0: the long way round, as written.
    EXPECT_GT(at("Usher")->transform().eulerAngles().y, 185);
    EXPECT_LT(at("Usher")->transform().eulerAngles().y, 270);
    seconds(6);
    EXPECT_NEAR(at("Usher")->transform().eulerAngles().y, 185, 0.1);
}

TEST_F(Triggers, CrossbowPieceCopiesTheBoltAtItsSpawnPoint) {
    open(R"(
  - {name: BoltTemplate, active: false, children: [{name: Tip}]}
  - {name: Spawn, position: [1, 2, 3], rotation: [0, 90, 0]}
  - name: Launcher
    components: [{type: FireCrossBow, fields: {Bolt: BoltTemplate, BoltSpawn: Spawn}}]
)");
    ASSERT_TRUE(callOp(*get<Component>("Launcher"), "CrossBowFire", Arg::none()));
    // The new bolt is expected as the last root. It has the template's name, so a lookup by path
    // cannot tell them apart and the pointers are compared instead.
    const auto& roots = world.roots();
    SceneObject* bolt = roots.back().get();
    EXPECT_EQ(bolt->name(), "BoltTemplate");
    EXPECT_NE(bolt, at("BoltTemplate"));
    EXPECT_EQ(bolt->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(bolt->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(bolt->childCount(), 1u);
}

// The exit in a build of two stand-in scenes: the park and the leave screen.
TEST(SceneExitKey, EscapeHeldLeavesTheParkForTheLeaveScreen) {
    registerPlatformTypes();
    registerCoreTypes();
    registerWorldTypes();
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("sp_scene_exit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the scene manager reads them.
    std::ofstream(dir / "BuildList.yaml") << "- Park\n- SchoolSceneMenu\n";
    std::ofstream(dir / "Park.yaml")
        << "scene: Park\nobjects: [{name: Exit, components: [{type: SceneExit}]}]\n";
    std::ofstream(dir / "SchoolSceneMenu.yaml")
        << "scene: SchoolSceneMenu\nobjects: [{name: Question}]\n";
    {
        // The inner block ends the world before the directory it loads from is removed.
        World world;
        EngineConfig config;
        config.scenesDir = dir.string();
        installEngineSystems(world, config);
        ASSERT_TRUE(sceneManager()->loadSceneNow("Park"));
        // A few frames without the key show that the exit does not act by itself.
        world.stepFrames(3, 0.02f);
        EXPECT_EQ(sceneManager()->activeScene(), "Park");
        input().holdKey("escape");
        world.stepFrames(2, 0.02f);
        EXPECT_EQ(sceneManager()->activeScene(), "SchoolSceneMenu");
        EXPECT_TRUE(world.find("Question"));
        // Let go here so that the key does not stay held after the test.
        input().releaseKey("escape");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sp::test
