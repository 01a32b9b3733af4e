/*
 * Checks materials from three sides: a Material on its own, the way MeshRenderer shares and copies
 * materials, and loading from text or by asset name. The renderer tests hand one Material to
 * several renderers and compare pointers to tell a shared material from a renderer's own copy. The
 * loading tests pass an error string by reference and match its start or a fragment, so the
 * wording of messages is part of what is tested. Apart from the plain Material test,
 * registerRenderTypes runs before a component is added or an asset is loaded.
 */
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/render/MaterialFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteAssets.h"

namespace sp {
namespace {

TEST(Material, NamedPropertiesAndQueueDefaults) {
    Material m("m");
    EXPECT_EQ(m.color(), glm::vec4(1));  // unset colours leave the picture alone
    EXPECT_EQ(m.color("_TintColor"), glm::vec4(1));
    m.setColor("_TintColor", {1, 0, 0, 0.5f});
    EXPECT_EQ(m.color("_TintColor"), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(m.color("_Color"), glm::vec4(1));
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1));
    // Written by texture name and read back through the main-texture getters, so both routes must
    // reach the same slot.
    m.setTextureOffset("_MainTex", {0.25f, 0.5f});
    m.setTextureScale("_MainTex", {0.25f, 0.25f});
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(0.25f));
    // The queue follows the blend mode until one is set by hand: Geometry at first, Transparent
    // once blend is Alpha, then 2002 even though blend is still Alpha.
    EXPECT_EQ(m.renderQueue(), kQueueGeometry);
    m.blend = BlendMode::Alpha;
    EXPECT_EQ(m.renderQueue(), kQueueTransparent);
    m.setRenderQueue(2002);
    EXPECT_EQ(m.renderQueue(), 2002);
}

class Renderers : public ::testing::Test {
protected:
    void SetUp() override { registerRenderTypes(); }
    World world;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Shared");
    // Each renderer made here holds the same Material pointer, which is what lets the tests below
    // detect a copy by comparing pointers.
    MeshRenderer* make(const char* name) {
        auto* r = world.createObject(name)->addComponent<MeshRenderer>();
        r->setSharedMaterial(shared);
        return r;
    }
};

