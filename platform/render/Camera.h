#pragma once
#include <glm/glm.hpp>

#include <vector>

#include "platform/core/Registry.h"
#include "platform/render/Ray.h"

namespace sp {

class World;

enum class ClearMode { Sky, SolidColor, DepthOnly, Nothing };

template <>
struct EnumNames<ClearMode> {
    static constexpr const char* type = "ClearMode";
    static constexpr EnumName values[] = {
        {"Sky", 0},
        {"SolidColor", 1},
        {"DepthOnly", 2},
        {"Nothing", 3},
    };
};

// A view into the world. Looks along its object's +Z with +Y up. Screen points are pixels
// with the origin at the bottom-left of the window; their z is the distance in front of the
// camera in metres. Cameras draw in order of `depth`, lowest first, so a higher camera draws
// over a lower one.
class Camera : public Component {
public:
    static constexpr std::string_view kTypeName = "Camera";
    static void describe(TypeBuilder<Camera>& t);

    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;   // metres
    float depth = 0;
    ClearMode clearFlags = ClearMode::Sky;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in metres
    glm::vec4 rect{0, 0, 1, 1};  // viewport: x, y, width, height as fractions of the screen

    // Pixel size of this camera's viewport, from the screen size the renderer reports.
    glm::vec2 pixelSize() const;
    float aspect() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // A ray from the camera through a screen point (z ignored), starting on the near plane.
    Ray screenPointToRay(const glm::vec3& screen) const;
    // Pixels from the bottom-left, z the distance in front of the camera (negative behind).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    // The same, in viewport fractions 0..1.
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;

    // The first enabled camera on an active object tagged "MainCamera", or nothing.
    static Camera* main(const World& world);
    // Enabled cameras on active objects, in drawing order (depth, then scene order).
    static std::vector<Camera*> allCameras(const World& world);
};

}  // namespace sp
