#pragma once
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

// A camera rig that glides between an ordered list of viewpoints. It keeps two smoothed
// points for the current one: a pivot that follows the viewpoint itself and a camera point
// at an offset in the viewpoint's own space; the camera sits on the second and looks at the
// first. The arrow keys and scene controls step through the viewpoints.
class Slided : public Component {
public:
    static constexpr std::string_view kTypeName = "Slided";
    static void describe(TypeBuilder<Slided>& t);

    Ref<SceneObject> slidepivot;
    float camspeed = 14.5f;
    float pivotspeed = 12.5f;
    float decalX = 0;
    float decalY = 0;
    float zoomValue = 0.9f;
    int currentWaypoint = 0;
    std::vector<Ref<SceneObject>> waypoints;
    int previoustWaypoint = 0;

    float currentPivotX = 0, currentPivotY = 0, currentPivotZ = 0;
    float nextPivotX = 0, nextPivotY = 0, nextPivotZ = 0;
    float currentSlideX = 0, currentSlideY = 0, currentSlideZ = 0;
    float nextslideX = 0, nextslideY = 0, nextslideZ = 0;
    float cameraSmooth = 0, pivotSmooth = 0;
    float oldDecalX = 0, oldDecalY = 0;

    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void GoToNextSlide();
    void GoToPrevSlide();
    void GoToSlideNumber(int num);
    void Set3DView();
    void Reset3DView();
    float InterpolateValue(float ValueA, float ValueB, float Smooth, float Velocity) const;
    static float InterpolateAngle(float ValueA, float ValueB, float Smooth);

private:
    int last() const { return static_cast<int>(waypoints.size()) - 1; }
    SceneObject* waypoint(int index) const;
    glm::vec3 cameraGoal(const SceneObject& at) const;
};

}  // namespace sp