TEST_F(Renderers, OwnMaterialIsCopiedOnFirstUseSoObjectsChangeIndependently) {
    MeshRenderer* a = make("a");
    MeshRenderer* b = make("b");
    // Calling material() is itself what makes the copy, even before anything is written;
    // sharedMaterial() on an untouched renderer still returns the original.
    auto mine = a->material();
    EXPECT_NE(mine, shared);
    EXPECT_EQ(a->material(), mine);  // the same copy every time after the first
    mine->setColor({1, 0, 0, 1});
    EXPECT_EQ(shared->color(), glm::vec4(1));
    EXPECT_EQ(b->sharedMaterial(), shared);
    // This copy is taken after a's turned red and is still white, because it comes from the shared
    // material and not from another renderer's copy.
    EXPECT_EQ(b->material()->color(), glm::vec4(1));
    // Writing the shared material reaches everyone still sharing it, not own copies.
    MeshRenderer* c = make("c");
    shared->setColor({0, 0, 1, 1});
    EXPECT_EQ(c->sharedMaterial()->color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(a->material()->color(), glm::vec4(1, 0, 0, 1));
    // Giving a renderer a shared material again means the next write copies again.
    a->setMaterial(shared);
    // Without a fresh copy here, a later write through a would recolour every renderer that still
    // shares the material.
    EXPECT_NE(a->material(), shared);
}

TEST_F(Renderers, MaterialListRoundTripChangesOnlyTheReplacedSlot) {
    MeshRenderer* r = make("r");
    auto second = std::make_shared<Material>("Second");
    auto outfit = std::make_shared<Material>("Outfit");
    r->setSharedMaterials({shared, second});
    // materials() hands out own copies, as material() does, so list[0] is no longer the shared
    // pointer. Writing the list back must keep that copy as it is: copying it again would break
    // the pointer held in first.
    auto list = r->materials();
    ASSERT_EQ(list.size(), 2u);
    auto first = list[0];
    list[1] = outfit;
    r->setMaterials(list);
    EXPECT_EQ(r->sharedMaterials()[1], outfit);
    EXPECT_EQ(r->sharedMaterials()[0], first);
    EXPECT_EQ(r->material(), first);  // slot 0 stays this renderer's own copy
    EXPECT_NE(first, shared);
    // A renderer with no material has no own copy to give.
    auto* bare = world.createObject("bare")->addComponent<MeshRenderer>();
    EXPECT_EQ(bare->material(), nullptr);
}

TEST(MaterialFile, ReadsEverySetting) {
    registerRenderTypes();
    std::string error;
    auto m = parseMaterial(R"(
shader: Unlit
blend: alpha
cull: off
renderQueue: 2002
colors: { _Color: [1, 0.5, 0, 1], _TintColor: [0, 1, 0, 0.5] }
floats: { _Flat: 1 }
textures: { _MainTex: { texture: water, offset: [0, 0.5], scale: [4, 2] } }
)",
                           "water.yaml", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->shader, ShaderKind::Unlit);
    EXPECT_EQ(m->blend, BlendMode::Alpha);
    EXPECT_FALSE(m->cullBack);
    // The file asks for alpha blending as well, so this also shows that a queue given in the text
    // beats the one that blend would choose.
    EXPECT_EQ(m->renderQueue(), 2002);
    EXPECT_EQ(m->color(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(m->color("_TintColor"), glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(m->getFloat("_Flat"), 1);
    ASSERT_TRUE(m->texture());
    EXPECT_EQ(m->mainTextureOffset(), glm::vec2(0, 0.5f));
    EXPECT_EQ(m->mainTextureScale(), glm::vec2(4, 2));
}

TEST(MaterialFile, MistakesNameTheLineAndColumn) {
    registerRenderTypes();
    // The expect text is the start of the message: file, line and column, both counted from 1,
    // then the reason. In the .nan case the second line has its bracket at column 11 and the bad
    // element at column 15, so a bad number is reported at the element, while a list of the wrong
    // length is reported at its bracket.
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"shader: Glass", "m.yaml:1:9: unknown shader"},
        {"blend: alpha\ncolour: [1, 1, 1, 1]", "m.yaml:2:1: unknown material setting colour"},
        {"colors:\n  _Color: [1, 1]", "m.yaml:2:11: _Color wants a list of 4 numbers"},
        {"renderQueue: soon", "m.yaml:1:14: renderQueue wants a whole number"},
        {"textures: { _MainTex: { texture: nosuchpicture } }", "m.yaml:1:34: cannot read picture"},
        {"colors: [1, 2", "m.yaml:1:"},
        {"colors:\n  _Color: [1, .nan, 1, 1]", "m.yaml:2:15: _Color wants numbers"},
        {"colors:\n  _Color: [1, 1, -.inf, 1]", "m.yaml:2:18: _Color wants numbers"},
        {"floats: {_Flat: .nan}", "m.yaml:1:17: _Flat wants a number"},
        {"textures: { _MainTex: { texture: water, scale: [.inf, 1] } }",
         "m.yaml:1:49: scale wants numbers"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseMaterial(c.text, "m.yaml", error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the expected text. The unclosed list fixes just the file
        // and line.
        EXPECT_EQ(error.rfind(c.expect, 0), 0u) << c.text << " gave " << error;
    }
}

TEST(MaterialFile, AssetLoaderReadsContentFolderAndRefusesEscapes) {
    registerRenderTypes();
    std::string error;
    // A name that climbs out of the folder is refused as a bad name, with a different message from
    // a well-formed name that has no file.
    EXPECT_FALSE(assets().load("Material", "../secrets", error));
    EXPECT_NE(error.find("bad material name"), std::string::npos);
    EXPECT_FALSE(assets().load("Material", "no-such-material", error));
    EXPECT_NE(error.find("no material file"), std::string::npos);
    EXPECT_TRUE(assets().load("Mesh", "torus", error));
    EXPECT_FALSE(assets().load("Mesh", "teapot", error));
    // A sprite by name covers the texture of that name, which sprite renderers then find.
    auto sprite = assets().load<Sprite>("checker", error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->pixelSize, glm::vec2(64, 64));
    auto tex = spriteTexture(*sprite);
    ASSERT_TRUE(tex);
    // The sprite and a direct load must give the same texture object, not two equal ones.
    EXPECT_EQ(tex, assets().load<Texture>("checker", error));
    EXPECT_FALSE(assets().load("Sprite", "no-such-picture", error));
    EXPECT_NE(error.find("cannot read picture"), std::string::npos);
}

}  // namespace
}  // namespace sp
