/*
 * Loads the real GamePlay scene and simulates it in 0.02 s steps to watch the characters and carts
 * that move through the park. A shared loop advances the world and calls a per-frame probe, which
 * either sums the ground each mover covers or tracks the nearest one to a player standing in the
 * way. Positions are compared on the ground plane alone.
 */
#include <gtest/gtest.h>

#include "app/AllTypes.h"
#include "core/progress/PlayerPrefsManager.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"

namespace sp {
namespace {

constexpr float kFrame = 0.02f;

// The park as the game loads it, played with the task panel out of the way.
class ParkWalkers : public ::testing::Test {
protected:
    World world;

    void SetUp() override {
        registerAllTypes();
        openSettingsInMemory();
        installEngineSystems(world, EngineConfig{});
        // Set before the load, so the scene comes up with activity 3 as the current one.
        PlayerPrefsManager::ActivityPref(3);
        ASSERT_TRUE(sceneManager()->loadSceneNow("GamePlay"));
    }
    // Time scale goes back to 1 before every step, so a pause set during one frame cannot hold up
    // the next. The probe runs after the step and sees the new positions.
    void play(int frames, const std::function<void()>& each) {
        for (int i = 0; i < frames; ++i) {
            world.time().setTimeScale(1);
            world.step(kFrame);
            each();
        }
    }
    // Both groups must exist in the scene, as their children are read without a check.
    std::vector<SceneObject*> movers() {
        std::vector<SceneObject*> out;
        for (const char* group : {"Walkers/People", "Walkers/Carts"}) {
            SceneObject* g = world.find(group);
            for (std::size_t i = 0; i < g->childCount(); ++i) out.push_back(g->child(i));
        }
        out.push_back(world.find("Walkers/Pony"));
        return out;
    }
};

float flat(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Distance is summed frame by frame, because a mover that turns back or closes a loop may end near
// its start. 50 * 60 steps of 0.02 s make 60 s, so 25 m asks for about 0.42 m/s on average.
TEST_F(ParkWalkers, EveryoneKeepsMovingAlongTheirRoutes) {
    auto all = movers();
    ASSERT_GE(all.size(), 12u + 3u + 1u);
    std::vector<float> travelled(all.size(), 0);
    std::vector<glm::vec3> last;
    for (SceneObject* o : all) last.push_back(o->transform().position());
    play(50 * 60, [&] {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const glm::vec3 p = all[i]->transform().position();
            travelled[i] += flat(p, last[i]);
            last[i] = p;
        }
    });
    // A minute even at the slowest stroll covers over 30 m; anyone stuck shows here.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_GT(travelled[i], 25) << all[i]->name();
}

TEST_F(ParkWalkers, NobodyWalksThroughThePlayerStandingOnTheAvenue) {
    SceneObject* player = world.find("PlayerRoot/Boy");
    ASSERT_TRUE(player && player->activeInHierarchy());
    player->transform().setPosition({0, 0, -66});
    auto all = movers();
    float closest = 100;
    std::string who;
    play(50 * 30, [&] {
        for (SceneObject* o : all)
            if (float d = flat(o->transform().position(), player->transform().position());
                d < closest) {
                closest = d;
                who = o->name();
            }
    });
    // The avenue's walkers pass the player both ways: shoulders (0.35 + 0.4) never overlap.
    EXPECT_GT(closest, 0.7f) << who;
    // Keeping clear must not come from the player being shoved aside: half a metre of drift is the
    // limit.
    EXPECT_LT(flat(player->transform().position(), {0, 0, -66}), 0.5f);
}

}  // namespace
}  // namespace sp
