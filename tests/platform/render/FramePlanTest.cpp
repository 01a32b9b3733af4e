/*
 * Builds small scenes in a World, turns them into a FramePlan with planFrame, and checks the plan
 * as plain data: draw order, batches, culling, lights and shadow settings. The fixture supplies a
 * main camera left at its default pose, looking along +Z, so an object's z is also its view depth.
 * Each test adds renderers or lights first and plans afterwards, often planning the same scene
 * twice with different PlanOptions to isolate what one option changes.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"

namespace sp {
namespace {

class Planning : public ::testing::Test {
protected:
    Planning() {
        SceneObject* c = world.createObject("cam");
        c->setTag("MainCamera");
        cam = c->addComponent<Camera>();
    }
    // Mesh and material may each be null; the culling test passes null to get renderers that must
    // be skipped. The returned renderer lets a caller change one draw after it is set up.
    MeshRenderer* add(glm::vec3 at, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
        SceneObject* o = world.createObject("o");
        o->transform().setPosition(at);
        o->addComponent<MeshFilter>()->mesh = std::move(mesh);
        auto* r = o->addComponent<MeshRenderer>();
        r->setSharedMaterial(std::move(mat));
        return r;
    }
    World world;
    Camera* cam;
    // Tests share these two meshes, so draws that should batch together really do point at the
    // same mesh.
    std::shared_ptr<Mesh> box = shapes::box();
    std::shared_ptr<Mesh> ball = shapes::sphere();
};

TEST_F(Planning, QueuesOrderOpaqueBeforeTransparentAndTransparentBackToFront) {
    auto glass = std::make_shared<Material>("glass");
    glass->blend = BlendMode::Alpha;
    auto solid = std::make_shared<Material>("solid");
    auto late = std::make_shared<Material>("late");
    // The solid material keeps its default queue, which has to sort below 2002 for the order
    // checked below.
    late->setRenderQueue(2002);
    MeshRenderer* nearGlass = add({0, 0, 5}, box, glass);
    MeshRenderer* farGlass = add({0, 0, 20}, box, glass);
    MeshRenderer* lateSolid = add({0, 0, 8}, box, late);
    // The farthest object is added last yet must be drawn first, so neither distance nor creation
    // order can pass for queue order. The near glass is likewise added before the far one.
    MeshRenderer* first = add({0, 0, 30}, box, solid);
    FramePlan plan = planFrame(world, {640, 480});
    ASSERT_EQ(plan.passes.size(), 1u);
    const auto& items = plan.passes[0].items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].material, first->sharedMaterial().get());
    EXPECT_EQ(items[1].material, lateSolid->sharedMaterial().get());
    EXPECT_EQ(items[2].viewDepth, 20);
    EXPECT_EQ(items[3].viewDepth, 5);
    (void)nearGlass;
    (void)farGlass;
}

TEST_F(Planning, BatchingJoinsEqualOpaqueDrawsOnly) {
    auto a = std::make_shared<Material>("a"), b = std::make_shared<Material>("b");
    auto glass = std::make_shared<Material>("glass");
    glass->blend = BlendMode::Alpha;
    // Odd i takes a and even i takes b, so depths 10 to 15 alternate b, a, b, a, b, a. Merging
    // them into two batches therefore needs grouping by material, not just joining neighbours in
    // depth.
    for (int i = 0; i < 6; ++i) add({float(i % 3), 0, 10.0f + i}, box, i % 2 ? a : b);
    add({0, 0, 12}, ball, a);
    add({0, 0, 14}, box, glass);
    add({1, 0, 15}, box, glass);
    MeshRenderer* own = add({2, 0, 10}, box, a);
    own->material()->setColor({1, 0, 0, 1});  // its own copy no longer batches with a
    PlanOptions on;
    FramePlan batched = planFrame(world, {640, 480}, on);
    // box+a, box+b, ball+a, the own copy, and each transparent draw alone.
    EXPECT_EQ(batched.passes[0].batches.size(), 6u);
    PlanOptions off;
    off.batching = false;
    // Without batching each item costs one call: 6 boxes, 1 ball, 2 glass boxes and the recoloured
    // box make 10.
    EXPECT_EQ(planFrame(world, {640, 480}, off).drawCalls(), 10);
    // The batches must tile the item list in order: each starts where the previous one ended, and
    // together they reach its end, so no item is dropped or drawn twice.
    std::uint32_t covered = 0;
    for (const Batch& bt : batched.passes[0].batches) {
        EXPECT_EQ(bt.first, covered);
        covered += bt.count;
    }
    EXPECT_EQ(covered, batched.passes[0].items.size());
}

TEST_F(Planning, SkipsWhatIsNotDrawnAndCullsOutsideTheView) {
    auto m = std::make_shared<Material>("m");
    add({0, 0, 10}, box, m);
    add({0, 0, -10}, box, m);                    // behind the camera
    add({0, 0, 10}, box, m)->setEnabled(false);  // disabled renderer
    add({0, 0, 10}, box, m)->object().setActive(false);
    add({0, 0, 10}, box, nullptr);  // no material
    add({0, 0, 10}, nullptr, m);    // no mesh
    add({0, 0, 2000}, box, m);      // past the far plane
    EXPECT_EQ(planFrame(world, {640, 480}).itemCount(), 1);
    PlanOptions noCull;
    noCull.cull = false;
    // Turning culling off brings back just the box behind the camera and the one past the far
    // plane. The disabled, inactive, material-less and mesh-less ones still stay out.
    EXPECT_EQ(planFrame(world, {640, 480}, noCull).itemCount(), 3);
}

TEST_F(Planning, SubMeshesUseTheirSlotsAndSpritesAndParticlesJoin) {
    auto mesh = shapes::box();
    auto tris = mesh->triangles();
    // The first 6 indices, two triangles, become submesh 0 and the rest submesh 1, so one renderer
    // yields two items.
    mesh->setTriangles(std::vector<std::uint32_t>(tris.begin(), tris.begin() + 6), 0);
    mesh->setTriangles(std::vector<std::uint32_t>(tris.begin() + 6, tris.end()), 1);
    auto a = std::make_shared<Material>("a"), b = std::make_shared<Material>("b");
    MeshRenderer* r = add({0, 0, 10}, mesh, a);
    r->setSharedMaterials({a, b});
    SceneObject* s = world.createObject("sprite");
    s->transform().setPosition({0, 0, 6});
    auto* sr = s->addComponent<SpriteRenderer>();
    sr->sprite = makeSprite(textures::checker({1, 1, 1, 1}, {0, 0, 0, 1}, 200, 2), "test-checker");
    sr->color = {1, 0, 0, 1};
    auto* ps = world.createObject("fx")->addComponent<ParticleSystem>();
    ps->object().transform().setPosition({0, 0, 8});
    // With automatic play off, the particles in the plan come from the explicit Emit below.
    ps->playOnAwake = false;
    ps->Emit(5);
    FramePlan plan = planFrame(world, {640, 480});
    const auto& items = plan.passes[0].items;
    // Two submeshes, one sprite and one particle system; the five particles share a single item.
    ASSERT_EQ(items.size(), 4u);
    // A sum of 1 means one item is submesh 0 and the other submesh 1, without fixing which comes
    // first.
    EXPECT_EQ(items[0].subMesh + items[1].subMesh, 1u);
    EXPECT_NE(items[0].material, items[1].material);
    // Transparent ones back to front: the particles at 8 m before the sprite at 6 m.
    EXPECT_EQ(items[2].kind, DrawKind::Particles);
    EXPECT_EQ(items[3].kind, DrawKind::Sprite);
    EXPECT_EQ(items[3].tint, glm::vec4(1, 0, 0, 1));
    // The model matrix's first column is the sprite's x axis, so its length is the width in world
    // units: 200 / 100 = 2.
    EXPECT_NEAR(glm::length(glm::vec3(items[3].model[0])), 2, 1e-5);  // 200 px at 100 px/m
}

TEST_F(Planning, SunShadowsAndNearestPointLights) {
    auto m = std::make_shared<Material>("m");
    add({0, 0, 10}, box, m);
    // Still drawn, but it must not be counted among the shadow casters below.
    add({0, 0, 12}, box, m)->castShadows = false;
    SceneObject* sun = world.createObject("sun");
    sun->transform().setEulerAngles({50, 30, 0});
    auto* l = sun->addComponent<Light>();
    l->type = LightType::Directional;
    l->shadows = true;
    l->intensity = 1.2f;
    for (int i = 0; i < 10; ++i) {
        SceneObject* p = world.createObject("lamp");
        // Lamps stand at z = 5, 15, 25 and so on up to 95. With a limit of 3 the plan should keep
        // those at 5, 15 and 25, nearest first.
        p->transform().setPosition({0, 0, 5.0f + 10 * i});
        p->addComponent<Light>()->range = 4;
    }
    PlanOptions o;
    o.maxPointLights = 3;
    FramePlan plan = planFrame(world, {640, 480}, o);
    ASSERT_TRUE(plan.hasSun);
    EXPECT_TRUE(plan.sunShadows);
    EXPECT_NEAR(plan.sunColor.r, 1.2f, 1e-5);
    // A dot product of 1 means sunDirection is the way the light travels, not the direction
    // towards the sun.
    EXPECT_NEAR(glm::dot(plan.sunDirection, sun->transform().forward()), 1, 1e-5);
    EXPECT_EQ(plan.shadowCasters.size(), 1u);
    ASSERT_EQ(plan.pointLights.size(), 3u);
    EXPECT_NEAR(plan.pointLights[0].position.z, 5, 1e-5);
    EXPECT_NEAR(plan.pointLights[2].position.z, 25, 1e-5);
    // The caster sits inside the shadow view.
    glm::vec4 c = plan.shadowViewProjection * glm::vec4(0, 0, 10, 1);
    // Dividing by w gives normalised coordinates, where -1 to 1 spans the shadow map's width and
    // height. Depth is not checked here.
    EXPECT_LE(std::abs(c.x / c.w), 1);
    EXPECT_LE(std::abs(c.y / c.w), 1);
}

TEST_F(Planning, TheQualityPresetsTradeShadowsAndPixels) {
    add({0, 0, 10}, box, std::make_shared<Material>("m"));
    auto* sun = world.createObject("sun")->addComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = true;
    const RenderQuality low = qualityOf(QualityPreset::Low),
                        medium = qualityOf(QualityPreset::Medium),
                        high = qualityOf(QualityPreset::High);
    EXPECT_EQ(high.resolutionScale, 1.0f) << "high is the scenes as they ask";
    EXPECT_EQ(high.shadowDistanceScale, 1.0f);
    EXPECT_LT(low.resolutionScale, medium.resolutionScale);
    EXPECT_LT(medium.resolutionScale, high.resolutionScale);
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    // Planned with default options, this is the unscaled distance the presets are measured
    // against.
    const float sceneDistance = planFrame(world, {640, 480}).environment.shadowDistance;
    struct Case {
        RenderQuality q;
        bool shadows;
    };
    // The light asks for shadows in every case, so the low preset's missing shadows come from the
    // options passed in, not from the scene.
    for (const Case& c : {Case{low, false}, Case{medium, true}, Case{high, true}}) {
        PlanOptions o;
        o.shadowMapSize = c.q.shadowMapSize;
        o.shadowDistanceScale = c.q.shadowDistanceScale;
        const FramePlan plan = planFrame(world, {640, 480}, o);
        EXPECT_EQ(plan.sunShadows, c.shadows);
        EXPECT_EQ(plan.shadowMapSize, c.q.shadowMapSize);
        // The distance is compared only where shadows are on.
        if (c.shadows) {
            EXPECT_NEAR(plan.environment.shadowDistance, sceneDistance * c.q.shadowDistanceScale,
                        1e-4);
        }
    }
}

}  // namespace
}  // namespace sp
