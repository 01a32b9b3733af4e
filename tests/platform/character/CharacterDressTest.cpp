#include "platform/character/CharacterDress.h"

#include <set>

#include "platform/anim/Animator.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterTypes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/anim/AnimFixture.h"

namespace sp::test {
namespace {

// The world-space box around every dressed part under `root`.
Bounds worldBounds(SceneObject& root) {
    Bounds b;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        const Bounds& m = r->mesh()->bounds();
        const glm::mat4 toWorld = r->object().transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{i & 1 ? m.max.x : m.min.x, i & 2 ? m.max.y : m.min.y,
                                   i & 4 ? m.max.z : m.min.z};
            b.include(glm::vec3(toWorld * glm::vec4(corner, 1)));
        }
    }
    return b;
}

class CharacterDressTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        registerCharacterTypes();
    }
};

// Box corners overstate a turned part, so the check is loose upwards and tight downwards:
// a sole sunk 3 cm into the lawn or lifted off it shows.
TEST_F(CharacterDressTest, FiguresAtRestStandOnTheirRoot) {
    struct Case {
        const char* what;
        SceneObject* (*build)(World&);
        float minHeight, maxHeight;
    };
    const Case cases[] = {
        {"humanoid",
         [](World& w) { return CharacterBuilder::humanoid(w, "H", nullptr, {}, characterDress()); },
         1.5f, 2.0f},
        {"horse",
         [](World& w) { return CharacterBuilder::horse(w, "Horse", nullptr, characterDress()); },
         2.0f, 2.6f},
    };
    for (const Case& c : cases) {
        SceneObject* root = c.build(world);
        root->transform().setPosition({3, 0, -2});
        world.stepFrames(4, 0.05f);  // the idle clip has posed the joints
        const Bounds b = worldBounds(*root);
        ASSERT_FALSE(b.empty) << c.what;
        EXPECT_NEAR(b.min.y, 0, 0.03f) << c.what << " feet on the ground";
        EXPECT_GT(b.max.y, c.minHeight) << c.what;
        EXPECT_LT(b.max.y, c.maxHeight) << c.what;
        EXPECT_NEAR(b.center().x, 3, 0.15f) << c.what << " centred over its root";
    }
    // The shark swims around its root.
    SceneObject* shark = CharacterBuilder::shark(world, "Shark", nullptr, characterDress());
    world.stepFrames(4, 0.05f);
    const Bounds s = worldBounds(*shark);
    EXPECT_LT(s.min.y, -0.2f);
    EXPECT_GT(s.max.y, 0.2f);
    EXPECT_GT(s.max.z - s.min.z, 2.5f) << "long along its facing";
    EXPECT_GT(s.max.z - s.min.z, 2 * (s.max.x - s.min.x)) << "lies along +Z, not standing up";
    for (const auto& l : log().lines()) ADD_FAILURE() << l.text;
}

TEST_F(CharacterDressTest, ACrowdSharesMeshesAndMaterials) {
    std::set<const Material*> materials;
    std::set<const Mesh*> meshes;
    std::size_t renderers = 0;
    for (int i = 0; i < 20; ++i) {
        SceneObject* h = CharacterBuilder::humanoid(world, "H", nullptr, {}, characterDress());
        for (MeshRenderer* r : h->getComponentsInChildren<MeshRenderer>()) {
            ++renderers;
            materials.insert(r->sharedMaterial().get());
            meshes.insert(r->mesh());
        }
    }
    EXPECT_EQ(renderers, 20u * 16u);
    EXPECT_EQ(materials.size(), 6u) << "five look colours and the eyes";
    EXPECT_LE(meshes.size(), 16u);

    // A colour of its own gets a material of its own; the same colour again does not.
    CharacterLook red;
    red.shirt = {0.9f, 0.1f, 0.1f, 1};
    SceneObject* a = CharacterBuilder::humanoid(world, "A", nullptr, red, characterDress());
    SceneObject* b = CharacterBuilder::humanoid(world, "B", nullptr, red, characterDress());
    auto shirt = [](SceneObject* h) {
        return h->find("Hips/Torso")->getComponent<MeshRenderer>()->sharedMaterial();
    };
    EXPECT_EQ(shirt(a), shirt(b));
    EXPECT_EQ(materials.count(shirt(a).get()), 0u);
    EXPECT_NEAR(shirt(a)->color().r, 0.9f, 0.003f);
    EXPECT_EQ(shirt(a)->getFloat("_Flat"), 1) << "faceted low-poly shading";
}

TEST_F(CharacterDressTest, PartMeshFollowsItsShape) {
    // A capsule laid along Z by its turn, 1.6 long, 0.6 wide, 0.7 deep, moved by its offset.
    PartShape s{
        PartShape::Kind::Capsule, {0.6f, 1.6f, 0.7f}, {0, 1, 0.5f}, {1, 1, 1, 1}, {90, 0, 0}};
    const Bounds b = characterPartMesh(s)->bounds();
    EXPECT_NEAR(b.max.z - b.min.z, 1.6f, 0.01f);
    EXPECT_NEAR(b.max.x - b.min.x, 0.6f, 0.04f);  // ten sides: narrower across the flats
    EXPECT_NEAR(b.max.y - b.min.y, 0.7f, 0.02f);
    EXPECT_NEAR(b.center().y, 1, 0.01f);
    EXPECT_NEAR(b.center().z, 0.5f, 0.01f);
    // Normals stay unit length and point away from the centre on a stretched sphere.
    PartShape e{
        PartShape::Kind::Sphere, {0.2f, 0.4f, 1.0f}, glm::vec3(0), {1, 1, 1, 1}, glm::vec3(0)};
    auto m = characterPartMesh(e);
    for (std::size_t i = 0; i < m->vertices().size(); ++i) {
        EXPECT_NEAR(glm::length(m->normals()[i]), 1, 1e-3f);
        EXPECT_GE(glm::dot(m->normals()[i], m->vertices()[i]), 0);
    }
    EXPECT_EQ(characterPartMesh(e), m) << "cached";
}

TEST_F(CharacterDressTest, CharacterBodyIsVisibleOnceAwake) {
    for (const char* kind : {"humanoid", "horse", "shark"}) {
        SceneObject* o = world.createDetached(kind);
        o->addComponent<CharacterBody>()->kind = kind;
        world.attach(*o);
        SceneObject* body = o->getComponent<CharacterBody>()->body();
        ASSERT_TRUE(body) << kind;
        EXPECT_GE(body->getComponentsInChildren<MeshRenderer>().size(), 9u) << kind;
        for (MeshFilter* f : body->getComponentsInChildren<MeshFilter>())
            EXPECT_TRUE(f->mesh) << kind;
    }
}

}  // namespace
}  // namespace sp::test
