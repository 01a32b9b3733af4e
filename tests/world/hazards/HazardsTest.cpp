#include <gtest/gtest.h>

#include "core/gameplay/GameManager.h"
#include "effects/EffectsTypes.h"
#include "effects/motion/cameraMove.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"
#include "world/hazards/BloodImage.h"
#include "world/hazards/hurdlesDamage.h"

namespace sp::test {
namespace {

// The park's controller with its panels and player, the dialogue strip, and a player body and
// an untagged one that tests move into the hazards.
const char* const kPark = R"(
  - name: GameManager
    components:
      - type: GameManager
        fields:
          Players: [PlayerRoot]
          playerRagdoll: Ragdoll
          LevelFailPanel: Canvas/LevelFailPanel
          PausePanel: Canvas/PausePanel
          controlsPanel: Canvas/controlsPanel
  - name: DialogueManager
    components:
      - {type: DialogueManager, fields: {Dialogue: {object: Canvas/Strip, type: Text}}}
  - name: Canvas
    children:
      - {name: LevelFailPanel, active: false}
      - {name: PausePanel, active: false}
      - {name: controlsPanel}
      - {name: Strip, components: [{type: Text}]}
  - name: PlayerRoot
    children:
      - name: Player
        tag: Player
        position: [0, 0, -20]
        rotation: [0, 30, 0]
        components:
          - {type: CapsuleCollider, fields: {radius: 0.3, height: 1.6}}
          - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
  - name: Stranger
    position: [0, 0, -30]
    components:
      - {type: CapsuleCollider, fields: {radius: 0.3, height: 1.6}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
  - {name: Ragdoll, active: false}
)";

class Hazards : public SceneText {
protected:
    Hazards() {
        registerEffectsTypes();
        registerWorldTypes();
    }
    void open(const std::string& pieces) {
        load(std::string("scene: Hazards\nobjects:") + kPark + pieces);
        frames(1);
    }
    bool shown(std::string_view path) { return at(path)->activeInHierarchy(); }
    bool failed() { return at("Canvas/LevelFailPanel")->activeSelf(); }
    std::string strip() { return get<Text>("Canvas/Strip")->text; }
};

const char* const kHurdle = R"(
  - name: DeadCamera
    components: [{type: cameraMove, fields: {trasitionSpeed: 2}}]
  - name: DamageImage
    active: false
    components: [{type: Image}]
  - name: Hurdle
    position: [0, 0, 0]
    rotation: [0, 90, 0]
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: AudioSource, fields: {clip: sfx/hit, playOnAwake: false}}
      - type: hurdlesDamage
        fields:
          damageImages: {object: DamageImage, type: Image}
          deadCamera: DeadCamera
          Player: PlayerRoot/Player
)";

TEST_F(Hazards, AHurdleTakesThePlayersPoseOnceHidesThePlayerAndEndsTheRunTwoSecondsLater) {
    open(kHurdle);
    moveTo("Stranger", {0, 0, 0});
    EXPECT_FALSE(shown("Ragdoll")) << "only the player's touch counts";

    at("PlayerRoot/Player")->transform().setPosition({0.5f, 0, 0.2f});
    const glm::quat pose = at("PlayerRoot/Player")->transform().rotation();
    frames(1);
    EXPECT_TRUE(get<AudioSource>("Hurdle")->isPlaying());
    EXPECT_EQ(get<cameraMove>("DeadCamera")->currentview.get(), at("Hurdle"));
    EXPECT_TRUE(shown("DamageImage"));
    ASSERT_TRUE(shown("Ragdoll"));
    const Transform& ragdoll = at("Ragdoll")->transform();
    EXPECT_NEAR(glm::distance(ragdoll.position(), glm::vec3(0.5f, 0, 0.2f)), 0, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(ragdoll.rotation(), pose)), 1, 1e-5f);
    EXPECT_FALSE(shown("PlayerRoot")) << "the controller's player is hidden";
    EXPECT_FALSE(get<hurdlesDamage>("Hurdle")->ragDollActive);

    seconds(1.9f);
    EXPECT_FALSE(failed());
    seconds(0.2f);
    EXPECT_TRUE(failed());

    // A later hit of the same hurdle shows the ragdoll where the first one left it.
    at("Ragdoll")->setActive(false);
    at("PlayerRoot")->setActive(true);
    at("PlayerRoot/Player")->transform().setPosition({0, 0, -20});
    world.time().setTimeScale(1);
    frames(2);
    moveTo("PlayerRoot/Player", {-0.5f, 0, 0});
    EXPECT_TRUE(shown("Ragdoll"));
    EXPECT_NEAR(glm::distance(ragdoll.position(), glm::vec3(0.5f, 0, 0.2f)), 0, 1e-4f);
}

// A rider carried along by a rolling ball: the ragdoll that takes its place goes on at the
// ball's speed, and one left without a carrier (the park walker) just drops.
const char* const kCarriedRider = R"(
  - name: Ball
    position: [0, 0, 8]
    components:
      - {type: SphereCollider, fields: {radius: 0.5}}
      - {type: Rigidbody, fields: {mass: 1, useGravity: false}}
    children:
      - {name: Rider, position: [0, 0.6, 0]}
  - name: Hurdle
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: hurdlesDamage, fields: {Player: Ball/Rider}}
)";

