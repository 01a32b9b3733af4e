// Random taps, drags and keys through every scene of the build list, a few thousand frames in
// all: nothing may crash, hang or trip the sanitizers (this runs in the sanitizer build too).
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "tests/app/AppTestSupport.h"

namespace sp::test {
namespace {

TEST(Monkey, PlaysThroughEverySceneWithoutACrash) {
    log().setEcho(false);
    SessionConfig config;
    config.scenesDir = sourceScenesDir();
    std::string error;
    auto session = GameSession::open(config, error);
    ASSERT_TRUE(session) << error;

    std::string script;
    int scenes = 0;
    for (const SceneEntry& scene : session->scenes().buildList()) {
        script += "- load: " + scene.name + "\n- monkey: {frames: 600}\n";
        ++scenes;
    }
    ASSERT_GE(scenes, 3);
    ScratchDir dir;
    writeFile(dir / "monkey.yaml", script);
    for (const char* seed : {"11", "12"}) {
        const ProcessResult r = runGame(
            {"--scenario", dir / "monkey.yaml", "--seed", seed, "--data-dir", dir / "data"});
        EXPECT_EQ(r.signal, 0) << "seed " << seed << "\n" << r.out;
        EXPECT_EQ(r.code, 0) << "seed " << seed << "\n"
                             << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    }
}

}  // namespace
}  // namespace sp::test
