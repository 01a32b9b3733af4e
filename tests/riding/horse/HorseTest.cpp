#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "effects/EffectsTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/control/FreeLookCamera.h"
#include "riding/RidingTypes.h"
#include "riding/horse/HorseFootSound.h"
#include "riding/horse/ModelsAnimator.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// The stable's horse: a built horse under an object that carries its hooves' sound and its
// animation operations, a pose to put it at, and the camera rig that follows the player.
const char* const kHorse = R"(scene: Horse
objects:
  - name: Horse
    components:
      - {type: CharacterBody, fields: {kind: horse}}
      - {type: AudioSource}
      - {type: HorseFootSound}
      - {type: ModelsAnimator, fields: {model: Horse, ModelPose: Gate}}
  - {name: Gate, position: [4, 0, 9], rotation: [0, 90, 0]}
  - {name: Rig, components: [{type: FreeLookCamera}]}
  - {name: Player, position: [0, 0, -20]}
)";

class Horse : public SceneText {
protected:
    Horse() {
        registerEffectsTypes();
        registerWorldTypes();
        registerRidingTypes();
        load(kHorse);
        hooves = get<HorseFootSound>("Horse");
        for (int i = 0; i < 6; ++i) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = "hoof" + std::to_string(i);
            clip->samples.assign(4800, 0.0f);  // 0.1 s
            hooves->horseStepSound.push_back(clip);
        }
        source = get<AudioSource>("Horse");
        frames(1);
        animator = get<ModelsAnimator>("Horse")->animator();
    }
    // Footfalls heard over `s` seconds: each one starts a hoof sound afresh.
    int footfalls(float s) {
        int heard = 0;
        double last = source->time();
        bool was = source->isPlaying();
        for (int i = 0; i < int(s / kFrame + 0.5f); ++i) {
            frames(1);
            const bool now = source->isPlaying();
            if (now && (!was || source->time() < last)) {
                ++heard;
                drawn.push_back(source->clip()->name);
            }
            was = now;
            last = source->time();
        }
        return heard;
    }

    HorseFootSound* hooves;
    AudioSource* source;
    Animator* animator;
    std::vector<std::string> drawn;
};

TEST_F(Horse, EachHoofThatStrikesTheGroundSoundsAndStandingStillNoneDoes) {
    ASSERT_TRUE(animator) << "the built horse's animator, on the child the model is built as";
    EXPECT_EQ(footfalls(2), 0) << "standing";
    animator->setBool("Walk", true);
    footfalls(0.6f);  // into the walk
    EXPECT_NEAR(footfalls(2.4f), 8, 1) << "four hooves a stride, a stride each 1.2 s";
    animator->setBool("Run", true);
    footfalls(0.6f);
    EXPECT_NEAR(footfalls(1.1f), 8, 1) << "four hooves a stride, a stride each 0.55 s";
    EXPECT_FALSE(errorLogged("FootStepOne"));
    // The first five sounds are drawn from, and over many steps each of them.
    footfalls(4);
    for (const std::string& name : drawn) EXPECT_NE(name, "hoof5");
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), "hoof" + std::to_string(i)), drawn.end());
}

TEST_F(Horse, AShortListOfHoofSoundsNeverReachesPastItsEnd) {
    hooves->horseStepSound.resize(2);
    for (int i = 0; i < 40; ++i) hooves->FootStepOne();
    EXPECT_TRUE(source->isPlaying());
    hooves->horseStepSound.clear();
    hooves->FootStepOne();  // nothing to play: nothing happens
    EXPECT_FALSE(errorLogged("HorseFootSound"));
}

TEST_F(Horse, TheDelayedPlacementPutsTheModelAtItsPoseAMomentLater) {
    auto* m = get<ModelsAnimator>("Horse");
    m->WaitFunctionPosRot();
    seconds(0.3f);
    EXPECT_LT(glm::length(at("Horse")->transform().position()), 1e-4f);
    seconds(0.1f);
    EXPECT_LT(glm::distance(at("Horse")->transform().position(), glm::vec3(4, 0, 9)), 1e-4f);
    const glm::vec3 ahead = at("Horse")->transform().forward();
    EXPECT_NEAR(ahead.x, 1, 1e-4f);
}

TEST_F(Horse, TheCameraRigIsHandedToTheObjectThatCarriesTheOperationsNotToItsModel) {
    auto* m = get<ModelsAnimator>("Horse");
    m->model = at("Player");
    auto* rig = get<FreeLookCamera>("Rig");
    m->ChangeCameraTarget(rig);
    EXPECT_EQ(rig->target.get(), at("Horse"));
    // And the bool, trigger and layer operations reach the model's animator wherever it sits.
    m->model = at("Horse");
    m->Animationtrue("Run");
    EXPECT_TRUE(animator->getBool("Run"));
    m->Animationfalse("Run");
    EXPECT_FALSE(animator->getBool("Run"));
    m->AnimationIsTrigger("Jump");
    frames(2);
    EXPECT_TRUE(animator->isInState("Gallop Jump"));
}

}  // namespace
}  // namespace sp::test
