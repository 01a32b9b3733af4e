/*
 * Plays the crossbow fight through its public controls and checks the whole cycle of a shot, then
 * the camera, the held bow and the aiming view on their own. Button clicks fill the gauge, and a
 * full gauge fires a copy of the bolt template at the last point the camera's ray hit. While the
 * bolt flies, ArrowMover slows the clock and MoveCamera follows it; a hit or the end of its flight
 * gives both back. The clock is shared with GameManager's panels, and the camera's transform with
 * AimLook, so several tests check who may write them at a given moment.
 */
#include <gtest/gtest.h>

#include "core/gameplay/GameManager.h"
#include "effects/EffectsTypes.h"
#include "platform/anim/Animator.h"
#include "platform/control/MotionInput.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"
#include "world/crossbow/AimLook.h"
#include "world/crossbow/Arrow.h"
#include "world/crossbow/ArrowMover.h"
#include "world/crossbow/HeldCrossbow.h"
#include "world/crossbow/MoveCamera.h"
#include "world/crossbow/RayCastFromCamera.h"

namespace sp::test {
namespace {

// The fight's camera looking down +Z from 2 m up, its home view where it starts, a bolt
// template with its chase view as child 1, and a shark 12 m ahead on the line of sight.
const char* const kFight = R"(scene: Crossbow
objects:
  - name: GameManager
    components:
      - type: GameManager
        fields:
          LevelFailPanel: Canvas/LevelFailPanel
          LevelCompletePanel: Canvas/LevelCompletePanel
          skipPanel: Canvas/skipPanel
          controlsPanel: Canvas/controlsPanel
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform}]
    children:
      - {name: LevelFailPanel, active: false}
      - {name: LevelCompletePanel, active: false}
      - {name: skipPanel, active: false}
      - {name: controlsPanel}
      - {name: Cross, components: [{type: RectTransform}, {type: Image}]}
      - {name: Gauge, components: [{type: RectTransform}, {type: Image, fields: {fillAmount: 0}}]}
      - name: Fire
        components:
          - {type: RectTransform}
          - {type: Image}
          - {type: Button}
          - {type: Animator, enabled: false}
      - {name: SharkBar, components: [{type: RectTransform}, {type: Slider, fields: {value: 1}}]}
      - {name: PlayerBar, components: [{type: RectTransform}, {type: Slider, fields: {value: 1}}]}
  - {name: Home, position: [0, 2, 0]}
  - name: AimCamera
    position: [0, 2, 0]
    components:
      - type: RayCastFromCamera
        fields:
          Bolt: Templates/Bolt
          BoltSpawn: Spawn
          CameraOriginalPosition: Home
          Cross: {object: Canvas/Cross, type: Image}
          LaodCrossBowImage: {object: Canvas/Gauge, type: Image}
          FireButton: {object: Canvas/Fire, type: Button}
          SharkHealth: {object: Canvas/SharkBar, type: Slider}
          PlayerHealth: {object: Canvas/PlayerBar, type: Slider}
          Shark: Shark
      - {type: MoveCamera, enabled: false, fields: {CameraTransform: [0, 0.3, -1.5], trasitionSpeed: 4}}
      - {type: AimLook, fields: {minPitch: -20, maxPitch: 30}}
  - {name: Spawn, position: [0, 1.8, 0.5]}
  - name: Templates
    active: false
    children:
      - name: Bolt
        components:
          - {type: Rigidbody, fields: {useGravity: false}}
          - {type: SphereCollider, fields: {isTrigger: true, radius: 0.2}}
          - {type: ArrowMover, fields: {speed: 20, rb: {object: Templates/Bolt, type: Rigidbody}}}
        children:
          - {name: Tip, position: [0, 0, 0.4]}
          - {name: ChaseView, position: [0, 0.2, -1]}
  - name: Shark
    tag: Shark
    position: [0, 2, 12]
    components:
      - {type: Animator}
      - {type: BoxCollider, fields: {size: [1, 1, 3]}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
    children:
      - name: Splash
        components: [{type: ParticleSystem, fields: {playOnAwake: false, loop: false}}]
  - name: Rock
    position: [30, 2, 12]
    components: [{type: BoxCollider, fields: {size: [2, 2, 2]}}]
)";

