/*
 * Holds the GLSL bodies of the scene, shadow, sky, particle and UI programs. They carry no version
 * line, so each goes through withHeader() before it is compiled. Attribute locations are a
 * contract with the renderer's vertex arrays: 0 to 3 hold mesh data, 4 to 8 the instance row.
 * Uniform names have to match the strings given to Program::set(), because a misspelt one is
 * silently ignored.
 */
#include "platform/render/gl/GlShaders.h"

#include <epoxy/gl.h>

namespace sp::gl {

// The version line must come before any other code. GLSL ES gives fragment shaders no default
// precision for floats or shadow samplers, so both are declared there.
std::string withHeader(const char* body, GlslTarget target) {
    if (target == GlslTarget::Es300)
        return std::string(
                   "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n") +
               body;
    return std::string("#version 330 core\n") + body;
}

// Epoxy asks the current context, so one must be current.
GlslTarget currentTarget() {
    return epoxy_is_desktop_gl() ? GlslTarget::Desktop330 : GlslTarget::Es300;
}

// Fog and the sun's light, shared by the mesh and particle programs.
#define SP_FOG_GLSL                                                                      \
    "uniform vec4 uFogColor;\n"                                                          \
    "uniform vec2 uFogRange;\n" /* start, end in metres; end <= start: none */           \
    "vec3 applyFog(vec3 c, float dist) {\n"                                              \
    "  if (uFogRange.y <= uFogRange.x) return c;\n"                                      \
    "  float f = clamp((dist - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);\n" \
    "  return mix(c, uFogColor.rgb, f);\n"                                               \
    "}\n"

// Rebuilds the model matrix from four per-instance columns. Normals use its inverse transpose,
// which keeps them perpendicular under uneven scaling but needs an invertible matrix, so no axis
// may be scaled to zero.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec4 uUvTransform;  // scale.xy, offset.zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor * iTint;
  vShadowPos = uShadowViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit. The depth bias grows from 0.0015 facing the sun to
// 0.0055 edge-on, and nine lookups soften the edge: 3 lit of 9 at strength 0.5 gives mix(1, 0.33,
// 0.5), about 0.67. Flat shading takes the normal from screen derivatives and turns it to the side
// of the smooth one. Point lights fade with the square of 1 - distance / range, so half the range
// leaves a quarter. The arrays hold 8 lights.
const char* const kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
out vec4 fragColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform int uLit;
uniform int uFlat;
uniform float uAlphaCut;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;      // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uSkyColor;    // ambient from above
uniform vec3 uGroundColor; // ambient from below
uniform int uShadows;
uniform float uShadowStrength;
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
)" SP_FOG_GLSL R"(
float sunShadow(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, -uSunDir), 0.0);
  p.z -= 0.0015 + 0.004 * slope;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z));
  return lit / 9.0;
}
void main() {
  vec4 base = texture(uTex, vUv) * uColor * vColor;
  if (base.a < uAlphaCut) discard;
  vec3 c = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (uFlat == 1) {
      vec3 f = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
      n = dot(f, n) < 0.0 ? -f : f;
    }
    if (!gl_FrontFacing) n = -n;
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    float shade = sunShadow(n);
    shade = mix(1.0, shade, uShadowStrength);
    vec3 light = ambient + uSunColor * max(dot(n, -uSunDir), 0.0) * shade;
    for (int i = 0; i < 8; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i] - vWorld;
      float dist = length(d);
      float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
      light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
    }
    c *= light;
  }
  c = applyFog(c, length(vWorld - uCameraPos));
  fragColor = vec4(c, base.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
}
)";

// The colour goes nowhere, as the shadow framebuffer has no colour buffer.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The corners (-1, -1), (3, -1) and (-1, 3) enclose the whole -1 to 1 square. With z equal to w
// the depth is 1.0, the farthest value.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes, and the difference is the view direction. Below
// the horizon the ground colour is reached in full at a height of -0.25. The sun is a tight disc
// of power 400 plus a faint wide glow of power 12.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float h = dir.y;
  vec3 c = h > 0.0 ? mix(uHorizon, uTop, pow(clamp(h, 0.0, 1.0), 0.6))
                   : mix(uHorizon, uGround, clamp(-h * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, -uSunDir), 0.0);
  c += uSunColor * (pow(sun, 400.0) * 2.0 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(c, 1.0);
}
)";

// Takes no model matrix, because drawParticles() already places the corners in world space.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uCameraPos;
)" SP_FOG_GLSL R"(
void main() {
  vec4 c = texture(uTex, vUv) * vColor * uColor;
  fragColor = vec4(applyFog(c.rgb, length(vWorld - uCameraPos)), c.a);
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;  // pixels from the bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In alpha-only mode red becomes the alpha of a white texel, so vColor alone gives the glyph its
// colour.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;  // glyph atlases keep coverage in the red channel
void main() {
  vec4 t = texture(uTex, vUv);
  if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

}  // namespace sp::gl
