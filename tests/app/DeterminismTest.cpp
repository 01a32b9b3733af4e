// One seed and one script give one game: the same output (log and checksums) and the same
// settings store, run after run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "app/AllTypes.h"
#include "app/GameSession.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/AppTestSupport.h"

namespace fs = std::filesystem;

namespace sp::test {
namespace {

struct Session {
    ProcessResult run;
    std::vector<std::pair<std::string, std::int32_t>> store;
};

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// What every play of a test reads: one copy of the session, the scenes and the content, taken
// before the first play, and a cooked cache of their own (the first play parses, the later ones
// read it back). The working tree may change while a long test run goes on (an edit, a merge)
// and other runs share the build's cache; neither may tell two plays apart.
void snapshotSources(const ScratchDir& dir) {
    for (const char* folder : {"scenes", "content"})
        fs::copy(fs::path(SP_SOURCE_DIR) / folder, dir / folder, fs::copy_options::recursive);
    fs::copy_file(fs::path(SP_SOURCE_DIR) / "tests/scenarios/LongSession.yaml",
                  dir / "LongSession.yaml");
}

// Plays the long session with `seed` in a data folder of the same name every time, so that
// even lines naming the folder match. Each run also bakes its navigation mesh afresh into a
// folder of its own: with the build's shared bake the first run after a park change bakes and
// says so, and the next one reads it silently.
Session play(const ScratchDir& dir, std::uint32_t seed) {
    const std::string data = dir / "data", baked = dir / "baked";
    fs::remove_all(data);
    fs::remove_all(baked);
    Session s;
    s.run = runGame({"--scenario", dir / "LongSession.yaml", "--seed", std::to_string(seed),
                     "--data-dir", data},
                    {{"SUMMERPARK_BAKED_DIR", baked},
                     {"SUMMERPARK_SCENES_DIR", dir / "scenes"},
                     {"SUMMERPARK_CONTENT_DIR", dir / "content"},
                     {"SUMMERPARK_COOKED_DIR", dir / "cooked"}});
    s.store = SettingsStore::openFolder(data)->entries();
    return s;
}

TEST(Determinism, OneSeedPlaysTheSameSessionTwice) {
    log().setEcho(false);
    ScratchDir dir;
    snapshotSources(dir);
    const Session first = play(dir, 4242), second = play(dir, 4242);
    ASSERT_EQ(first.run.code, 0) << first.run.out;
    int checksums = 0;
    for (const std::string& line : first.run.lines())
        checksums += line.find(": checksum ") != std::string::npos;
    EXPECT_GE(checksums, 5);
    EXPECT_EQ(first.run.out, second.run.out);
    EXPECT_EQ(first.store, second.store);
    EXPECT_FALSE(first.store.empty());

    // The seed is what decides: other seeds pick other activities.
    std::set<std::string> outputs{first.run.out};
    for (std::uint32_t seed : {1u, 2u}) outputs.insert(play(dir, seed).run.out);
    EXPECT_EQ(outputs.size(), 3u);
}

// What a scripted session plays may not hang on how fast the machine runs it, nor on what an
// earlier run left behind: here one seed plays first with cold caches (every scene file parsed,
// the navigation mesh built), then with them warm (the cooked files read back, the bake read)
// and every frame slowed down. A load that finished by the clock, physics that dropped time on
// a slow frame or a cache that read back something else would change a checksum.
TEST(Determinism, SlowFramesAndWarmCachesPlayTheSameSession) {
    log().setEcho(false);
    registerAllTypes();
    ScratchDir dir;
    writeFile(dir / "session.yaml",
              "- prefs: {CurrentLevel: 9, UnlockedLevel: 9}\n"
              "- load: GamePlay\n"
              "- frames: 120\n"
              "- checksum: park\n"
              "- call: {target: {component: GameManager}, op: Next}\n"
              "- until: {target: Canvas/loading, active: false, within: 5}\n"
              "- frames: 60\n"
              "- checksum: after the load\n");
    ScopedEnv cooked("SUMMERPARK_COOKED_DIR", dir / "cooked");
    ScopedEnv baked("SUMMERPARK_BAKED_DIR", dir / "baked");
    // Uneven, as a loaded machine's frames are; a background load's slices slower still.
    int frame = 0, slices = 0;
    const ScenarioHooks slow{
        [&](World& world) {
            std::this_thread::sleep_for(std::chrono::microseconds(300 + 900 * (frame++ % 4)));
            world.system<SceneManager>()->setLoadSliceHook([&slices] {
                ++slices;
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            });
        },
        {}};
    auto play = [&](const std::string& data, const ScenarioHooks& hooks) {
        SessionConfig config;
        config.scenesDir = sourceScenesDir();
        config.seed = 4242;
        config.dataDir = dir / data;
        testing::internal::CaptureStdout();
        const int code = runScenario(dir / "session.yaml", config, "", hooks);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << out;
        return out;
    };
    const std::string cold = play("cold", {});
    ASSERT_TRUE(fs::exists(dir / "baked") && !fs::is_empty(dir / "cooked")) << cold;
    const std::string warmAndSlow = play("warm", slow);
    EXPECT_GT(frame, 180);
    EXPECT_GT(slices, 10);
    EXPECT_NE(cold.find(": checksum after the load "), std::string::npos) << cold;
    EXPECT_EQ(cold, warmAndSlow);
}

}  // namespace
}  // namespace sp::test
