#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FramePlan.h"
#include "platform/render/gl/GlProgram.h"

namespace sp {
class Texture;
namespace gl {

// Draws frame plans with OpenGL 3.3 core: the sun's shadow map, then each camera (sky,
// opaque batches instanced, transparent items back to front, particles as camera-facing
// quads). Needs a current GL context for its whole life.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool init(std::string& error);
    // Draws the plan into the window's `drawable` pixels. A plan made for a smaller `world`
    // size (the quality setting's resolution scale) is drawn off screen at that size and
    // stretched over the window.
    void draw(const FramePlan& plan, glm::ivec2 drawable);
    void draw(const FramePlan& plan, glm::ivec2 world, glm::ivec2 drawable);

    // The texture object for `t`, uploaded again when it changed; for the UI painter too.
    GLuint texture(const Texture* t);
    // The last frame's pixels, RGBA, top row first (as picture files keep them).
    std::vector<std::uint8_t> readPixels(glm::ivec2 size) const;
    // Draws the plan off screen at `size` and gives its pixels the same way, leaving the
    // window's frame as it was: a photo taken in the game.
    std::vector<std::uint8_t> drawPicture(const FramePlan& plan, glm::ivec2 size);

    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // first index, count
        std::uint64_t lastUsed = 0;
    };
    struct GpuTexture {
        std::uint64_t version = 0;
        GLuint id = 0;
        std::uint64_t lastUsed = 0;
    };

    GpuMesh* mesh(const Mesh* m);
    void bindInstances(GLuint vao, std::size_t first);
    void uploadInstances(const std::vector<DrawItem>& items);
    void applyMaterial(const Material& m, bool depthWrite);
    void drawShadows(const FramePlan& plan);
    void drawPass(const FramePlan& plan, const CameraPass& pass);
    void drawParticles(const CameraPass& pass, const DrawItem& item);
    void evictUnused();
    bool makeShadowMap(int size);
    struct Target {
        GLuint fbo = 0, colour = 0, depth = 0;
        glm::ivec2 size{0};
    };
    void makeTarget(Target& t, glm::ivec2 size);
    void drawInto(const FramePlan& plan, GLuint fbo, glm::ivec2 size);
    std::vector<std::uint8_t> readTarget(GLuint fbo, GLenum buffer, glm::ivec2 size) const;

    Program scene_, depth_, sky_, particle_;
    GLuint instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint skyVao_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    std::size_t particleCapacity_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 2048;
    Target offscreen_;  // the world at the quality setting's resolution
    Target picture_;    // photos
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
    bool ready_ = false;
};

}  // namespace gl
}  // namespace sp
