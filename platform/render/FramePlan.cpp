/*
 * Turns the world into a list of draws without calling the graphics API. planFrame gathers the
 * drawables once into world-space candidates; each camera then copies the ones its frustum can
 * see, sorts the copies and groups equal neighbours into batches. Lights and shadows come after
 * the cameras because they read the finished passes: the last pass supplies the eye that point
 * lights are ranked from and the place where the shadow box sits. Items hold raw pointers to
 * components and assets, so a plan must not outlive them.
 */
#include "platform/render/FramePlan.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/BuiltinAssets.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace sp {

int FramePlan::drawCalls() const {
    int n = static_cast<int>(shadowBatches.size());
    for (const auto& p : passes) n += static_cast<int>(p.batches.size());
    return n;
}

// An object seen by two cameras counts twice, and shadow casters are left out, although drawCalls
// includes their batches.
int FramePlan::itemCount() const {
    int n = 0;
    for (const auto& p : passes) n += static_cast<int>(p.items.size());
    return n;
}

namespace {

struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);  // rows of m as columns
        // A clip-space point is inside when -w <= x <= w, and the same for y and z. The left half
        // of that, x + w >= 0, is the fourth row plus the first, dotted with the point, so the
        // planes face inward. Adding the third row for the near side relies on clip depth running
        // from -1 to 1.
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With a unit normal, dot + w is a distance in metres, which seesSphere can compare with a
        // radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane. Near a corner a sphere can be
    // outside the view yet behind no single plane; it is then kept, which costs a draw but hides
    // nothing.
    bool seesSphere(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// A world-space sphere around a mesh's bounds under `model`.
void boundingSphere(const Mesh& mesh, const glm::mat4& model, glm::vec3& centre, float& radius) {
    const Bounds& b = mesh.bounds();
    centre = glm::vec3(model * glm::vec4(b.center(), 1));
    // The longest column is the largest scale axis, so the sphere still covers the mesh under
    // uneven scale: a scale of (1, 3, 1) multiplies the radius by 3.
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    radius = glm::length(b.extents()) * scale;
}

// Everything drawable, gathered once and shared by every camera.
struct Candidate {
    // viewDepth stays 0 in here, as it differs for each camera; planFrame fills it in on its own
    // copy.
    DrawItem item;
    glm::vec3 centre;
    float radius;
};

void gather(const World& world, std::vector<Candidate>& out) {
    for (Renderer* r : world.findComponents<Renderer>()) {
        if (!r->enabled()) continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            const Mesh* mesh = mr->mesh();
            const auto& mats = mr->sharedMaterials();
            // The test for no materials also protects the index below: size() - 1 on an empty list
            // would wrap to a huge number.
            if (!mesh || mesh->vertices().empty() || mats.empty()) continue;
            glm::vec3 c;
            float rad;
            boundingSphere(*mesh, model, c, rad);
            for (std::size_t s = 0; s < mesh->subMeshCount(); ++s) {
                // Sub-meshes beyond the list reuse its last material: with two materials,
                // sub-meshes 0, 1 and 2 take materials 0, 1 and 1.
                const Material* m = mats[std::min(s, mats.size() - 1)].get();
                if (!m || mesh->triangles(s).empty()) continue;
                Candidate k;
                k.item.kind = DrawKind::Mesh;
                k.item.mesh = mesh;
                k.item.subMesh = static_cast<std::uint32_t>(s);
                k.item.material = m;
                k.item.model = model;
                k.item.queue = m->renderQueue();
                k.item.castShadows = mr->castShadows;
                k.item.receiveShadows = mr->receiveShadows;
                // The sphere is that of the whole mesh, so its sub-meshes are culled together and
                // share one view depth.
                k.centre = c;
                k.radius = rad;
                out.push_back(k);
            }
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            if (!sr->sprite) continue;
            auto tex = spriteTexture(*sr->sprite);
            if (!tex) continue;
            const glm::vec2 uvMin = sr->sprite->uvMin, uvMax = sr->sprite->uvMax;
            glm::vec2 px = sr->sprite->pixelSize;
            // Without a pixel size the sprite takes that of its region: a 256 by 128 texture with
            // uv from 0 to 0.5 both ways gives 128 by 64.
            if (px.x <= 0 || px.y <= 0)
                px = glm::vec2(tex->width(), tex->height()) * (uvMax - uvMin);
            const glm::vec2 size = px / kSpritePixelsPerMetre;
            // Mirroring is a negative scale on the quad, so the uv rectangle stays as it is.
            // boundingSphere measures axis lengths, so the sign does not affect the radius.
            glm::vec3 flip(sr->flipX ? -1 : 1, sr->flipY ? -1 : 1, 1);
            Candidate k;
            k.item.kind = DrawKind::Sprite;
            k.item.mesh = builtin::quadMesh().get();
            k.item.material =
                sr->sharedMaterial() ? sr->sharedMaterial().get() : builtin::spriteMaterial().get();
            k.item.model = model * glm::scale(glm::mat4(1), glm::vec3(size, 1) * flip);
            k.item.tint = sr->color;
            k.item.texture = tex.get();  // the asset library keeps it alive
            k.item.uvRect = glm::vec4(uvMin, uvMax - uvMin);
            k.item.queue = k.item.material->renderQueue();
            boundingSphere(*k.item.mesh, k.item.model, k.centre, k.radius);
            out.push_back(k);
        }
    }
    for (ParticleSystem* ps : world.findComponents<ParticleSystem>()) {
        if (!ps->enabled() || ps->particles().empty()) continue;
        Candidate k;
        k.item.kind = DrawKind::Particles;
        k.item.particles = ps;
        k.item.material = ps->material ? ps->material.get() : builtin::particleMaterial().get();
        k.item.queue = k.item.material->renderQueue();
        // A sphere around every particle, for culling the whole system at once.
        Bounds b;
        for (const auto& p : ps->particles()) b.include(p.position);
        k.centre = b.center();
        // The bounds hold particle centres only, so the radius grows by the larger of the start
        // and end sizes to take in the quads drawn around them.
        k.radius = glm::length(b.extents()) + ps->size.y * std::max(ps->sizeStart, ps->sizeEnd);
        out.push_back(k);
    }
}

