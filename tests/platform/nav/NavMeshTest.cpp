/*
 * Builds small parks out of box and triangle surfaces, asks the navigation system for paths and
 * nearest points, and checks the answers against the geometry. Queries often follow the set-up
 * with no frame stepped in between, so they rely on the mesh being brought up to date on demand.
 * The second half bakes a mesh to a file in a temporary directory, loads it into separate worlds,
 * and edits its bytes to see which damage is refused and with what message. Those tests share one
 * file path, and each writes its damaged copy there before loading.
 */
#include <DetourNavMesh.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/platform/nav/NavFixture.h"

namespace sp::test {
namespace {

using Mesh = NavWorld;

TEST_F(Mesh, PathGoesAroundAWallAndEndsAtTheGoal) {
    ground();
    // A wall across the middle with a gap at its +x end.
    box("Wall", {-4, 2, 0}, {32, 4, 1}, false);
    // The wall is 32 long and centred on x = -4, so it covers x from -20 to 12. The straight line
    // from z = -8 to z = 8 at x = -10 runs into it, and the only way round is past x = 12.
    const NavPath path = nav.findPath({-10, 0, -8}, {-10, 0, 8});
    ASSERT_TRUE(path.complete());
    // A start, a goal and at least one turn between them. Two corners would mean a straight line
    // through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -10, 0.3f);
    EXPECT_NEAR(path.corners.back().z, 8, 0.3f);
    // It has to pass the wall's end, beyond x = 12.
    float maxX = -100;
    for (auto& c : path.corners) maxX = std::max(maxX, c.x);
    EXPECT_GT(maxX, 12);
}

TEST_F(Mesh, UnreachableAndOffMeshEnds) {
    ground();
    // The island covers x from 35 to 45 and the ground ends at x = 20, so 15 m without any surface
    // lie between them.
    box("Island", {40, 0, 0}, {10, 1, 10});
    const NavPath toIsland = nav.findPath({0, 0, 0}, {40, 0, 0});
    EXPECT_EQ(toIsland.status, NavPathStatus::Partial);
    ASSERT_FALSE(toIsland.corners.empty());
    EXPECT_LT(toIsland.corners.back().x, 20.5f);  // stops at the edge of the ground

    // A goal with no mesh near it differs from one that is merely cut off: the status is Invalid
    // and there are no corners, while the island gave a partial path that can still be walked.
    const NavPath intoTheSky = nav.findPath({0, 0, 0}, {0, 50, 0});
    EXPECT_EQ(intoTheSky.status, NavPathStatus::Invalid);
    EXPECT_TRUE(intoTheSky.corners.empty());
    EXPECT_FALSE(nav.nearestPoint({100, 0, 100}).has_value());
}

TEST_F(Mesh, BoxesAreSolidNotHollowRooms) {
    ground();
    // The height passed to box is that of the top, not of the centre: 4 less a height of 4 puts
    // the hut's foot at y = 0, and the stage below likewise runs from 0 to 3.
    box("Hut", {-8, 4, 0}, {6, 4, 6}, false);  // stands on the ground, 4 m tall
    box("Stage", {8, 3, 0}, {6, 3, 6}, true);  // a walkable top 3 m up, hollow-tall inside
    // The hut's top is not walkable and its walls are 3 m from this point, so the search must come
    // back empty rather than reach for the ground outside.
    EXPECT_FALSE(nav.nearestPoint({-8, 0.5f, 0}).has_value());  // nothing inside the hut
    const auto inStage = nav.nearestPoint({8, 0.5f, 0});
    ASSERT_TRUE(inStage.has_value());
    EXPECT_GT(inStage->y, 2.5f);  // the stage's top, not a floor inside it
    EXPECT_TRUE(nav.nearestPoint({8, 3, 0}).has_value());
    EXPECT_NEAR(nav.nearestPoint({8, 3, 0})->y, 3, 0.25f);
}

TEST_F(Mesh, TooSteepRampIsNotWalkableAGentleOneIs) {
    // Lays a sloping rectangle 6 wide that climbs by rise over 10 m in z. The angle is atan(rise /
    // 10), so a rise of 3 gives about 17 degrees and 20 gives about 63. The halfway point, at z =
    // 5, lies at half the rise, which is where the queries below look.
    auto ramp = [&](const std::string& name, float x, float rise) {
        SceneObject* o = world.createObject(name);
        auto* s = o->addComponent<NavMeshSurface>();
        s->vertices = {{x, 0, 0}, {x + 6, 0, 0}, {x + 6, rise, 10}, {x, rise, 10}};
        s->triangles = {0, 1, 2, 0, 2, 3};
    };
    ramp("Gentle", 0, 3);   // about 17 degrees
    ramp("Steep", 20, 20);  // about 63 degrees
    EXPECT_TRUE(nav.nearestPoint({3, 1.5f, 5}).has_value());
    EXPECT_FALSE(nav.nearestPoint({23, 10, 5}).has_value());
}

TEST_F(Mesh, SurfaceBuiltTheFrameAfterItGoesLiveAndDroppedWhenItGoes) {
    NavMeshSurface* g = ground();
    world.step(kFrame);
    EXPECT_TRUE(nav.mesh() != nullptr);
    EXPECT_TRUE(nav.nearestPoint({0, 0, 0}).has_value());
    g->object().setActive(false);
    world.step(kFrame);
    // With its only surface switched off the world has nothing to build from, and the mesh becomes
    // null instead of staying behind as an old one. Callers of mesh() therefore have to expect
    // null.
    EXPECT_EQ(nav.mesh(), nullptr);
}

TEST_F(Mesh, LargeGroundIsBuiltInSeveralTilesThatJoin) {
    box("Park", {0, 0, 0}, {120, 1, 120});
    ASSERT_NE(nav.mesh(), nullptr);
    EXPECT_GT(nav.mesh()->tileCount(), 4);
    // The diagonal crosses the park from corner to corner. It can only be complete if neighbouring
    // tiles are linked across their borders; unlinked tiles would give a partial path.
    EXPECT_TRUE(nav.findPath({-55, 0, -55}, {55, 0, 55}).complete());
}

TEST_F(Mesh, BadSurfacesAreRefusedNamingTheObject) {
    struct Case {
        const char* name;
        glm::vec3 size;
        std::vector<glm::vec3> vertices;
        std::vector<int> triangles;
    };
    // The first three leave the vertices empty, so the size is what is wrong. The last two have a
    // good size and three vertices, so the fault lies in the indices alone: 5 is past the last
    // vertex, and two indices do not make a triangle.
    const Case cases[] = {
        {"Flat", {10, 0, 10}, {}, {}},
        {"Negative", {-1, 1, 1}, {}, {}},
        {"NaN", {NAN, 1, 1}, {}, {}},
        {"BadIndex", {1, 1, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5}},
        {"Partial", {1, 1, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
    };
    for (const Case& c : cases) {
        // A world for each case keeps the surface refused before from adding its own error or
        // geometry to the next one.
        World w;
        Navigation& n = w.addSystem<Navigation>(w);
        log().clear();
        auto* s = w.createObject(c.name)->addComponent<NavMeshSurface>();
        s->size = c.size;
        s->vertices = c.vertices;
        s->triangles = c.triangles;
        // No frame has been stepped, so asking for the mesh is what gets the surface checked. The
        // log is worth reading only after this call.
        EXPECT_EQ(n.mesh(), nullptr) << c.name;
        EXPECT_TRUE(errorLogged(std::string("NavMeshSurface on '") + c.name + "'")) << c.name;
    }
}

// Baked files --------------------------------------------------------------------------------

class Baked : public NavWorld {
protected:
    void SetUp() override {
        // The running test's name is part of the directory, so the tests of this fixture do not
        // write over each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("sp_nav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        file = (dir / "park.navmesh").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Bakes the same park as the first path test, so the same two end points need a detour here
    // too. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void bakeParkWithWall() {
        ground();
        box("Wall", {-4, 2, 0}, {32, 4, 1}, false);
        ASSERT_TRUE(nav.bake(file));
    }
    // Reads in binary mode so that no byte is translated on the way. A file that cannot be opened
    // gives an empty vector.
    std::vector<char> bytes() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Truncates first, so a copy shorter than the file leaves no tail of the old bytes, and an
    // empty vector leaves an empty file.
    void write(const std::vector<char>& b) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
    }

    std::filesystem::path dir;
    std::string file;
};

TEST_F(Baked, RoundTripGivesTheSamePathsWithoutAnySurface) {
    bakeParkWithWall();
    const NavPath built = nav.findPath({-10, 0, -8}, {-10, 0, 8});

    // This world has no surface when the file is loaded, so whatever path it finds can only come
    // from the baked data.
    World other;
    Navigation& loaded = other.addSystem<Navigation>(other);
    ASSERT_TRUE(loaded.loadBaked(file));
    const NavPath again = loaded.findPath({-10, 0, -8}, {-10, 0, 8});
    ASSERT_TRUE(again.complete());
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(again.corners.size(), built.corners.size());
    for (std::size_t i = 0; i < built.corners.size(); ++i)
        EXPECT_LT(glm::distance(again.corners[i], built.corners[i]), 1e-4f);
    EXPECT_EQ(loaded.mesh()->settings().agentRadius, nav.settings.agentRadius);

    // Agents walk on a loaded mesh, and a surface going live does not replace it.
    SceneObject* walker = other.createObject("Walker");
    walker->transform().setPosition({5, 0, -5});
    auto* a = walker->addComponent<NavMeshAgent>();
    // This surface reaches only 1 m from the origin. Were it to replace the loaded mesh, both the
    // walker at x = 5 and its destination would be off the mesh.
    auto* g = other.createObject("Ground")->addComponent<NavMeshSurface>();
    g->size = {2, 1, 2};
    ASSERT_TRUE(a->setDestination({5, 0, -12}));
    for (int i = 0; i < 300; ++i) other.step(kFrame);
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(5, 0, -12)), 0.2f);
}

TEST_F(Baked, DamagedFilesAreRefusedAndTheCurrentMeshKept) {
    bakeParkWithWall();
    const std::vector<char> good = bytes();
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
        const char* reason;
    };
    // The reasons also fix the order of the checks. Changing byte 0 or the version at byte 8
    // breaks the checksum as well, yet the magic and the version are what must be reported, so
    // both are looked at before the checksum. A file cut in half or with one bit flipped keeps its
    // start and falls through to "corrupt".
    const Case cases[] = {
        {"truncated", [](auto& b) { b.resize(b.size() / 2); }, "corrupt"},
        {"flipped byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "corrupt"},
        {"not ours", [](auto& b) { b[0] = 'X'; }, "is not a baked navigation mesh"},
        {"newer version", [](auto& b) { b[8] = 9; }, "format version 9"},
        {"empty", [](auto& b) { b.clear(); }, "is not a baked navigation mesh"},
    };
    World w;
    Navigation& n = w.addSystem<Navigation>(w);
    // Loaded once, outside the loop: each refusal has to leave this mesh in place, and the path at
    // the end of each round shows that it still answers.
    ASSERT_TRUE(n.loadBaked(file));
    for (const Case& c : cases) {
        std::vector<char> b = good;
        c.damage(b);
        write(b);
        log().clear();
        EXPECT_FALSE(n.loadBaked(file)) << c.what;
        EXPECT_TRUE(errorLogged(c.reason)) << c.what;
        EXPECT_TRUE(n.findPath({-10, 0, -8}, {-10, 0, 8}).complete()) << c.what;
    }
    std::filesystem::remove(file);
    log().clear();
    // A missing file has its own message, unlike the empty file above, which could be opened but
    // has no magic.
    EXPECT_FALSE(n.loadBaked(file));
    EXPECT_TRUE(errorLogged("cannot be read"));
}

// Tiles that lie about themselves, each sealed with a good checksum so only the tile check can
// catch it. Detour trusts every count and index in a tile; each of these crashed a query.
TEST_F(Baked, TilesThatLieAreRefusedEvenWithAGoodChecksum) {
    bakeParkWithWall();
    const std::vector<char> good = bytes();
    // Header: 8 magic + 4 + 4, source hash 8, settings 7 * 4, params 7 * 4, tile count 4,
    // tile size 4.
    const std::size_t tile = 8 + 4 + 4 + 8 + 28 + 28 + 4 + 4;
    // The sum above is 88, where the first tile's header starts. It is copied out because a
    // position inside a char vector need not be aligned for the struct.
    dtMeshHeader h;
    std::memcpy(&h, &good[tile], sizeof h);
    // Rounds up to a multiple of 4, so 5 becomes 8 and 8 stays 8. Detour pads each section of a
    // tile this way, and the offsets below drift if one rounding is left out.
    auto align4 = [](std::size_t x) { return (x + 3) & ~std::size_t(3); };
    // The sections follow one another in Detour's order: header, vertices, polygons, links, detail
    // meshes, detail vertices, detail triangles, bounding-volume nodes. A vertex takes 12 bytes
    // for three floats, a detail triangle 4.
    const std::size_t verts = tile + align4(sizeof h);
    const std::size_t polys = verts + align4(12 * h.vertCount);
    const std::size_t details =
        polys + align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount);
    const std::size_t detailTris =
        details + align4(sizeof(dtPolyDetail) * h.detailMeshCount) + align4(12 * h.detailVertCount);
    const std::size_t bvNodes = detailTris + align4(4 * h.detailTriCount);
    // The bounding-volume case looks for a leaf to spoil. With no nodes it would change nothing,
    // and the file would load.
    ASSERT_GT(h.bvNodeCount, 0);

