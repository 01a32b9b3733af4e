/*
 * Converts between world space, viewport fractions and window pixels, and picks the cameras of a
 * world that draw. Results are worked out on each call from the public fields, the transform and
 * the reported screen size, so nothing needs refreshing after a change. Points go to the screen
 * through viewProjection(); the way back inverts that matrix to make a ray, which
 * screenToWorldPoint() follows to the wanted depth.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace sp {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("depth", &Camera::depth);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("rect", &Camera::rect);
}

glm::vec2 Camera::pixelSize() const {
    glm::vec2 screen = screenSize(world());
    // The floor of one pixel keeps aspect() and toNdc() from dividing by zero when the window or
    // rect has no size.
    return glm::max(glm::vec2(rect.z, rect.w) * screen, glm::vec2(1));
}

float Camera::aspect() const {
    glm::vec2 p = pixelSize();
    return p.x / p.y;
}

glm::mat4 Camera::viewMatrix() const {
    // The inverse of the camera's pose without its scale, so a scaled parent does not
    // squash the picture.
    const Transform& t = transform();
    glm::mat4 pose = glm::mat4_cast(t.rotation());
    pose[3] = glm::vec4(t.position(), 1);
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    // Left-handed: +Z in front of the camera maps into the depth range -1..1.
    if (orthographic) {
        // A half height of 5 on a 16:9 viewport gives w of about 8.89, a view 10 m high and 17.8 m
        // wide.
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 clip = viewProjection() * glm::vec4(world, 1);
    // Depth is read in view space because clip.w is 1 for every point under an orthographic
    // projection.
    float viewZ = (viewMatrix() * glm::vec4(world, 1)).z;
    // In perspective, w is 0 on the camera's own plane. Behind it w stays negative and x and y
    // come out mirrored, so callers must look at the sign of z.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, viewZ};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = worldToViewportPoint(world);
    glm::vec2 screen = screenSize(this->world());
    glm::vec2 size = pixelSize();
    return {rect.x * screen.x + v.x * size.x, rect.y * screen.y + v.y * size.y, v.z};
}

namespace {
glm::vec2 toNdc(const Camera& c, const glm::vec3& screen) {
    glm::vec2 full = screenSize(c.world());
    glm::vec2 origin(c.rect.x * full.x, c.rect.y * full.y);
    // For a viewport 960 pixels wide that starts at 960, x = 1440 gives 480 / 960 * 2 - 1 = 0, the
    // middle.
    return (glm::vec2(screen) - origin) / c.pixelSize() * 2.0f - 1.0f;
}
}  // namespace

Ray Camera::screenPointToRay(const glm::vec3& screen) const {
    glm::vec2 ndc = toNdc(*this, screen);
    glm::mat4 inv = glm::inverse(viewProjection());
    // The same pixel on the near plane (depth -1) and the far plane (1); the line joining them is
    // the ray in either projection.
    glm::vec4 n = inv * glm::vec4(ndc, -1, 1), f = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 pn = glm::vec3(n) / n.w, pf = glm::vec3(f) / f.w;
    return {pn, glm::normalize(pf - pn)};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    // The point on the screen ray whose distance in front of the camera is screen.z.
    Ray r = screenPointToRay(screen);
    glm::vec3 fwd = transform().forward();
    // Off-centre rays are slanted, so the way along them is longer than the depth gained: with
    // along 0.8, start 0.3 and screen.z 8.3, the point lies 10 m along the ray.
    float along = glm::dot(r.direction, fwd);
    float start = glm::dot(r.origin - transform().position(), fwd);
    if (std::abs(along) < 1e-8f) return r.origin;
    return r.getPoint((screen.z - start) / along);
}

std::vector<Camera*> Camera::allCameras(const World& world) {
    std::vector<Camera*> cams;
    for (Camera* c : world.findComponents<Camera>())
        if (c->enabled()) cams.push_back(c);
    // Stability keeps cameras of equal depth in the order findComponents() gave them.
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

Camera* Camera::main(const World& world) {
    for (Camera* c : world.findComponents<Camera>())
        if (c->enabled() && c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace sp