// Colour passes need the same material and shadow flag too; the shadow pass draws depth
// only, so any casters of one mesh share a call.
bool sameBatch(const DrawItem& a, const DrawItem& b, bool depthOnly) {
    // Sprites and particles are refused even against their own kind: a sprite's tint, texture and
    // uv rectangle vary by item and are not compared here.
    return a.kind == DrawKind::Mesh && b.kind == DrawKind::Mesh && a.mesh == b.mesh &&
           a.subMesh == b.subMesh &&
           (depthOnly || (a.material == b.material && a.receiveShadows == b.receiveShadows));
}

// The cut lies halfway between the two queues, so a material moved a little from either keeps its
// side. Alpha-tested items count as opaque: they are sorted by state, batched and may cast
// shadows.
bool opaqueQueue(int q) { return q < (kQueueAlphaTest + kQueueTransparent) / 2; }

void sortAndBatch(std::vector<DrawItem>& items, std::vector<Batch>& batches, bool batching,
                  bool depthOnly) {
    // The sort is stable, so transparent items at the same depth keep the order they were gathered
    // in. Comparing addresses has no meaning beyond bringing equal state together, which the
    // batching below needs.
    std::stable_sort(items.begin(), items.end(), [depthOnly](const DrawItem& a, const DrawItem& b) {
        if (depthOnly) return a.mesh != b.mesh ? a.mesh < b.mesh : a.subMesh < b.subMesh;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (!opaqueQueue(a.queue)) return a.viewDepth > b.viewDepth;  // back to front
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        return a.receiveShadows < b.receiveShadows;
    });
    batches.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        // Only the newest batch can grow, since a batch is a run of neighbours: sorted meshes A,
        // A, B become {0, 2} and {2, 1}. Transparent items get a batch each.
        if (batching && !batches.empty() && opaqueQueue(items[i].queue) &&
            sameBatch(items[batches.back().first], items[i], depthOnly)) {
            ++batches.back().count;
            continue;
        }
        batches.push_back({i, 1});
    }
}

Environment environmentOf(const World& world) {
    RenderSettings defaults;
    const RenderSettings* s = &defaults;
    for (RenderSettings* r : world.findComponents<RenderSettings>())
        if (r->enabled()) {
            // The first enabled settings win. The pointer may refer to the local defaults, so the
            // values are copied out before returning.
            s = r;
            break;
        }
    Environment e;
    e.skyTop = s->skyTopColor;
    e.skyHorizon = s->skyHorizonColor;
    e.ground = s->groundColor;
    e.ambient = s->ambientColor;
    e.fog = s->fog;
    e.fogColor = s->fogColor;
    e.fogStart = s->fogStart;
    // Keeps the fog's span above zero, so dividing by end minus start stays finite: a start of 10
    // with an end of 5 gives an end of 10.01.
    e.fogEnd = std::max(s->fogEnd, s->fogStart + 0.01f);
    e.shadowDistance = std::max(s->shadowDistance, 1.0f);
    return e;
}

}  // namespace