    // Writes as many bytes as the value's type has, so the type passed decides the width. That is
    // why a 16-bit corner index and an 8-bit triangle count are cast first; a plain int would
    // overwrite their neighbours.
    auto poke = [](std::vector<char>& b, std::size_t at, auto value) {
        std::memcpy(&b[at], &value, sizeof value);
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> lie;
    };
    // The offsets follow the field order. The params start at 52, and 88 - 16 = 72 is their sixth
    // field, the maximum tile count. The polygon count is the seventh int of the tile header,
    // hence 6 * 4. A polygon's corners come after a 4-byte link index, and vertCount is the first
    // index past the end.
    const Case cases[] = {
        {"nothing: the control", nullptr},
        {"room for millions of tiles", [&](auto& b) { poke(b, tile - 4 - 4 - 8, 1 << 30); }},
        {"more polygons than the bytes hold",
         [&](auto& b) { poke(b, tile + 6 * 4, h.polyCount + 1000); }},
        {"a corner past the vertices",
         [&](auto& b) { poke(b, polys + 4, std::uint16_t(h.vertCount)); }},
        {"a polygon without triangles",
         [&](auto& b) { poke(b, details + offsetof(dtPolyDetail, triCount), std::uint8_t(0)); }},
        {"a triangle with a repeated corner", [&](auto& b) { b[detailTris + 1] = b[detailTris]; }},
        {"a bounding-volume leaf past the polygons",
         [&](auto& b) {
             // Inner nodes hold a negative escape offset and leaves hold a polygon index, so the
             // first value that is not negative is a leaf. Only that one is changed.
             for (int i = 0; i < h.bvNodeCount; ++i) {
                 const std::size_t at = bvNodes + i * sizeof(dtBVNode) + offsetof(dtBVNode, i);
                 int leaf;
                 std::memcpy(&leaf, &b[at], 4);
                 if (leaf >= 0) return poke(b, at, h.polyCount + 5);
             }
         }},
        {"a vertex that is not a number", [&](auto& b) { poke(b, verts + 4, std::nanf("")); }},
    };
    for (const Case& c : cases) {
        std::vector<char> b = good;
        // The control has no function, and calling an empty std::function would throw.
        if (c.lie) c.lie(b);
        // Seals the changed bytes again: a running xor and multiply over all but the last 8 bytes,
        // where the sum itself is stored. Start value and multiplier must agree with what the
        // loader computes; the control case fails if they do not.
        std::uint64_t sum = 1469598103934665603ull;
        // Written as i + 8 < size because size - 8 would wrap round for a file shorter than 8
        // bytes.
        for (std::size_t i = 0; i + 8 < b.size(); ++i)
            sum = (sum ^ static_cast<unsigned char>(b[i])) * 1099511628211ull;
        std::memcpy(&b[b.size() - 8], &sum, 8);
        write(b);
        World w;
        Navigation& n = w.addSystem<Navigation>(w);
        log().clear();
        if (!c.lie) {
            EXPECT_TRUE(n.loadBaked(file)) << "resealing alone keeps a good file good";
            continue;
        }
        EXPECT_FALSE(n.loadBaked(file)) << c.what;
        EXPECT_TRUE(errorLogged("damaged tile") || errorLogged("damaged header")) << c.what;
    }
}