// Loads the fight and, unless told otherwise, runs one frame, in which the camera's ray meets the
// shark. Tests that shoot straight away rely on the hit point from that frame.
class Crossbow : public SceneText {
protected:
    explicit Crossbow(bool aimFirst = true) {
        registerEffectsTypes();
        registerWorldTypes();
        load(kFight);
        if (aimFirst) frames(1);
    }
    RayCastFromCamera& ray() { return *get<RayCastFromCamera>("AimCamera"); }
    MoveCamera& follow() { return *get<MoveCamera>("AimCamera"); }
    Image& gauge() { return *get<Image>("Canvas/Gauge"); }
    Animator& loadedGlow() { return *get<Animator>("Canvas/Fire"); }
    // Clicks follow each other with no frame between them, so loading depends on the number of
    // presses and not on time.
    void press(int times) {
        for (int i = 0; i < times; ++i) get<Button>("Canvas/Fire")->click();
    }
    // The bolts in the world, not the template.
    std::vector<SceneObject*> bolts() {
        // Fired bolts are found among the root objects, while the template stays under Templates
        // and is not matched. A bolt already marked for destruction counts as gone. The pointers
        // are borrowed, so fetch them again after frames have run.
        std::vector<SceneObject*> out;
        for (const auto& root : world.roots())
            if (root->name() == "Bolt" && !root->destroyPending()) out.push_back(root.get());
        return out;
    }
    // The ray is cast during a frame, so the crosshair and HitLocation match the new rotation only
    // after this step.
    void turnTo(glm::vec3 eulerDegrees) {
        at("AimCamera")->transform().setEulerAngles(eulerDegrees);
        frames(1);
    }
    float crossScale() { return at("Canvas/Cross")->transform().localScale().x; }
    float timeScale() { return world.time().timeScale(); }
};

TEST_F(Crossbow, TenPressesLoadTheEleventhFiresAndTheTwelfthStartsAgain) {
    // Each press adds a tenth, so nine leave the gauge at about 0.9. The tenth only fills it and
    // switches on the button's animator; firing takes one more press.
    press(9);
    EXPECT_LT(gauge().fillAmount(), 1.0f);
    EXPECT_FALSE(loadedGlow().enabled());
    press(1);
    // Compared exactly: full has to be 1 itself, although adding 0.1f ten times in single
    // precision gives slightly more than 1.
    EXPECT_EQ(gauge().fillAmount(), 1.0f);
    EXPECT_TRUE(loadedGlow().enabled());
    EXPECT_TRUE(bolts().empty());

    press(1);
    EXPECT_EQ(bolts().size(), 1u);
    EXPECT_EQ(gauge().fillAmount(), 0.0f);
    EXPECT_FALSE(loadedGlow().enabled());

    press(1);
    EXPECT_NEAR(gauge().fillAmount(), 0.1f, 1e-6);
    EXPECT_EQ(bolts().size(), 1u);
}

TEST_F(Crossbow, CrosshairGrowsOnTheSharkAndKeepsItsScaleWhenTheRayMeetsNothing) {
    EXPECT_FLOAT_EQ(crossScale(), RayCastFromCamera::kCrossOnShark);
    // The shark's box is centred at z = 12 and 3 m long, so its near face is at 12 - 1.5 = 10.5.
    EXPECT_NEAR(ray().HitLocation.z, 10.5f, 0.01f);  // the shark's near face

    // The rock is 30 m to the side and 12 m ahead, and atan(30 / 12) is about 68.2 degrees.
    turnTo({0, 68.2f, 0});  // on the rock
    EXPECT_FLOAT_EQ(crossScale(), RayCastFromCamera::kCrossIdle);
    const glm::vec3 onRock = ray().HitLocation;

    turnTo({0, 180, 0});  // open water behind
    EXPECT_FLOAT_EQ(crossScale(), RayCastFromCamera::kCrossIdle);
    EXPECT_EQ(ray().HitLocation, onRock);
    // The same empty view now keeps the larger scale, so a ray that meets nothing leaves the
    // crosshair as it was rather than setting it to idle.
    turnTo({0, 0, 0});
    turnTo({0, 180, 0});
    EXPECT_FLOAT_EQ(crossScale(), RayCastFromCamera::kCrossOnShark);
}

