#include <gtest/gtest.h>

#include "effects/EffectsTypes.h"
#include "effects/sprites/SheetPictures.h"
#include "effects/sprites/TSpriteSheet.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Assets.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "tests/support/SceneText.h"

namespace sp::test {
namespace {

// A camera looking along +Z from the origin and one sprite ten metres in front of it; each
// test gives the sprite's own fields.
class SpriteSheet : public SceneText {
protected:
    SpriteSheet() { registerEffectsTypes(); }
    void open(const std::string& fields, const std::string& more = "") {
        load(R"(scene: Sprites
objects:
  - name: MainCamera
    tag: MainCamera
    components: [{type: Camera}]
  - name: Fx
    position: [0, 0, 10]
    components:
      - type: TSpriteSheet
        fields: {spriteSheetMaterial: fx_spark, )" +
             fields + "}\n" + more);
    }
    TSpriteSheet* sprite() {
        return world.find("Fx") ? world.find("Fx")->getComponent<TSpriteSheet>() : nullptr;
    }
    MeshRenderer* renderer() { return world.find("Fx")->getComponent<MeshRenderer>(); }
    Material& material() { return *renderer()->material(); }
    bool gone() { return world.find("Fx") == nullptr; }
};

TEST(SpriteSheetCells, FramesRunAlongRowsFromTheTopLeft) {
    struct Case {
        float a;
        int x, y;
        glm::vec2 offset;
    };
    const Case cases[] = {
        {0, 4, 4, {0, 0.75f}},        // the top-left cell
        {5.3f, 4, 4, {0.25f, 0.5f}},  // column 1, row 1
        {15.9f, 4, 4, {0.75f, 0}},    // the last cell
        {17, 4, 4, {0.25f, 0.75f}},   // past the grid: wraps to the first row
        {3, 2, 3, {0.5f, 1.0f / 3}},  // a 2 x 3 grid: column 1 of row 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        const auto cell = TSpriteSheet::cellAt(c.a, c.x, c.y);
        EXPECT_NEAR(cell.offset.x, c.offset.x, 1e-5);
        EXPECT_NEAR(cell.offset.y, c.offset.y, 1e-5);
        EXPECT_NEAR(cell.scale.x, 1.0f / c.x, 1e-6);
        EXPECT_NEAR(cell.scale.y, 1.0f / c.y, 1e-6);
    }
}

TEST_F(SpriteSheet, ShowsTheFrameOfTheClockOnItsOwnCopyOfTheMaterial) {
    open(
        "spriteCount: 16, uvAnimationTileX: 4, uvAnimationTileY: 4, framesPerSecond: 16, "
        "isOneShot: false");
    ASSERT_TRUE(renderer());
    EXPECT_FALSE(renderer()->enabled());  // invisible until its first step
    EXPECT_EQ(renderer()->sharedMaterial()->name, "fx_spark");
    frames(1);  // the first frame starts the cycle and shows frame 0
    EXPECT_TRUE(renderer()->enabled());
    EXPECT_EQ(material().mainTextureOffset(), glm::vec2(0, 0.75f));
    frames(16);  // 0.32 s at 16 frames a second: frame 5.12, column 1 of row 1
    EXPECT_NEAR(material().mainTextureOffset().x, 0.25f, 1e-5);
    EXPECT_NEAR(material().mainTextureOffset().y, 0.5f, 1e-5);
    EXPECT_EQ(material().mainTextureScale(), glm::vec2(0.25f));
    // The asset every sprite shares is left as it was.
    std::string error;
    auto shared = assets().load<Material>("fx_spark", error);
    EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0));
    const Mesh* quad = world.find("Fx")->getComponent<MeshFilter>()->mesh.get();
    ASSERT_EQ(quad->vertices().size(), 4u);
    EXPECT_EQ(quad->uv()[0], glm::vec2(1, 0));
    EXPECT_FALSE(renderer()->castShadows || renderer()->receiveShadows);
}

// Cycle of 16 frames at 12 a second: 1.333 s, which never falls on a frame boundary.
const char* const kOneShot =
    "spriteCount: 16, uvAnimationTileX: 4, uvAnimationTileY: 4, framesPerSecond: 12";

TEST_F(SpriteSheet, OneShotWithNothingToWaitForGoesTheFrameItsCycleEnds) {
    open(kOneShot);
    seconds(1.34f);  // its first frame was at 0.02 s: frame 15.84 of 16
    ASSERT_FALSE(gone());
    EXPECT_TRUE(renderer()->enabled());
    frames(1);
    EXPECT_TRUE(gone());
}