TEST_F(Baked, ABakeFileIsReadWhenItMatchesTheSurfacesAndMadeAgainWhenItDoesNot) {
    ground();
    NavMeshSurface* wall = box("Wall", {-4, 2, 0}, {32, 4, 1}, false);
    // Set before the first query, since that query makes the mesh and so decides whether the file
    // is read or written. There is no file yet, so the mesh is built and the bake written once.
    nav.setBakeFile(file);
    const NavPath first = nav.findPath({-10, 0, -8}, {-10, 0, 8});
    ASSERT_TRUE(first.complete());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(linesContaining("wrote the bake"), 1);
    const std::uint64_t hash = nav.sourceHash();
    // One hash is taken from the surfaces as they are now, the other is stored with the mesh. A
    // bake is current while the two agree.
    EXPECT_EQ(nav.mesh()->sourceHash(), hash);

    // The same park in another world reads the bake instead of building.
    {
        World other;
        Navigation& again = other.addSystem<Navigation>(other);
        auto* g = other.createObject("Ground")->addComponent<NavMeshSurface>();
        // Positions here are centres, so the values differ from those given to box: the ground's
        // top at 0 means a centre at -0.5, and the wall's top at 2 with a height of 4 means a
        // centre at 0. The hashes match only if the geometry is the same.
        g->transform().setPosition({0, -0.5f, 0});
        g->size = {40, 1, 40};
        auto* w = other.createObject("Wall")->addComponent<NavMeshSurface>();
        w->transform().setPosition({-4, 0, 0});
        w->size = {32, 4, 1};
        w->walkable = false;
        log().clear();
        again.setBakeFile(file);
        ASSERT_TRUE(again.mesh());
        EXPECT_EQ(again.sourceHash(), hash);
        EXPECT_EQ(linesContaining("wrote the bake"), 0);
        EXPECT_EQ(again.findPath({-10, 0, -8}, {-10, 0, 8}).corners.size(), first.corners.size());
    }

    // Moving the wall makes the bake stale: it is built and written again.
    log().clear();
    wall->transform().setPosition({4, 0, 0});
    // Switching the surface off and on makes it go live again, now at its new position.
    wall->setEnabled(false);
    wall->setEnabled(true);
    ASSERT_TRUE(nav.mesh());
    EXPECT_EQ(linesContaining("baked from another park"), 1);
    EXPECT_EQ(linesContaining("wrote the bake"), 1);
    EXPECT_NE(nav.mesh()->sourceHash(), hash);

    // A damaged bake is refused with its reason and made again.
    std::vector<char> b = bytes();
    // Xor with a value other than zero is sure to change the byte.
    b[b.size() / 2] ^= 0x5a;
    write(b);
    World third;
    Navigation& fresh = third.addSystem<Navigation>(third);
    auto* g = third.createObject("Ground")->addComponent<NavMeshSurface>();
    g->size = {40, 1, 40};
    log().clear();
    fresh.setBakeFile(file);
    ASSERT_TRUE(fresh.mesh());
    EXPECT_TRUE(errorLogged("corrupt"));
    EXPECT_EQ(linesContaining("wrote the bake"), 1);
}