FramePlan planFrame(const World& world, glm::ivec2 screen, const PlanOptions& options) {
    FramePlan plan;
    plan.environment = environmentOf(world);
    plan.environment.shadowDistance =
        std::max(plan.environment.shadowDistance * options.shadowDistanceScale, 1.0f);
    std::vector<Candidate> all;
    gather(world, all);
    screen = glm::max(screen, glm::ivec2(1));

    std::vector<Camera*> cameras = Camera::allCameras(world);
    // The chosen camera replaces the whole list, so it draws even when it is disabled.
    if (options.onlyCamera) cameras = {const_cast<Camera*>(options.onlyCamera)};
    for (Camera* cam : cameras) {
        CameraPass pass;
        pass.camera = cam;
        pass.view = cam->viewMatrix();
        pass.projection = cam->projectionMatrix();
        pass.position = cam->transform().position();
        pass.forward = cam->transform().forward();
        pass.clear = cam->clearFlags;
        pass.background = cam->backgroundColor;
        const glm::vec4 rect = options.onlyCamera ? glm::vec4(0, 0, 1, 1) : cam->rect;
        // The screen size is repeated to scale both halves: a rect of (0.5, 0, 0.5, 1) on 1920 by
        // 1080 gives (960, 0, 960, 1080).
        glm::vec4 r = rect * glm::vec4(screen, screen);
        pass.viewport = glm::ivec4(glm::round(r));
        const Frustum frustum(pass.projection * pass.view);
        pass.items.reserve(all.size());
        for (const auto& k : all) {
            if (options.cull && !frustum.seesSphere(k.centre, k.radius)) continue;
            DrawItem item = k.item;
            // Depth is measured along the view direction to the sphere's centre, not as
            // straight-line distance.
            item.viewDepth = glm::dot(k.centre - pass.position, pass.forward);
            pass.items.push_back(item);
        }
        sortAndBatch(pass.items, pass.batches, options.batching, false);
        plan.passes.push_back(std::move(pass));
    }

    // The sun: the first enabled directional light, preferring one that casts shadows.
    const Light* sun = nullptr;
    std::vector<const Light*> points;
    for (Light* l : world.findComponents<Light>()) {
        if (!l->enabled() || l->intensity <= 0) continue;
        if (l->type == LightType::Directional) {
            // A later light takes over only if it casts shadows and the current one does not.
            if (!sun || (l->shadows && !sun->shadows)) sun = l;
        } else if (l->range > 0) {
            points.push_back(l);
        }
    }
    if (sun) {
        plan.hasSun = true;
        plan.sunDirection = glm::normalize(sun->transform().forward());
        plan.sunColor = glm::vec3(sun->color) * sun->intensity;
        // The shadow box is placed from the last pass, so without a camera there can be no
        // shadows.
        plan.sunShadows = sun->shadows && !plan.passes.empty() && options.shadowMapSize > 0;
        plan.shadowMapSize = options.shadowMapSize;
        plan.shadowStrength = clamp01(sun->shadowStrength);
    }
    const glm::vec3 eye = plan.passes.empty() ? glm::vec3(0) : plan.passes.back().position;
    // Ranks lights by how far the eye is from the edge of their range: one 30 m away with range 25
    // scores 5 and beats one 12 m away with range 2, which scores 10. The score is negative inside
    // a light's range.
    std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        float da = glm::length(a->transform().position() - eye) - a->range;
        float db = glm::length(b->transform().position() - eye) - b->range;
        return da < db;
    });
    for (const Light* l : points) {
        if (static_cast<int>(plan.pointLights.size()) >= options.maxPointLights) break;
        plan.pointLights.push_back(
            {l->transform().position(), glm::vec3(l->color) * l->intensity, l->range});
    }

    if (plan.sunShadows) {
        // An orthographic box along the sun, around the part of the last (topmost) camera's
        // view nearest to it, where shadows are noticed.
        const CameraPass& view = plan.passes.back();
        const float half = plan.environment.shadowDistance * 0.5f;
        glm::vec3 centre = view.position + view.forward * half;
        glm::vec3 dir = plan.sunDirection;
        // lookAt needs an up vector that is not parallel to the view direction, so a nearly
        // vertical sun uses Z.
        glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // Snap the centre to whole shadow-map texels in light space so shadows do not crawl
        // as the camera moves.
        glm::mat4 lightView = glm::lookAtLH(centre - dir * (half * 4), centre, up);
        const float texel = (2 * half) / float(std::max(plan.shadowMapSize, 1));
        glm::vec4 c = lightView * glm::vec4(centre, 1);
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        glm::mat4 proj =
            glm::orthoLH_NO(c.x - half, c.x + half, c.y - half, c.y + half, 0.1f, half * 8);
        plan.shadowViewProjection = proj * lightView;
        const Frustum box(plan.shadowViewProjection);
        // Casters come from all candidates, not from the camera's items, because an object out of
        // view can still throw its shadow into it. This box test applies even when options.cull is
        // off.
        for (const auto& k : all)
            if (k.item.kind == DrawKind::Mesh && k.item.castShadows && opaqueQueue(k.item.queue) &&
                box.seesSphere(k.centre, k.radius))
                plan.shadowCasters.push_back(k.item);
        sortAndBatch(plan.shadowCasters, plan.shadowBatches, options.batching, true);
    }
    return plan;
}

}  // namespace sp