// The camera has not looked anywhere yet.
class CrossbowFresh : public Crossbow {
protected:
    // Skips the first frame, so a test can take the shark away before any ray is cast.
    CrossbowFresh() : Crossbow(false) {}
};

TEST_F(CrossbowFresh, AShotBeforeTheRayHasHitAnythingFliesAtTheOrigin) {
    at("Shark")->setActive(false);
    frames(1);
    EXPECT_EQ(ray().HitLocation, glm::vec3(0));
    press(11);
    ASSERT_EQ(bolts().size(), 1u);
    auto* mover = bolts().front()->getComponent<ArrowMover>();
    const glm::vec3 from = at("Spawn")->transform().position();
    // HitLocation is still zero, so the way is the negated spawn point: from (0, 1.8, 0.5) it is
    // about (0, -0.96, -0.27) after normalizing. The bolt's speed of 20 comes from the template.
    EXPECT_NEAR(glm::distance(mover->direction, glm::normalize(-from)), 0, 1e-5);
    EXPECT_NEAR(glm::length(bolts().front()->getComponent<Rigidbody>()->velocity()), 20, 1e-3);
}

TEST_F(Crossbow, ABoltAimedAtItsOwnSpotStaysPutRatherThanFlyingNowhere) {
    press(11);
    ArrowMover& mover = *bolts().front()->getComponent<ArrowMover>();
    // The way to the target has no length here, and normalizing it would put NaN into the
    // velocity. The result must be exactly zero instead.
    mover.MoveArrow(bolts().front()->transform().position());
    EXPECT_EQ(mover.direction, glm::vec3(0));
    EXPECT_EQ(bolts().front()->getComponent<Rigidbody>()->velocity(), glm::vec3(0));
}

TEST_F(Crossbow, ABoltThatHitsTheSharkEndsTheSlowMotionAndCostsItAFifth) {
    press(11);
    frames(1);  // the bolt's first frame
    EXPECT_EQ(timeScale(), ArrowMover::kSlowMotion);
    EXPECT_TRUE(follow().enabled());
    // The view is picked by child index, so the order of Tip and ChaseView under the bolt template
    // matters.
    EXPECT_EQ(follow().currentview.get(), bolts().front()->child(ArrowMover::kChaseView));

    // The bolt has about 10 m to fly at 20 m/s, half a second of game time or one second at half
    // speed. The cap of 200 frames only keeps a bolt that never ends from hanging the test.
    for (int i = 0; i < 200 && !bolts().empty(); ++i) frames(1);
    ASSERT_TRUE(bolts().empty());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(follow().currentview.get(), at("Home"));
    EXPECT_TRUE(get<Animator>("Shark")->isInState("Hit"));
    EXPECT_TRUE(get<ParticleSystem>("Shark/Splash")->isPlaying());
    EXPECT_NEAR(ray().sharkhealth, 0.8f, 1e-6);
    EXPECT_NEAR(get<Slider>("Canvas/SharkBar")->value(), 0.8f, 1e-6);

    // The camera glides home for a second, then the follow lets go.
    seconds(0.9f);
    EXPECT_TRUE(follow().enabled());
    seconds(0.2f);
    EXPECT_FALSE(follow().enabled());
}

TEST_F(Crossbow, ABoltThatMissesFliesItsTimeThenEverythingReturnsAsOnAHit) {
    turnTo({0, 90, 0});  // nothing that way: the last hit point, the shark, stays aimed at
    at("Shark")->setActive(false);
    // The shark is switched off but the hit point it left remains, so the bolt flies through the
    // place where it stood and meets nothing.
    press(11);
    frames(1);
    EXPECT_EQ(timeScale(), ArrowMover::kSlowMotion);
    // 0.85 s of game time at half speed: 1.7 s of play.
    seconds(1.6f);
    EXPECT_EQ(bolts().size(), 1u);
    EXPECT_EQ(timeScale(), ArrowMover::kSlowMotion);
    seconds(0.2f);
    EXPECT_TRUE(bolts().empty());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(follow().currentview.get(), at("Home"));
    EXPECT_FLOAT_EQ(ray().sharkhealth, 1.0f);
}