TEST_F(Mesh, ASurfaceFromCollidersTakesTheStillSolidsBelowIt) {
    SceneObject* park = world.createObject("Park");
    // Unlike box in the fixture, this places the collider by its centre: the wall at y = 2 with a
    // height of 4 stands on the lawn, whose top is at y = 0.
    auto addBox = [&](const std::string& name, glm::vec3 at, glm::vec3 size) {
        SceneObject* o = world.createObject(name, park);
        o->transform().setPosition(at);
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        return o;
    };
    addBox("Lawn", {0, -0.5f, 0}, {40, 1, 40});
    addBox("Wall", {-4, 2, 0}, {32, 4, 1});
    addBox("Fog", {0, 2, 10}, {40, 4, 1})->getComponent<BoxCollider>()->setTrigger(true);
    SceneObject* cart = addBox("Cart", {10, 1, -10}, {3, 2, 3});
    cart->addComponent<Rigidbody>();  // moves, so it is no part of the ground
    auto* s = park->addComponent<NavMeshSurface>();
    s->fromColliders = true;
    const NavPath path = nav.findPath({-10, 0, -8}, {-10, 0, 8});
    ASSERT_TRUE(path.complete());
    float maxX = -100;
    for (auto& c : path.corners) maxX = std::max(maxX, c.x);
    EXPECT_GT(maxX, 12);  // around the wall; the trigger is no wall
    const auto onCartSpot = nav.nearestPoint({10, 0, -10});
    ASSERT_TRUE(onCartSpot.has_value());
    EXPECT_NEAR(onCartSpot->y, 0, 0.3f);                     // the moving cart left no block behind
    // The wall's faces are at z = -0.5 and 0.5. The point found must lie more than 0.4 beyond
    // them, because the mesh keeps a margin for the agent's radius.
    const auto byTheWall = nav.nearestPoint({-4, 0.5f, 0});  // inside the wall: beside it
    ASSERT_TRUE(byTheWall.has_value());
    EXPECT_GT(std::abs(byTheWall->z), 0.9f);
}

}  // namespace
}  // namespace sp::test