TEST_F(Hazards, TheRagdollGoesOnTheWayItsCarrierWasGoing) {
    open(kCarriedRider);
    Rigidbody& ragdoll = *at("Ragdoll")->addComponent<Rigidbody>();
    ragdoll.setUseGravity(false);
    const glm::vec3 going(3, 0, -1.5f);
    get<Rigidbody>("Ball")->setVelocity(going);
    frames(1);
    moveTo("PlayerRoot/Player", {0, 0, 0});
    ASSERT_TRUE(shown("Ragdoll"));
    EXPECT_NEAR(glm::distance(ragdoll.velocity(), going), 0, 0.05f);
    const glm::vec3 appeared = ragdoll.position();
    seconds(0.5f);
    EXPECT_GT(glm::dot(ragdoll.position() - appeared, glm::normalize(going)), 1.2f)
        << "it carries on along the rider's way";
}

const char* const kFallZone = R"(
  - name: TubeWithBoy
  - {name: FallingBoy, active: false}
  - name: SlidePanel
  - name: FallZone
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: FallingDown, fields: {TubeWithBoy: TubeWithBoy, FallingBoy: FallingBoy, SlidePanel: SlidePanel}}
)";

TEST_F(Hazards, FlyingOffTheSlideShowsTheFallSaysWhyAndFailsThreeSecondsLater) {
    open(kFallZone);
    moveTo("Stranger", {0, 0, 0});
    EXPECT_TRUE(shown("TubeWithBoy"));

    moveTo("PlayerRoot/Player", {0, 0, 0});
    EXPECT_FALSE(shown("TubeWithBoy"));
    EXPECT_TRUE(shown("FallingBoy"));
    EXPECT_FALSE(shown("SlidePanel"));
    seconds(2.9f);
    EXPECT_EQ(strip(), "You Fall From Slide");
    EXPECT_FALSE(failed());
    seconds(0.2f);
    EXPECT_TRUE(failed());
}

const char* const kOverlay = R"(
  - name: Blood
    active: false
    components:
      - {type: CanvasGroup}
      - {type: BloodImage}
)";

TEST_F(Hazards, AnOverlayShownAgainStartsFullAndFadesOutInFourSeconds) {
    open(kOverlay);
    SceneObject* blood = at("Blood");
    CanvasGroup* group = get<CanvasGroup>("Blood");
    for (int showing = 0; showing < 2; ++showing) {
        blood->setActive(true);
        EXPECT_FLOAT_EQ(group->alpha, 1) << "showing " << showing;
        frames(1);
        seconds(1.98f);
        EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
        EXPECT_TRUE(blood->activeSelf());
        seconds(1.9f);
        EXPECT_TRUE(blood->activeSelf());
        seconds(0.2f);
        EXPECT_FALSE(blood->activeSelf()) << "showing " << showing;
        // Shown again half way through a fade: full again.
        if (showing == 0) {
            blood->setActive(true);
            seconds(1);
            blood->setActive(false);
        }
    }
}

TEST_F(Hazards, AnOverlayKeepsPlayAtFullSpeedButNeverUnderAStoppedPanel) {
    open(kOverlay);
    at("Blood")->setActive(true);
    world.time().setTimeScale(0.5f);  // slow motion
    frames(2);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);

    get<GameManager>("GameManager")->Pause();
    frames(1);
    const float alpha = get<CanvasGroup>("Blood")->alpha;
    frames(5);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0) << "a paused game stays paused";
    EXPECT_FLOAT_EQ(get<CanvasGroup>("Blood")->alpha, alpha) << "and the overlay holds with it";
    get<GameManager>("GameManager")->Resume();
    frames(2);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
}

const char* const kWading = R"(
  - name: RunButton
    components: [{type: Animator, enabled: false}]
  - {name: Splash, active: false}
  - name: WadingPool
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [2, 2, 2]}}
      - {type: InsideWater, fields: {RunButton: RunButton, Particle: Splash}}
)";

TEST_F(Hazards, WadingShowsTheSplashAndHighlightsRunUntilThePlayerLeaves) {
    open(kWading);
    Animator* highlight = get<Animator>("RunButton");
    moveTo("Stranger", {0, 0, 0});
    EXPECT_FALSE(shown("Splash"));
    EXPECT_FALSE(highlight->enabled());

    moveTo("PlayerRoot/Player", {0, 0, 0});
    EXPECT_TRUE(shown("Splash"));
    EXPECT_TRUE(highlight->enabled());
    moveTo("Stranger", {0, 0, -30});
    EXPECT_TRUE(shown("Splash")) << "someone else leaving changes nothing";
    moveTo("PlayerRoot/Player", {0, 0, -20});
    EXPECT_FALSE(shown("Splash"));
    EXPECT_FALSE(highlight->enabled());
}

}  // namespace
}  // namespace sp::test
