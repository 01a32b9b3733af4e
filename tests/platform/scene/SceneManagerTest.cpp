/*
 * Runs SceneManager against real files in a temporary folder and steps the world to see when
 * scenes change. A load is asked for at once, at the end of the frame, or in the background over
 * several frames, and in each case the tests check what remains of the old scene. Recorder lines
 * show the order of teardown and creation, and the log shows why a load was refused. Tests that
 * need other files write them first and then build a new world and manager on the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "tests/platform/scene/SceneFixtures.h"

namespace sp::test {
namespace {

namespace fs = std::filesystem;

// A scenes folder of its own per test: a build list and a few small scenes.
class SceneManager_ : public ::testing::Test {
protected:
    fs::path dir;
    Journal j;
    // Held by pointer so that a test can replace it after changing the files, and so that TearDown
    // can end it at a chosen moment.
    std::unique_ptr<World> world;
    // Belongs to the world, so it has to be fetched again whenever the world is replaced.
    SceneManager* scenes = nullptr;

    void SetUp() override {
        registerSceneFixtures();
        dir = fs::temp_directory_path() /
              ("sp_scenes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same name may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        // A bare name stands for a file of that name in the folder; Park shows the longer form,
        // with a path of its own.
        write("BuildList.yaml", "- Splash\n- {name: Park, file: park/Park.yaml}\n- Broken\n");
        write("Splash.yaml",
              "objects: [{name: Logo, components: [{type: Recorder, fields: {label: logo}}]}]");
        fs::create_directories(dir / "park");
        write("park/Park.yaml", R"(scene: Park
objects:
  - {name: Gate, components: [{type: Recorder, fields: {label: gate}}]}
  - {name: Lawn}
  - {template: Bench, name: Bench1}
)");
        write("templates/Bench.yaml",
              "{name: Bench, components: [{type: Recorder, fields: {label: bench}}]}");
        // The misspelt field is what makes this scene fail to load.
        write("Broken.yaml",
              "objects:\n  - {name: X, components: [{type: Recorder, fields: {lable: x}}]}\n");
        Recorder::journal() = &j;
        world = std::make_unique<World>();
        scenes = &world->addSystem<SceneManager>(*world, dir.string());
    }
    void TearDown() override {
        // The world goes first: its Recorders still write their last lines, so the journal pointer
        // must be valid until then.
        world.reset();
        Recorder::journal() = nullptr;
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
};

TEST_F(SceneManager_, ReadsTheBuildListInOrder) {
    ASSERT_EQ(scenes->buildList().size(), 3u);
    EXPECT_EQ(scenes->startScene(), "Splash");
    EXPECT_EQ(scenes->entry("Park")->file, (dir / "park/Park.yaml").string());
    EXPECT_EQ(scenes->entry("Nowhere"), nullptr);
}

TEST_F(SceneManager_, LoadSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
    ASSERT_TRUE(scenes->loadSceneNow("Splash"));
    // Kept for later: the survivor must still carry this id after the scene it came from has gone.
    const int splashId = scenes->activeSceneId();
    SceneObject* keeper = world->createObject("Keeper");
    keeper->addComponent<Recorder>()->label = "keeper";
    keeper->markSurvive();
    // Lets the first frame of the keeper pass before the journal is emptied, so that the lines
    // compared at the end come from the switch alone.
    world->step(0.02f);
    j.lines.clear();

    bool sawSplashAfterRequest = false;
    auto* probe = world->createObject("Asker")->addComponent<Probe>();
    probe->onFrameDo = [&](Probe&) {
        scenes->loadScene("Park");
        sawSplashAfterRequest = world->find("Logo") != nullptr;
        // Makes the request a single one, though Asker may live for more frames.
        probe->onFrameDo = nullptr;
    };
    world->step(0.02f);  // first frame of Asker
    world->step(0.02f);
    EXPECT_TRUE(sawSplashAfterRequest) << "the old scene plays out the frame that asked";
    EXPECT_EQ(scenes->activeScene(), "Park");
    EXPECT_EQ(world->find("Logo"), nullptr);
    EXPECT_EQ(world->find("Asker"), nullptr);
    EXPECT_TRUE(world->find("Gate") && world->find("Lawn") && world->find("Bench1"));
    EXPECT_EQ(world->find("Keeper"), keeper);
    EXPECT_EQ(keeper->sceneId(), splashId);
    EXPECT_NE(world->find("Gate")->sceneId(), splashId);
    // The old scene is disabled and destroyed before anything of the new one is created, and the
    // new objects follow in file order. The keeper wrote no line, so the switch did not even
    // disable it.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"logo.disable", "logo.destroy", "gate.create",
                                                 "gate.enable", "bench.create", "bench.enable"}));
}

TEST_F(SceneManager_, BackgroundLoadSpreadsOverFramesThenSwitches) {
    ASSERT_TRUE(scenes->loadSceneNow("Splash"));
    auto load = scenes->loadSceneAsync("Park");
    std::vector<float> bar;
    int frames = 0;
    // The cap of 100 frames turns a load that never finishes into a failed test instead of an
    // endless loop.
    while (!load->isDone() && frames < 100) {
        EXPECT_EQ(scenes->activeScene(), "Splash") << "the old scene plays on while loading";
        EXPECT_TRUE(world->find("Logo"));
        world->step(0.02f);
        ++frames;
        // Noted only while the load is unfinished, so the final 1.0 stays out of the list and its
        // last entry is the full bar at 0.9.
        if (!load->isDone()) bar.push_back(load->progress());
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_GE(frames, 4);
    for (std::size_t i = 0; i + 1 < bar.size(); ++i) {
        EXPECT_LT(bar[i], 0.9f);
        EXPECT_LE(bar[i], bar[i + 1]);
    }
    EXPECT_FLOAT_EQ(bar.back(), 0.9f) << "a full bar shows for a frame before the switch";
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(scenes->activeScene(), "Park");
    EXPECT_EQ(world->find("Logo"), nullptr);
    EXPECT_TRUE(world->find("Bench1"));
}

TEST_F(SceneManager_, ABadSceneLeavesTheCurrentOneAsItWas) {
    ASSERT_TRUE(scenes->loadSceneNow("Splash"));
    log().clear();
    EXPECT_FALSE(scenes->loadSceneNow("Broken"));
    // The column is that of the field's value: in the second line of Broken.yaml the key starts at
    // column 54 and the x at 61.
    EXPECT_TRUE(log().contains("scene 'Broken' not loaded: " + (dir / "Broken.yaml").string() +
                               ":2:61: Recorder has no field 'lable'"))
        << (log().lines().empty() ? "" : log().lines().back().text);
    EXPECT_EQ(scenes->activeScene(), "Splash");
    EXPECT_TRUE(world->find("Logo"));

    auto load = scenes->loadSceneAsync("Broken");
    // A background load moves only as frames pass, so its failure shows only after some steps.
    world->stepFrames(10, 0.02f);
    EXPECT_TRUE(load->failed());
    // A failed load does not count as done, so code that waits for isDone() alone would wait
    // forever.
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(world->find("Logo"));
    EXPECT_EQ(world->roots().size(), 1u) << "nothing of the broken scene is left over";

    EXPECT_FALSE(scenes->loadSceneNow("Nowhere"));
    EXPECT_TRUE(log().contains("no scene named 'Nowhere' in the build list"));
    // Even for an unknown name the caller gets an object to ask, already marked as failed, and not
    // null.
    EXPECT_TRUE(scenes->loadSceneAsync("Nowhere")->failed());
}

TEST_F(SceneManager_, TemplatesAreFoundInTheListedFoldersAndOnlyOnce) {
    write("TemplateFolders.yaml", "- templates\n- park\n");
    write("park/Pond.yaml", "{name: Pond, children: [{template: Bench}]}");
    write("Pondside.yaml", "objects: [{template: Pond}]");
    write("BuildList.yaml", "- Pondside\n- Elsewhere\n- Doubled\n");
    write("Elsewhere.yaml", "objects: [{template: Fountain}]");
    write("Doubled.yaml", "objects: [{template: Bench}]");
    // The new world is made before the assignment destroys the old one. From then on scenes points
    // into the dead world, until the next line replaces it.
    world = std::make_unique<World>();
    scenes = &world->addSystem<SceneManager>(*world, dir.string());
    EXPECT_EQ(scenes->templateFolders(), (std::vector<std::string>{"templates", "park"}));

    ASSERT_TRUE(scenes->loadSceneNow("Pondside"));
    EXPECT_TRUE(world->find("Pond/Bench")) << "a template of park/ uses one of templates/";

    log().clear();
    EXPECT_FALSE(scenes->loadSceneNow("Elsewhere"));
    EXPECT_TRUE(log().contains(
        "scene 'Elsewhere' not loaded: " + (dir / "Elsewhere.yaml").string() +
        ":1:22: unknown template 'Fountain' (no Fountain.yaml in templates/, park/ of " +
        dir.string() + ")"))
        << (log().lines().empty() ? "" : log().lines().back().text);

    // Written while the manager is already running, and after Bench was used once by Pondside. The
    // clash is still noticed, so the folders are looked at again for each load.
    write("park/Bench.yaml", "{name: Bench}");
    log().clear();
    EXPECT_FALSE(scenes->loadSceneNow("Doubled"));
    EXPECT_TRUE(log().contains(
        "scene 'Doubled' not loaded: " + (dir / "Doubled.yaml").string() +
        ":1:22: template 'Bench' is in two folders: " + (dir / "templates/Bench.yaml").string() +
        " and " + (dir / "park/Bench.yaml").string()))
        << (log().lines().empty() ? "" : log().lines().back().text);
}

// Notes, as it is freed, whether the refusal of its scene had been reported by then.
class Canary : public Component {
public:
    static constexpr std::string_view kTypeName = "Canary";
    static void describe(TypeBuilder<Canary>&) {}
    // Static, so the list outlives every Canary; each one adds a single entry as it is freed.
    static std::vector<bool>& reportedFirst() {
        static std::vector<bool> seen;
        return seen;
    }
    ~Canary() override {
        bool reported = false;
        for (const auto& l : log().lines())
            reported = reported || l.text.find("not loaded") != std::string::npos;
        reportedFirst().push_back(reported);
    }
};

TEST_F(SceneManager_, ARefusedSceneIsReportedBeforeItIsTornDown) {
    registry().typeOf<Canary>();
    // The first root is sound and is built with its Canary; the unknown key in the second then
    // refuses the scene, so a finished object has to be torn down.
    write("Late.yaml",
          "objects:\n  - {name: A, components: [{type: Canary}]}\n  - {name: B, colour: red}\n");
    write("BuildList.yaml", "- Late\n");
    world = std::make_unique<World>();
    SceneManager& late = world->addSystem<SceneManager>(*world, dir.string());
    log().clear();
    Canary::reportedFirst().clear();
    EXPECT_FALSE(late.loadSceneNow("Late"));
    // A list of exactly one true says two things: one Canary was made and freed, and the report
    // was in the log before that.
    EXPECT_EQ(Canary::reportedFirst(), std::vector<bool>{true});

    // Without this the message of the first load would still be in the log and the second check
    // would pass on it.
    log().clear();
    Canary::reportedFirst().clear();
    auto load = late.loadSceneAsync("Late");
    world->stepFrames(10, 0.02f);
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(Canary::reportedFirst(), std::vector<bool>{true});
    EXPECT_TRUE(world->roots().empty());
}

TEST_F(SceneManager_, ALoadAtOnceReplacesABackgroundLoad) {
    ASSERT_TRUE(scenes->loadSceneNow("Splash"));
    auto load = scenes->loadSceneAsync("Park");
    // Two frames leave the load of Park unfinished, so there is a partly built scene to discard.
    world->step(0.02f);
    world->step(0.02f);
    scenes->loadScene("Splash");
    world->stepFrames(10, 0.02f);
    // The replaced load ends as failed, so whoever is waiting for it can tell that it will not
    // arrive.
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(scenes->activeScene(), "Splash");
    EXPECT_EQ(world->find("Gate"), nullptr);
    // Only Logo remains: neither the first Splash nor the half-built Park has left a root behind.
    EXPECT_EQ(world->roots().size(), 1u);
}

}  // namespace
}  // namespace sp::test
