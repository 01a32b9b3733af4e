#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBake.h"
#include "tests/platform/nav/NavFixture.h"

namespace sp::test {
namespace {

// A park scene that keeps its mesh in a bake file of a folder of its own, as the game's park
// does, and the scenes that come after it.
class ParkBake : public NavWorld {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sp_navbake_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        if (const char* was = std::getenv("SUMMERPARK_BAKED_DIR")) saved = was;
        setenv("SUMMERPARK_BAKED_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        if (saved.empty())
            unsetenv("SUMMERPARK_BAKED_DIR");
        else
            setenv("SUMMERPARK_BAKED_DIR", saved.c_str(), 1);
        std::filesystem::remove_all(dir);
    }

    // The park: ground with a wall on it and the bake, loaded whole before it goes live.
    static SceneObject* loadPark(World& w) {
        SceneObject* park = w.createObject("Park");
        park->setActive(false);
        park->addComponent<NavMeshBake>()->file = "park.navmesh";
        SceneObject* ground = w.createObject("Ground", park);
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<NavMeshSurface>()->size = {40, 1, 40};
        SceneObject* wall = w.createObject("Wall", park);
        wall->transform().setPosition({-4, 0, 0});
        auto* s = wall->addComponent<NavMeshSurface>();
        s->size = {32, 4, 1};
        s->walkable = false;
        park->setActive(true);
        return park;
    }
    std::vector<char> bakeBytes() const {
        std::ifstream in(dir / "park.navmesh", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
    std::string saved;
};

TEST_F(ParkBake, LeavingTheParkLeavesItsBakeForTheNextVisit) {
    SceneObject* park = loadPark(world);
    world.step(kFrame);
    ASSERT_TRUE(nav.mesh());
    ASSERT_EQ(linesContaining("wrote the bake"), 1);
    const std::vector<char> baked = bakeBytes();
    ASSERT_FALSE(baked.empty());

    // Off to a menu with no ground, then to a scene with a small lawn and no bake of its own.
    log().clear();
    world.destroy(*park);
    world.step(kFrame);
    EXPECT_EQ(nav.mesh(), nullptr);
    SceneObject* lawn = world.createObject("Lawn");
    lawn->addComponent<NavMeshSurface>()->size = {4, 1, 4};
    world.step(kFrame);
    EXPECT_TRUE(nav.mesh()) << "the lawn gets a mesh of its own, in memory";
    EXPECT_EQ(linesContaining("baked from another park"), 0);
    EXPECT_EQ(linesContaining("wrote the bake"), 0);
    EXPECT_EQ(bakeBytes(), baked);
    world.destroy(*lawn);
    world.step(kFrame);

    // The unchanged park, loaded again (in this world and in a fresh one), reads its bake.
    for (World* w : {&world, static_cast<World*>(nullptr)}) {
        World fresh;
        World& into = w ? *w : fresh;
        if (!w) fresh.addSystem<Navigation>(fresh);
        log().clear();
        SceneObject* again = loadPark(into);
        into.step(kFrame);
        EXPECT_TRUE(into.system<Navigation>()->findPath({-10, 0, -8}, {-10, 0, 8}).complete());
        EXPECT_EQ(linesContaining("baked from another park"), 0) << (w ? "same world" : "fresh");
        EXPECT_EQ(linesContaining("wrote the bake"), 0) << (w ? "same world" : "fresh");
        into.destroy(*again);
        into.step(kFrame);
    }
    EXPECT_EQ(bakeBytes(), baked);
}

TEST_F(ParkBake, AChangedParkIsBakedAgainAndAnotherScenesBakeIsKept) {
    SceneObject* park = loadPark(world);
    world.step(kFrame);
    ASSERT_TRUE(nav.mesh());
    const std::vector<char> baked = bakeBytes();

    // The wall moved: the park's own bake is stale and made again.
    log().clear();
    SceneObject* wall = park->child(1);
    wall->transform().setPosition({4, 0, 0});
    wall->setActive(false);
    wall->setActive(true);
    world.step(kFrame);
    EXPECT_EQ(linesContaining("baked from another park"), 1);
    EXPECT_EQ(linesContaining("wrote the bake"), 1);
    EXPECT_NE(bakeBytes(), baked);

    // A scene with a bake of its own comes in before the park goes: the park going takes
    // nothing from it.
    SceneObject* next = world.createObject("Next");
    next->setActive(false);
    next->addComponent<NavMeshBake>()->file = "next.navmesh";
    world.createObject("Lawn", next)->addComponent<NavMeshSurface>()->size = {4, 1, 4};
    next->setActive(true);
    world.destroy(*park);
    world.step(kFrame);
    EXPECT_EQ(nav.bakeFile(), (dir / "next.navmesh").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "next.navmesh"));
}

}  // namespace
}  // namespace sp::test
