#pragma once
#include <string>

namespace sp::gl {

// Shader sources are written without their #version line, in the common ground of GLSL 3.30
// core and GLSL ES 3.00, so the same text builds on desktop and on phones.
enum class GlslTarget { Desktop330, Es300 };
std::string withHeader(const char* body, GlslTarget target);
// The language of the current context: ES 3.00 on an OpenGL ES context, else 3.30 core.
GlslTarget currentTarget();

extern const char* const kSceneVertex;  // lit and unlit meshes, sprites (instanced)
extern const char* const kSceneFragment;
extern const char* const kDepthVertex;  // the sun's shadow map (instanced)
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;  // the sky gradient behind everything
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;  // camera-facing quads built on the CPU
extern const char* const kParticleFragment;
extern const char* const kUiVertex;  // screen-space quads of the UI
extern const char* const kUiFragment;

}  // namespace sp::gl