TEST_F(SpriteSheet, OneShotWaitsHiddenForItsSound) {
    open(kOneShot, "      - {type: AudioSource, fields: {playOnAwake: false}}\n");
    auto* sound = world.find("Fx")->getComponent<AudioSource>();
    sound->setClip(synth::tone(440, 2));
    sound->play();
    seconds(1.4f);
    ASSERT_FALSE(gone());
    EXPECT_TRUE(sprite()->effectEnd);
    EXPECT_FALSE(renderer()->enabled());
    seconds(0.7f);
    EXPECT_TRUE(gone());
}

TEST_F(SpriteSheet, LightFadesAtItsSpeedAndAnUnfadingOneKeepsTheSpriteForEver) {
    open(std::string(kOneShot) +
         ", addLightEffect: true, lightRange: 4, lightColor: [1, 0.5, 0, 1], lightFadeSpeed: 0.5");
    Light* light = world.find("Fx")->getComponent<Light>();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->range, 4);
    EXPECT_EQ(light->color, glm::vec4(1, 0.5f, 0, 1));
    seconds(1);
    EXPECT_NEAR(light->intensity, 0.5f, 0.011f);
    seconds(1.1f);  // hidden since 1.36 s, gone once the light is out
    EXPECT_TRUE(gone());

    world.destroyImmediate(*world.find("MainCamera"));
    open(std::string(kOneShot) + ", addLightEffect: true, lightFadeSpeed: 0");
    seconds(10);
    ASSERT_FALSE(gone());
    EXPECT_TRUE(sprite()->effectEnd);
    EXPECT_EQ(world.find("Fx")->getComponent<Light>()->intensity, 1);
}

TEST_F(SpriteSheet, LoopingSpriteEndsWithItsLifeWhereverItIsInTheCycle) {
    open(
        "spriteCount: 16, uvAnimationTileX: 4, uvAnimationTileY: 4, framesPerSecond: 12, "
        "isOneShot: false, life: 3");
    seconds(2.98f);
    ASSERT_FALSE(gone());
    EXPECT_TRUE(renderer()->enabled());
    seconds(0.06f);
    EXPECT_TRUE(gone());

    open(
        "spriteCount: 16, uvAnimationTileX: 4, uvAnimationTileY: 4, framesPerSecond: 12, "
        "isOneShot: false");
    seconds(20);
    ASSERT_FALSE(gone());
    EXPECT_TRUE(renderer()->enabled());
}

TEST_F(SpriteSheet, TintGrowthAndRollFollowTheCycleAndSnapBackAtEachRestart) {
    // Cycle of 2 s: 8 frames at 4 a second.
    open(
        "spriteCount: 8, uvAnimationTileX: 4, uvAnimationTileY: 2, framesPerSecond: 4, isOneShot: "
        "false, "
        "addColorEffect: true, colorStart: [1, 1, 1, 1], colorEnd: [1, 0, 0, 0], "
        "sizeStart: [1, 1, 1], sizeEnd: [3, 3, 3], rotationStart: 0, rotationEnd: 90, "
        "billboarding: 3");
    frames(1);
    seconds(1);
    const glm::vec4 tint = material().color("_TintColor");
    EXPECT_NEAR(tint.r, 1, 1e-4);
    EXPECT_NEAR(tint.g, 0.5f, 0.011f);
    EXPECT_NEAR(tint.a, 0.5f, 0.011f);
    EXPECT_NEAR(world.find("Fx")->transform().localScale().x, 2, 0.03f);
    EXPECT_NEAR(sprite()->currentRotation, 45, 1);
    seconds(1.02f);  // past the restart
    EXPECT_NEAR(material().color("_TintColor").g, 1, 0.03f);
    EXPECT_NEAR(world.find("Fx")->transform().localScale().x, 1, 0.05f);
    EXPECT_NEAR(sprite()->currentRotation, 0, 1);
    EXPECT_EQ(material().color("_Color"), glm::vec4(1));
}

