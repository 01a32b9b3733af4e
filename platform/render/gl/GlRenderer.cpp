/*
 * Turns a FramePlan into OpenGL calls: an optional shadow map pass, then one pass per camera,
 * drawn to the window, to an offscreen target stretched over the window, or to a picture read back
 * as bytes. Programs and shared buffers are made once in init, which must succeed with a GL
 * context current before anything is drawn. GPU copies of meshes and textures are made on first
 * use, keyed by uid, refreshed when the asset's version changes, and dropped after going unused
 * for a while. Items are drawn in instanced batches whose rows come from one shared buffer,
 * refilled for the shadow pass and for each camera pass.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/render/BuiltinAssets.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlShaders.h"

namespace sp::gl {

namespace {
constexpr int kInstanceFloats = 20;  // model matrix, tint
// 20 floats of 4 bytes make 80 bytes per instance. bindInstances multiplies by this to find a
// batch's first row.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
constexpr int kVertexFloats = 12;  // position, normal, uv, colour
// 48 bytes per vertex. The attribute loop in mesh() must add up to the same 12 floats (3 + 3 + 2 +
// 4).
constexpr GLsizei kVertexStride = kVertexFloats * sizeof(float);
}  // namespace

// Needs the GL context still current. Nothing is deleted unless init got as far as making the
// shared objects, which is what ready_ records.
GlRenderer::~GlRenderer() {
    if (!ready_) return;
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteBuffers(1, &particleIbo_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    // These two targets are made on first use by makeTarget, so either may still have no
    // framebuffer here.
    for (Target* t : {&offscreen_, &picture_}) {
        if (!t->fbo) continue;
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteRenderbuffers(1, &t->colour);
        glDeleteRenderbuffers(1, &t->depth);
    }
}

// Compiles the four programs first and makes buffers only when all of them link, so a shader error
// returns before any shared buffer exists. The particle vertex layout is recorded once here, in
// particleVao_.
bool GlRenderer::init(std::string& error) {
    const GlslTarget t = currentTarget();
    // Puts the program's name in front of the log. The || chain below stops at the first failure,
    // so `error` is about that one program.
    auto build = [&](Program& p, const char* vs, const char* fs, const char* what) {
        if (p.build(withHeader(vs, t), withHeader(fs, t), error)) return true;
        error = std::string(what) + " program: " + error;
        return false;
    };
    if (!build(scene_, kSceneVertex, kSceneFragment, "scene") ||
        !build(depth_, kDepthVertex, kDepthFragment, "shadow") ||
        !build(sky_, kSkyVertex, kSkyFragment, "sky") ||
        !build(particle_, kParticleVertex, kParticleFragment, "particle"))
        return false;
    glGenBuffers(1, &instanceVbo_);
    // Stays without attributes or buffers: the sky draw takes its three vertices from the shader
    // alone, but a core profile still needs some vertex array bound.
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    // A particle vertex is position 3, uv 2, colour 4: 36 bytes, with uv at byte 12 and colour at
    // byte 20. The locations 0, 2 and 3 are those mesh vertices use for the same data; 1, the
    // normal, is left out.
    const GLsizei ps = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    const bool complete = makeShadowMap(shadowSize_);
    // Set before the completeness check, so that the destructor also frees everything when init
    // returns false because of the shadow map.
    ready_ = true;
    if (!complete) {
        error = "the shadow map framebuffer is not complete";
        return false;
    }
    return true;
}

// Returns the GL name of an up-to-date copy of `t`, uploading if needed; null gives the white
// texture, so an untextured material shows its plain colour. A cached texture is not bound here,
// so callers bind the result themselves. An upload binds it on the active unit, which is unit 0
// during the passes.
GLuint GlRenderer::texture(const Texture* t) {
    if (!t) t = builtin::whiteTexture().get();
    GpuTexture& g = textures_[t->uid()];
    g.lastUsed = frame_;
    // The id test catches an entry that the lookup above has just created.
    if (g.id && g.version == t->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    // Wrap and filter settings are read only during an upload, so changing `repeat` or `smooth` on
    // a texture already uploaded shows once its version moves on.
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t->smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // No mipmaps are made on this path, so the minifying filter must be one that doesn't use
        // them, or GL would treat the texture as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    g.version = t->version();
    return g.id;
}

// Returns the GPU copy of `m`, rebuilt when its version changed, or nullptr when the mesh fails
// validation; callers then skip the batch. The pointer leads into meshes_, so it is dead once
// evictUnused erases the entry. A rebuild leaves no vertex array bound, so call this before
// bindInstances.
GlRenderer::GpuMesh* GlRenderer::mesh(const Mesh* m) {
    GpuMesh& g = meshes_[m->uid()];
    g.lastUsed = frame_;
    if (g.vao && g.version == m->version()) return &g;
    std::string error;
    // The stored version is left alone on failure, so a bad mesh is checked again at each draw and
    // appears as soon as it becomes valid.
    if (!m->validate(error)) return nullptr;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    const auto& v = m->vertices();
    std::vector<float> data(v.size() * kVertexFloats);
    for (std::size_t i = 0; i < v.size(); ++i) {
        float* d = &data[i * kVertexFloats];
        // Streams the mesh lacks get neutral values, an upward normal, zero uv and white, so that
        // one vertex layout and one shader serve all meshes.
        glm::vec3 n = m->normals().empty() ? glm::vec3(0, 1, 0) : m->normals()[i];
        glm::vec2 uv = m->uv().empty() ? glm::vec2(0) : m->uv()[i];
        glm::vec4 c = m->colors().empty() ? glm::vec4(1) : m->colors()[i];
        const float row[kVertexFloats] = {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z,
                                          uv.x,   uv.y,   c.r,    c.g, c.b, c.a};
        std::memcpy(d, row, sizeof(row));
    }
    std::vector<std::uint32_t> indices;
    // Submeshes share one index buffer, each remembered as {first index, count}. With 30 and then
    // 12 indices the ranges are {0, 30} and {30, 12}, and the second is drawn from byte 30 * 4 =
    // 120.
    g.ranges.clear();
    for (std::size_t s = 0; s < m->subMeshCount(); ++s) {
        const auto& t = m->triangles(s);
        g.ranges.push_back(
            {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(t.size())});
        indices.insert(indices.end(), t.begin(), t.end());
    }
    // The vertex array has to be bound before the index buffer, because it records the element
    // buffer binding along with the attributes.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 4, indices.data(), GL_STATIC_DRAW);
    // Component counts for locations 0 to 3, in the order of `row` above; the byte offsets come
    // out as 0, 12, 24 and 32.
    const GLint sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<void*>(offset));
        offset += sizes[a] * sizeof(float);
    }
    // Unbound so that a later element buffer binding can't replace the one recorded in this mesh.
    glBindVertexArray(0);
    g.version = m->version();
    return &g;
}

// Writes one row per item in list order, so an item's index is also its row and a batch can be
// found by its `first`. This overwrites the previous list, so a list's batches must be drawn
// before the next upload.
void GlRenderer::uploadInstances(const std::vector<DrawItem>& items) {
    std::vector<float> data(items.size() * kInstanceFloats);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::memcpy(&data[i * kInstanceFloats], &items[i].model[0][0], 16 * sizeof(float));
        std::memcpy(&data[i * kInstanceFloats + 16], &items[i].tint[0], 4 * sizeof(float));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Capacity counts floats, not items. Growing to twice the need spares reallocations: 10 items
    // need 200 floats and reserve 400, enough for 20 items.
    if (data.size() > instanceCapacity_) {
        instanceCapacity_ = data.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_ * sizeof(float), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, data.size() * sizeof(float), data.data());
}

void GlRenderer::bindInstances(GLuint vao, std::size_t first) {
    // Pointing the instance attributes at this batch's rows (no base-instance draws in
    // GL ES 3.0).
    glBindVertexArray(vao);
    // Attribute pointers take whatever array buffer is bound at the call, and mesh() or
    // drawParticles may have bound another since the upload.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // For `first` = 3 the base is byte 240, so the matrix's third column (a = 2, location 6)
    // starts at 240 + 32 = 272. Locations 4 to 7 hold the matrix columns and 8 the tint.
    const std::size_t base = first * kInstanceStride;
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(4 + a);
        glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
        // A divisor of 1 moves these attributes on once per instance rather than once per vertex.
        glVertexAttribDivisor(4 + a, 1);
    }
}

// Sets culling, blending and the depth mask in full on each call, so nothing carries over from the
// batch before.
void GlRenderer::applyMaterial(const Material& m, bool depthWrite) {
    if (m.cullBack)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    switch (m.blend) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that drawing over an opaque background keeps it opaque:
            // source alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give
            // 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
    // Transparent materials don't write depth even when the caller allows it, so what is drawn
    // behind them later isn't hidden.
    glDepthMask(depthWrite && !m.transparent() ? GL_TRUE : GL_FALSE);
}

// Renders the casters' depth from the sun's view. It leaves framebuffer 0 bound and the viewport
// at shadow map size, so the caller must bind its target again and each pass sets its own
// viewport.
void GlRenderer::drawShadows(const FramePlan& plan) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin ground planes and open channels cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces don't shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    depth_.use();
    depth_.set("uViewProj", plan.shadowViewProjection);
    uploadInstances(plan.shadowCasters);
    for (const Batch& b : plan.shadowBatches) {
        // Only the first item is looked at: a batch has to be a run of neighbouring items with the
        // same mesh and submesh.
        const DrawItem& it = plan.shadowCasters[b.first];
        GpuMesh* g = mesh(it.mesh);
        if (!g || it.subMesh >= g->ranges.size()) continue;
        bindInstances(g->vao, b.first);
        auto [first, count] = g->ranges[it.subMesh];
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(std::size_t(first) * 4), b.count);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Makes the depth texture and its framebuffer anew at `size`, dropping the old pair, and returns
// whether the framebuffer is complete. It ends with framebuffer 0 bound, so call it before binding
// a draw target.
bool GlRenderer::makeShadowMap(int size) {
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    shadowSize_ = size;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes sampling return the result of a depth comparison instead of the depth; with linear
    // filtering, neighbouring results can be blended, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are turned off for this
    // framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// A colour and depth target of `size` pixels, remade only when the size changes.
void GlRenderer::makeTarget(Target& t, glm::ivec2 size) {
    // On a size change the GL names are kept and only their storage is replaced.
    if (t.fbo && size == t.size) return;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.colour);
        glGenRenderbuffers(1, &t.depth);
    }
    t.size = size;
    glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::draw(const FramePlan& plan, glm::ivec2 drawable) {
    draw(plan, drawable, drawable);
}

// Draws the plan at `world` pixels and stretches it over `drawable`, for example 960x540 onto a
// 1920x1080 window. When the sizes match, or `world` has a zero or negative side, it draws
// straight to the window.
void GlRenderer::draw(const FramePlan& plan, glm::ivec2 world, glm::ivec2 drawable) {
    const bool scaled = world != drawable && world.x > 0 && world.y > 0;
    if (scaled) makeTarget(offscreen_, world);
    drawInto(plan, scaled ? offscreen_.fbo : 0, world);
    if (scaled) {
        // The scissor test also cuts blits, so it must be off for the whole window to be filled.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, world.x, world.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Runs after the drawing, when everything used in this frame already carries the current frame
    // number.
    if (frame_ % 300 == 0) evictUnused();
}

// Draws the plan into a target of its own and returns RGBA bytes, top row first. Sides below 1 are
// raised to 1, so there is always a pixel to read.
std::vector<std::uint8_t> GlRenderer::drawPicture(const FramePlan& plan, glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    // drawInto sets the counter back to zero, so the window's count is saved here and restored
    // below.
    const int calls = drawCalls_;
    makeTarget(picture_, size);
    drawInto(plan, picture_.fbo, size);
    glDisable(GL_SCISSOR_TEST);
    std::vector<std::uint8_t> px = readTarget(picture_.fbo, GL_COLOR_ATTACHMENT0, size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawCalls_ = calls;  // the frame's figures are the window's
    return px;
}

void GlRenderer::drawInto(const FramePlan& plan, GLuint fbo, glm::ivec2 size) {
    // Counts each drawInto, pictures included; the caches measure their age in these steps.
    ++frame_;
    drawCalls_ = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from the front
    glCullFace(GL_BACK);
    // Comes before the target is bound, since both makeShadowMap and drawShadows leave framebuffer
    // 0 bound.
    if (plan.sunShadows && plan.shadowMapSize > 0 && plan.shadowMapSize != shadowSize_)
        makeShadowMap(plan.shadowMapSize);
    if (plan.sunShadows) drawShadows(plan);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Without a camera nothing else would clear the target, so it is made black here.
    if (plan.passes.empty()) {
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : plan.passes) drawPass(plan, pass);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Draws one camera's view: clear, sky if asked for, then the batches in the order the plan gives
// them. Clearing and drawing are both limited to the camera's viewport, so several cameras can
// share one target.
void GlRenderer::drawPass(const FramePlan& plan, const CameraPass& pass) {
    const Environment& env = plan.environment;
    const glm::ivec4 vp = pass.viewport;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    // glClear obeys the depth mask, and the last material of the previous pass may have turned it
    // off.
    glDepthMask(GL_TRUE);
    const glm::mat4 viewProj = pass.projection * pass.view;
    if (pass.clear == ClearMode::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == ClearMode::Sky || pass.clear == ClearMode::DepthOnly) {
        // Colour is left as it is: a depth-only camera draws over what earlier passes made.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (pass.clear == ClearMode::Sky) {
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        // The sky writes no depth, so everything in the scene still passes the depth test in front
        // of it.
        glDepthMask(GL_FALSE);
        sky_.use();
        sky_.set("uInvViewProj", glm::inverse(viewProj));
        sky_.set("uTop", env.skyTop);
        // With fog on, the horizon leans 60% towards the fog colour: a channel of 0.5 with fog at
        // 1.0 becomes 0.8.
        sky_.set("uHorizon",
                 env.fog ? glm::mix(env.skyHorizon, env.fogColor, 0.6f) : env.skyHorizon);
        sky_.set("uGround", env.fog ? env.fogColor : env.ground);
        sky_.set("uSunDir", plan.sunDirection);
        sky_.set("uSunColor", plan.hasSun ? plan.sunColor : glm::vec3(0));
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls_;
    }

    scene_.use();
    scene_.set("uViewProj", viewProj);
    scene_.set("uShadowViewProj", plan.shadowViewProjection);
    scene_.set("uCameraPos", pass.position);
    scene_.set("uSunDir", plan.sunDirection);
    scene_.set("uSunColor", plan.hasSun ? plan.sunColor : glm::vec3(0));
    scene_.set("uSkyColor", env.ambient * 1.15f);
    scene_.set("uGroundColor", env.ambient * 0.7f);
    scene_.set("uFogColor", glm::vec4(env.fogColor, 1));
    scene_.set("uFogRange", env.fog ? glm::vec2(env.fogStart, env.fogEnd) : glm::vec2(0));
    scene_.set("uShadowStrength", plan.shadowStrength);
    const int points = static_cast<int>(plan.pointLights.size());
    scene_.set("uPointCount", points);
    for (int i = 0; i < points; ++i) {
        const std::string k = "[" + std::to_string(i) + "]";
        scene_.set(("uPointPos" + k).c_str(), plan.pointLights[i].position);
        scene_.set(("uPointColor" + k).c_str(), plan.pointLights[i].color);
        // The floor keeps a light of zero range from giving the shader a zero.
        scene_.set(("uPointRange" + k).c_str(), std::max(plan.pointLights[i].range, 1e-3f));
    }
    scene_.set("uTex", 0);
    scene_.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // Unit 0 is left active because the texture binds and uploads of the batches below must land
    // there and not replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);

    uploadInstances(pass.items);
    for (const Batch& b : pass.batches) {
        const DrawItem& it = pass.items[b.first];
        if (it.kind == DrawKind::Particles) {
            drawParticles(pass, it);
            // drawParticles switched programs. The uniforms set above are kept by the scene
            // program itself, so making it current again is enough.
            scene_.use();
            continue;
        }
        GpuMesh* g = mesh(it.mesh);
        if (!g || it.subMesh >= g->ranges.size()) continue;
        const Material& m = *it.material;
        applyMaterial(m, true);
        // Laid out as scale in xy and offset in zw.
        glm::vec4 st(m.mainTextureScale(), m.mainTextureOffset());
        const Texture* tex = m.texture().get();
        if (it.kind == DrawKind::Sprite) {
            const glm::vec4 r = it.uvRect;
            // Fits the material's scale and offset inside the sprite's rectangle. For uvRect (0.5,
            // 0, 0.25, 1) with scale 1 and offset 0 this gives scale (0.25, 1) and offset (0.5,
            // 0); a material offset of 0.5 in x moves the latter to 0.5 + 0.5 * 0.25 = 0.625.
            st = glm::vec4(glm::vec2(r.z, r.w) * glm::vec2(st),
                           glm::vec2(r.x, r.y) + glm::vec2(st.z, st.w) * glm::vec2(r.z, r.w));
            tex = it.texture;
        }
        glBindTexture(GL_TEXTURE_2D, texture(tex));
        scene_.set("uUvTransform", st);
        scene_.set("uColor", m.color("_Color") * m.color("_TintColor"));
        scene_.set("uLit", m.shader == ShaderKind::Lit ? 1 : 0);
        scene_.set("uFlat", m.getFloat("_Flat") > 0.5f ? 1 : 0);
        scene_.set("uAlphaCut", m.getFloat("_Cutoff", m.transparent() ? 0.0f : -1.0f));
        scene_.set("uShadows",
                   plan.sunShadows && it.receiveShadows && m.shader == ShaderKind::Lit ? 1 : 0);
        bindInstances(g->vao, b.first);
        auto [first, count] = g->ranges[it.subMesh];
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(std::size_t(first) * 4), b.count);
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Builds camera-facing quads on the CPU for one particle system and draws them in a single call.
// It changes the program, vertex array, array buffer, culling and depth mask, which the loop in
// drawPass sets again for the next batch.
void GlRenderer::drawParticles(const CameraPass& pass, const DrawItem& item) {
    const ParticleSystem& ps = *item.particles;
    const auto& list = ps.particles();
    if (list.empty()) return;
    // Sorted back to front so blended particles overlap the right way.
    std::vector<std::pair<float, const Particle*>> order;
    order.reserve(list.size());
    for (const auto& p : list)
        order.push_back({glm::dot(p.position - pass.position, pass.forward), &p});
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // The view matrix's first two rows are the camera's right and up axes in world space; glm
    // indexes by column first, hence the changing first index.
    const glm::vec3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
    const glm::vec3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);
    std::vector<float> v;
    v.reserve(order.size() * 36);
    std::vector<std::uint32_t> idx;
    idx.reserve(order.size() * 6);
    for (const auto& [d, p] : order) {
        const float half = ps.currentSize(*p) * 0.5f;
        const glm::vec4 c = ps.currentColor(*p);
        const float a = glm::radians(p->spin), cs = std::cos(a), sn = std::sin(a);
        // The camera axes turned by the particle's spin and scaled to half its size. At 90 degrees
        // r points along up and u along minus right.
        const glm::vec3 r = (right * cs + up * sn) * half, u = (up * cs - right * sn) * half;
        const glm::vec3 corners[4] = {p->position - r - u, p->position - r + u, p->position + r + u,
                                      p->position + r - u};
        const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Nine floats per vertex, so the second particle starts at 36 / 9 = 4 and uses indices 4,
        // 5, 6 and 4, 6, 7.
        const std::uint32_t base = static_cast<std::uint32_t>(v.size() / 9);
        for (int k = 0; k < 4; ++k)
            v.insert(v.end(), {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y, c.r,
                               c.g, c.b, c.a});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    const Material& m = *item.material;
    // Depth isn't written whatever the material says, so particles don't cut holes in one another;
    // they are still hidden by solid things in front.
    applyMaterial(m, false);
    glDisable(GL_CULL_FACE);
    particle_.use();
    particle_.set("uViewProj", pass.projection * pass.view);
    particle_.set("uUvTransform", glm::vec4(m.mainTextureScale(), m.mainTextureOffset()));
    particle_.set("uColor", m.color("_Color") * m.color("_TintColor"));
    particle_.set("uCameraPos", pass.position);
    particle_.set("uTex", 0);
    particle_.set("uFogColor", glm::vec4(0));
    particle_.set("uFogRange", glm::vec2(0));
    glBindTexture(GL_TEXTURE_2D, texture(m.texture().get()));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    // Capacity counts particles: each takes 4 corners of 9 floats and 6 indices, and both buffers
    // grow together.
    if (order.size() > particleCapacity_) {
        particleCapacity_ = order.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, particleCapacity_ * 36 * sizeof(float), nullptr,
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, particleCapacity_ * 6 * sizeof(std::uint32_t),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, v.size() * sizeof(float), v.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, idx.size() * sizeof(std::uint32_t), idx.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

void GlRenderer::evictUnused() {
    // GPU copies of meshes and textures nobody drew for a while (their assets are most
    // likely gone with an old scene).
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // At frame 600, a mesh last drawn in frame 359 is dropped and one from frame 360 stays. A
        // dropped mesh that is wanted again is simply uploaded anew by mesh().
        if (frame_ - it->second.lastUsed > 240) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > 240) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads the window's back buffer, so it has to run after drawing and before the buffers are
// swapped, when the contents become undefined.
std::vector<std::uint8_t> GlRenderer::readPixels(glm::ivec2 size) const {
    return readTarget(0, GL_BACK, size);
}

std::vector<std::uint8_t> GlRenderer::readTarget(GLuint fbo, GLenum buffer, glm::ivec2 size) const {
    std::vector<std::uint8_t> px(std::size_t(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; pictures are stored top row first.
    const std::size_t row = std::size_t(size.x) * 4;
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // one stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(px.begin() + y * row, px.begin() + (y + 1) * row,
                         px.end() - (y + 1) * row);
    // Blending may have left alpha below full in the target; the returned picture is made opaque
    // throughout.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

}  // namespace sp::gl