TEST_F(Crossbow, ABoltEndingUnderAStoppedPanelLeavesPlayStopped) {
    turnTo({0, 90, 0});
    at("Shark")->setActive(false);
    press(11);
    frames(1);
    get<GameManager>("GameManager")->SkipOpen();  // play crawls at 0.001 under the question
    // 200 steps of 5 s at a scale of 0.001 make 1 s of game time, more than the 0.85 s a bolt
    // flies.
    world.stepFrames(200, 5.0f);                  // long enough for the bolt's whole flight
    EXPECT_TRUE(bolts().empty());
    // The bolt's end normally sets the clock back to 1. Here the panel holds it, and writing 1
    // would start play under the open question.
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);
    get<GameManager>("GameManager")->SkipClose();
    // Closing gives full speed and not the slow motion that ran when the panel opened, since the
    // bolt has ended meanwhile.
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Crossbow, HealthAfterBitesAndHits) {
    // Five fifths off 1 in single precision leave a hair above 0: the player falls on the
    // sixth bite, the shark (dead below 0.1) on the fifth hit.
    struct Case {
        int times;
        bool playerLost;
    };
    for (Case c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{8, true}}) {
        SCOPED_TRACE(c.times);
        // The cases share one world, so the panel, the health and its bar are put back before each
        // of them.
        at("Canvas/LevelFailPanel")->setActive(false);
        ray().playerhealth = 1;
        get<Slider>("Canvas/PlayerBar")->setValue(1);
        for (int i = 0; i < c.times; ++i) ray().Playerhealth();
        EXPECT_EQ(at("Canvas/LevelFailPanel")->activeSelf(), c.playerLost);
        // The sixth bite takes the health to about -0.2, where it stays without being raised to 0.
        // Eight bites therefore end at the same value as six.
        const float expected = c.times <= 6 ? 1.0f - 0.2f * c.times : 1.0f - 0.2f * 6;
        EXPECT_NEAR(ray().playerhealth, expected, 1e-5);  // calls after the bar is empty do nothing
    }
}