TEST_F(SpriteSheet, FacingModes) {
    struct Case {
        int mode;
        glm::vec3 at;
        glm::vec3 forward;  // expected, before the roll
    };
    // Forward points at the camera's position mirrored through the sprite's offset from it,
    // in all three channels, in the vertical one or in the sideways one.
    const float h = 0.70710678f;
    const Case cases[] = {
        {0, {0, 0, 10}, {0, 0, -1}},  {0, {10, 0, 0}, {-1, 0, 0}},
        {1, {0, 5, 10}, {0, -h, -h}}, {2, {5, 0, 5}, {-0.894427f, 0, -0.447214f}},
        {3, {10, 0, 0}, {0, 0, 1}},  // never turns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        open(
            "spriteCount: 4, uvAnimationTileX: 2, uvAnimationTileY: 2, framesPerSecond: 4, "
            "isOneShot: false, "
            "rotationStart: 30, rotationEnd: 30, billboarding: " +
            std::to_string(c.mode));
        world.find("Fx")->transform().setPosition(c.at);
        frames(2);
        const Transform& t = world.find("Fx")->transform();
        EXPECT_NEAR(t.eulerAngles().z, 30, 1e-3);
        const glm::vec3 f = t.forward();
        EXPECT_NEAR(f.x, c.forward.x, 1e-4);
        EXPECT_NEAR(f.y, c.forward.y, 1e-4);
        EXPECT_NEAR(f.z, c.forward.z, 1e-4);
        world.destroyImmediate(*world.find("MainCamera"));
        world.destroyImmediate(*world.find("Fx"));
    }
}

// Values the cycle cannot run on: the load says where and which object, the sprite plays
// nothing, and everything else in the scene loads and runs.
TEST_F(SpriteSheet, UnplayableGridOrSpeedIsReportedWhereItIsWrittenAndPlaysNothing) {
    struct Case {
        const char* fields;
        const char* field;
    };
    const Case cases[] = {
        {"spriteCount: 16, uvAnimationTileX: 4, uvAnimationTileY: 4, framesPerSecond: 0",
         "framesPerSecond"},
        {"spriteCount: 16, uvAnimationTileX: -4, uvAnimationTileY: 4, framesPerSecond: 8",
         "uvAnimationTileX"},
        {"spriteCount: 16, uvAnimationTileX: 4, uvAnimationTileY: 0, framesPerSecond: 8",
         "uvAnimationTileY"},
        {"spriteCount: 0, uvAnimationTileX: 4, uvAnimationTileY: 4, framesPerSecond: 8",
         "spriteCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        log().clear();
        open(c.fields, "  - {name: Neighbour, position: [1, 0, 10]}\n");
        // The value itself, on the fields line (line 10) of the text open() writes.
        const std::string line =
            std::string("        fields: {spriteSheetMaterial: fx_spark, ") + c.fields;
        const std::size_t column =
            line.find(std::string(c.field) + ": ") + std::string(c.field).size() + 3;
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind(
                      "test.yaml:10:" + std::to_string(column) + ": TSpriteSheet on 'Fx': ", 0),
                  0u)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.field), std::string::npos);
        EXPECT_TRUE(errorLogged(warnings[0]));
        ASSERT_TRUE(world.find("Neighbour"));
        frames(30);
        ASSERT_FALSE(gone());
        EXPECT_EQ(renderer(), nullptr);
        world.destroyImmediate(*world.find("MainCamera"));
        world.destroyImmediate(*world.find("Fx"));
        world.destroyImmediate(*world.find("Neighbour"));
    }
    open(kOneShot);
    EXPECT_TRUE(warnings.empty());
}

TEST(SheetPictures, FrameZeroIsTheTopLeftCellAndEachSheetFadesOut) {
    for (auto make : {&sheets::coinBurst, &sheets::splash, &sheets::spark}) {
        auto t = make();
        SCOPED_TRACE(t->name);
        ASSERT_EQ(t->width(), sheets::kTiles * sheets::kCell);
        auto coverage = [&](int frame) {
            const int x0 = (frame % sheets::kTiles) * sheets::kCell;
            const int y0 =
                t->height() - (frame / sheets::kTiles + 1) * sheets::kCell;  // rows from the top
            long sum = 0;
            for (int y = y0; y < y0 + sheets::kCell; ++y)
                for (int x = x0; x < x0 + sheets::kCell; ++x) sum += t->pixel(x, y).a;
            return sum;
        };
        EXPECT_GT(coverage(0), 0);
        EXPECT_GT(coverage(4), coverage(15));
        EXPECT_LT(coverage(15), coverage(0));
    }
}

}  // namespace
}  // namespace sp::test
