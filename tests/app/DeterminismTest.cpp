// One seed and one script give one game: the same output (log and checksums) and the same
// settings store, run after run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/AppTestSupport.h"

namespace fs = std::filesystem;

namespace sp::test {
namespace {

struct Session {
    ProcessResult run;
    std::vector<std::pair<std::string, std::int32_t>> store;
};

// Plays the long session with `seed` in a data folder of the same name every time, so that
// even lines naming the folder match. Each run also bakes its navigation mesh afresh into a
// folder of its own: with the build's shared bake the first run after a park change bakes and
// says so, and the next one reads it silently.
Session play(const ScratchDir& dir, std::uint32_t seed) {
    const std::string data = dir / "data", baked = dir / "baked";
    fs::remove_all(data);
    fs::remove_all(baked);
    Session s;
    s.run = runGame({"--scenario", std::string(SP_SOURCE_DIR) + "/tests/scenarios/LongSession.yaml",
                     "--seed", std::to_string(seed), "--data-dir", data},
                    {{"SUMMERPARK_BAKED_DIR", baked}});
    s.store = SettingsStore::openFolder(data)->entries();
    return s;
}

TEST(Determinism, OneSeedPlaysTheSameSessionTwice) {
    log().setEcho(false);
    ScratchDir dir;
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

}  // namespace
}  // namespace sp::test