TEST_F(Crossbow, FollowGlidesToThePointHeldInTheViewAndStandsStillWithoutOne) {
    SceneObject* view = at("Shark");
    follow().setEnabled(true);
    frames(10);
    // The follow is enabled but has no currentview, so ten frames must leave the camera exactly
    // where it was.
    EXPECT_EQ(at("AimCamera")->transform().position(), glm::vec3(0, 2, 0));  // no view yet

    view->transform().setEulerAngles({0, 90, 0});
    follow().currentview = view;
    // With the view turned 90 degrees, 1.5 m behind it lies along -X: from (0, 2, 12) the goal is
    // (-1.5, 2.3, 12). The view must be turned before this is computed.
    const glm::vec3 goal = view->transform().transformPoint({0, 0.3f, -1.5f});
    float last = glm::distance(at("AimCamera")->transform().position(), goal);
    // The distance has to shrink in every group of five frames, which rules out both a single jump
    // to the goal and swinging past it.
    for (int i = 0; i < 5; ++i) {
        frames(5);
        const float now = glm::distance(at("AimCamera")->transform().position(), goal);
        EXPECT_LT(now, last);
        last = now;
    }
    seconds(3);
    EXPECT_NEAR(glm::distance(at("AimCamera")->transform().position(), goal), 0, 0.05f);
    EXPECT_NEAR(at("AimCamera")->transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(Crossbow, DragsTurnTheAimWithinItsTiltButNotWhileTheChaseHasTheCamera) {
    MotionInput& motion = *MotionInput::of(world);
    auto drag = [&](glm::vec2 pixels) {
        motion.addLookDrag(pixels, 1080);
        frames(2);
    };
    // A drag of 1080 pixels is worth dragDegreesPerScreen, the same 1080 that the lambda passes
    // along with the drag.
    const float degreesPerPixel = motion.dragDegreesPerScreen / 1080;
    drag({100, 0});
    const glm::vec3 turned = at("AimCamera")->transform().eulerAngles();
    EXPECT_NEAR(turned.y, 100 * degreesPerPixel, 0.01f);
    // Euler angles may come back as 340 instead of -20. The remainder by 360 brings them into -180
    // to 180 before they are compared.
    EXPECT_NEAR(std::remainder(turned.x, 360.0f), 0, 0.01f);
    drag({0, 1000});  // far up: held at the limit
    EXPECT_NEAR(std::remainder(at("AimCamera")->transform().eulerAngles().x, 360.0f), -20, 0.01f);

    turnTo({0, 0, 0});
    press(11);
    frames(1);
    ASSERT_TRUE(follow().enabled());
    const glm::quat chased = at("AimCamera")->transform().rotation();
    drag({300, 0});
    // Only the chase turns it now: toward the bolt, which flies straight ahead.
    EXPECT_LT(glm::angle(chased * glm::inverse(at("AimCamera")->transform().rotation())), 0.2f);
}

// A figure holding the crossbow and the camera it aims with.
const char* const kHeld = R"(scene: Held
objects:
  - name: Aim
    position: [1, 2, -3]
    rotation: [10, 30, 0]
  - name: Diver
    components: [{type: CharacterBody, fields: {kind: humanoid}}]
    children:
      - name: Bow
        position: [0.1, 1.45, 0.5]
        components: [{type: HeldCrossbow, fields: {aim: Aim, holder: Diver}}]
)";

// The scene gives the diver no Animator of its own, so arms() finds the one that comes with the
// figure below it. That is why the constructor runs a frame first.
class HeldBow : public SceneText {
protected:
    HeldBow() {
        registerWorldTypes();
        load(kHeld);
        frames(1);
    }
    Animator& arms() { return *at("Diver")->getComponentInChildren<Animator>(); }
    // The angle in radians of the rotation that takes the aim to the bow; zero means that both
    // point the same way with the same roll.
    float offAim() {
        return glm::angle(at("Diver/Bow")->transform().rotation() *
                          glm::inverse(at("Aim")->transform().rotation()));
    }
};

TEST_F(HeldBow, TheArmsHoldItUpAndItPointsWhereTheAimTurnsThatFrame) {
    EXPECT_EQ(arms().layerWeight(1), 1);
    EXPECT_LT(offAim(), 1e-4f);
    // One frame is all the bow gets, so it has to read the aim in that same frame and may not
    // trail behind it.
    at("Aim")->transform().setEulerAngles({-15, -40, 0});
    frames(1);
    EXPECT_LT(offAim(), 1e-4f);
    EXPECT_NEAR(
        glm::distance(at("Diver/Bow")->transform().localPosition(), glm::vec3(0.1f, 1.45f, 0.5f)),
        0, 1e-5f)
        << "it turns in the hands, it does not move out of them";
    // Put away, the arms come down; taken up again, they rise.
    at("Diver/Bow")->setActive(false);
    // The arms drop as part of switching the bow off, with no frame in between, while raising them
    // again is given one.
    EXPECT_EQ(arms().layerWeight(1), 0);
    at("Diver/Bow")->setActive(true);
    frames(1);
    EXPECT_EQ(arms().layerWeight(1), 1);
}

TEST_F(HeldBow, TurningTheHolderBringsTheBowRoundInItsArms) {
    get<HeldCrossbow>("Diver/Bow")->turnHolder = true;
    at("Aim")->transform().setEulerAngles({-15, -40, 0});
    frames(1);
    EXPECT_LT(offAim(), 1e-4f) << "the bow still points where the aim does";
    // Only the aim's yaw of -40 goes to the body. The pitch of -15 is left to the bow, or the
    // diver would lean back.
    const glm::vec3 body = at("Diver")->transform().eulerAngles();
    EXPECT_NEAR(std::remainder(body.y, 360.0f), -40, 0.01f);
    EXPECT_NEAR(std::remainder(body.x, 360.0f), 0, 0.01f) << "the body stays upright";
    EXPECT_NEAR(std::remainder(body.z, 360.0f), 0, 0.01f);
    // The bow's place before the chest has come round with the body.
    const glm::vec3 held = glm::inverse(at("Diver")->transform().rotation()) *
                           (at("Diver/Bow")->transform().position() - glm::vec3(0));
    // The diver stands at the origin, so undoing its rotation gives the bow's place in the body's
    // own axes, which must still be the offset written in the scene.
    EXPECT_NEAR(glm::distance(held, glm::vec3(0.1f, 1.45f, 0.5f)), 0, 1e-4f);
}

// A view over a shooter's shoulder that swings round them, and one that turns on its spot.
const char* const kSwing = R"(scene: Swing
objects:
  - {name: Shoulders, position: [2, 1.5, 4]}
  - {name: Far, position: [-20, 6, 30]}
  - name: Over
    position: [3.3, 2.2, 0.6]
    rotation: [8, 0, 0]
    components: [{type: AimLook, fields: {minPitch: -30, maxPitch: 40, pivot: Shoulders}}]
  - name: OnItsSpot
    position: [3.3, 2.2, 0.6]
    rotation: [8, 0, 0]
    components: [{type: AimLook}]
)";

class Swing : public SceneText {
protected:
    Swing() {
        registerWorldTypes();
        load(kSwing);
        frames(1);
        // Taken after the first frame and before any drag, as the framing that every later swing
        // has to keep.
        start = seen("Over");
    }
    // Where the shoulders stand in the view's own axes: what fixes them on the screen.
    glm::vec3 seen(std::string_view view) {
        // At the start the shoulders are (-1.3, -0.7, 3.4) from the view. Undoing its 8 degree
        // downward tilt gives about (-1.3, -0.22, 3.46). If that stays the same, the shooter stays
        // at the same spot on the screen.
        const Transform& t = at(view)->transform();
        return glm::inverse(t.rotation()) *
               (at("Shoulders")->transform().position() - t.position());
    }
    glm::vec3 start{0};
};

TEST_F(Swing, DragsAndLooksSwingTheViewRoundTheShooterWhoStaysWhereTheViewFramedThem) {
    MotionInput& motion = *MotionInput::of(world);
    const float pixelsPerDegree = 1080 / motion.dragDegreesPerScreen;
    // The drags add up. The yaw goes to 60, -90 and -60, while the tilt goes from 8 to -12 and
    // would then reach -82, so the last drag runs into the limit of -30.
    for (glm::vec2 degrees : {glm::vec2(60, 0), glm::vec2(-150, 20), glm::vec2(30, 70)}) {
        SCOPED_TRACE(degrees.x);
        motion.addLookDrag(degrees * pixelsPerDegree, 1080);
        frames(2);
        EXPECT_NEAR(glm::distance(seen("Over"), start), 0, 1e-3f);
        EXPECT_NEAR(
            glm::distance(at("OnItsSpot")->transform().position(), glm::vec3(3.3f, 2.2f, 0.6f)), 0,
            1e-5f)
            << "without a pivot the view turns where it stands";
    }
    const float pitch = std::remainder(at("Over")->transform().eulerAngles().x, 360.0f);
    EXPECT_NEAR(pitch, -30, 0.01f) << "the tilt keeps its limit on the swing";

    // LookAt works at once, without a frame. Turning also moves the view round its pivot, so an
    // aim taken from the old position would miss.
    get<AimLook>("Over")->LookAt(at("Far"));
    const Transform& over = at("Over")->transform();
    const glm::vec3 toFar = glm::normalize(at("Far")->transform().position() - over.position());
    EXPECT_GT(glm::dot(over.forward(), toFar), std::cos(glm::radians(0.05f)))
        << "the look is taken from where the swing leaves the view";
    EXPECT_NEAR(glm::distance(seen("Over"), start), 0, 1e-3f);
}

TEST_F(Crossbow, ArrowScrollsItsTextureAndWrapsPastTwoLengths) {
    // Replaces the fight that the fixture loaded; this test needs only its registered types.
    load(R"(scene: Sign
objects:
  - name: Sign
    components:
      - {type: MeshFilter, fields: {mesh: plane}}
      - {type: MeshRenderer, fields: {materials: [path]}}
      - {type: Arrow, fields: {x: 0.25, speed: 2}}
)");
    frames(1);
    auto* arrow = get<Arrow>("Sign");
    ASSERT_TRUE(arrow->mat);
    seconds(0.5f);
    EXPECT_NEAR(arrow->mat->mainTextureOffset().y, -1.04f, 1e-4);  // 26 frames of 0.04
    EXPECT_FLOAT_EQ(arrow->mat->mainTextureOffset().x, 0.25f);
    // Past -2 the offset starts again from 0 and then takes its step of 0.04. Keeping the extra
    // 0.01 would give -0.05.
    arrow->y = -2.01f;
    frames(1);
    EXPECT_NEAR(arrow->mat->mainTextureOffset().y, -0.04f, 1e-5);
}

}  // namespace
}  // namespace sp::test
