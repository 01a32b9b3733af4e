#include "rides/slides/Slided.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace sp {

void Slided::describe(TypeBuilder<Slided>& t) {
    t.field("slidepivot", &Slided::slidepivot);
    t.field("camspeed", &Slided::camspeed);
    t.field("pivotspeed", &Slided::pivotspeed);
    t.field("decalX", &Slided::decalX);
    t.field("decalY", &Slided::decalY);
    t.field("zoomValue", &Slided::zoomValue);
    t.field("currentWaypoint", &Slided::currentWaypoint);
    t.field("waypoints", &Slided::waypoints);
    t.field("previoustWaypoint", &Slided::previoustWaypoint);
    t.field("currentPivotX", &Slided::currentPivotX);
    t.field("currentPivotY", &Slided::currentPivotY);
    t.field("currentPivotZ", &Slided::currentPivotZ);
    t.field("nextPivotX", &Slided::nextPivotX);
    t.field("nextPivotY", &Slided::nextPivotY);
    t.field("nextPivotZ", &Slided::nextPivotZ);
    t.field("currentSlideX", &Slided::currentSlideX);
    t.field("currentSlideY", &Slided::currentSlideY);
    t.field("currentSlideZ", &Slided::currentSlideZ);
    t.field("nextslideX", &Slided::nextslideX);
    t.field("nextslideY", &Slided::nextslideY);
    t.field("nextslideZ", &Slided::nextslideZ);
    t.field("cameraSmooth", &Slided::cameraSmooth);
    t.field("pivotSmooth", &Slided::pivotSmooth);
    t.field("oldDecalX", &Slided::oldDecalX);
    t.field("oldDecalY", &Slided::oldDecalY);
    t.op("GoToNextSlide", &Slided::GoToNextSlide);
    t.op("GoToPrevSlide", &Slided::GoToPrevSlide);
    t.op("GoToSlideNumber", &Slided::GoToSlideNumber);
    t.op("Set3DView", &Slided::Set3DView);
    t.op("Reset3DView", &Slided::Reset3DView);
}

SceneObject* Slided::waypoint(int index) const {
    if (index < 0 || index > last()) return nullptr;
    return waypoints[static_cast<std::size_t>(index)].get();
}

glm::vec3 Slided::cameraGoal(const SceneObject& at) const {
    return at.transform().transformPoint({decalX, decalY, zoomValue});
}

void Slided::onCreate() {
    oldDecalX = decalX;
    oldDecalY = decalY;
    // Without viewpoints the rig holds the camera where the scene put it.
    SceneObject* first = waypoint(0);
    if (!first) return;
    const glm::vec3 p = cameraGoal(*first);
    currentSlideX = nextslideX = currentPivotX = nextPivotX = p.x;
    currentSlideY = nextslideY = currentPivotY = nextPivotY = p.y;
    currentSlideZ = nextslideZ = currentPivotZ = nextPivotZ = p.z;
    currentWaypoint = std::clamp(currentWaypoint, 0, last());
    const glm::vec3 pivot = waypoint(currentWaypoint)->transform().position();
    currentPivotX = pivot.x;
    currentPivotY = pivot.y;
    currentPivotZ = pivot.z;
}

void Slided::GoToNextSlide() {
    previoustWaypoint = currentWaypoint;
    currentWaypoint = std::max(0, std::min(currentWaypoint + 1, last()));
}

void Slided::GoToPrevSlide() {
    previoustWaypoint = currentWaypoint;
    currentWaypoint = std::max(currentWaypoint - 1, 0);
}

void Slided::GoToSlideNumber(int num) {
    previoustWaypoint = currentWaypoint;
    currentWaypoint = std::clamp(num, 0, std::max(0, last()));
}

void Slided::Set3DView() {
    decalX = oldDecalX;
    decalY = oldDecalY;
}

void Slided::Reset3DView() { decalX = decalY = 0; }

float Slided::InterpolateValue(float ValueA, float ValueB, float Smooth, float Velocity) const {
    return smoothDamp(ValueA, ValueB, Velocity, Smooth, time().deltaTime());
}

float Slided::InterpolateAngle(float ValueA, float ValueB, float Smooth) {
    const float sa = std::sin(ValueA), ca = std::cos(ValueA);
    return std::atan2(sa - (sa - std::sin(ValueB)) * Smooth, ca - (ca - std::cos(ValueB)) * Smooth);
}

void Slided::onFrame() {
    if (const Input* in = world().system<Input>()) {
        if (in->keyPressed("right")) GoToNextSlide();
        if (in->keyPressed("left")) GoToPrevSlide();
    }
    const float dt = time().deltaTime();
    cameraSmooth = dt * camspeed;
    pivotSmooth = dt * pivotspeed;
    SceneObject* at = waypoint(currentWaypoint);
    if (!at) return;
    const glm::vec3 pivotGoal = at->transform().position(), camGoal = cameraGoal(*at);
    nextPivotX = pivotGoal.x;
    nextPivotY = pivotGoal.y;
    nextPivotZ = pivotGoal.z;
    nextslideX = camGoal.x;
    nextslideY = camGoal.y;
    nextslideZ = camGoal.z;
    // A paused game's frame moves nothing (the smoothing would divide its step by zero time).
    if (dt <= 0) return;
    currentPivotX = InterpolateValue(currentPivotX, nextPivotX, pivotSmooth, 0);
    currentPivotY = InterpolateValue(currentPivotY, nextPivotY, pivotSmooth, 0);
    currentPivotZ = InterpolateValue(currentPivotZ, nextPivotZ, pivotSmooth, 0);
    const glm::vec3 pivot{currentPivotX, currentPivotY, currentPivotZ};
    if (SceneObject* p = slidepivot.get()) p->transform().setPosition(pivot);
    currentSlideX = InterpolateValue(currentSlideX, nextslideX, cameraSmooth, 0);
    currentSlideY = InterpolateValue(currentSlideY, nextslideY, cameraSmooth, 0);
    currentSlideZ = InterpolateValue(currentSlideZ, nextslideZ, cameraSmooth, 0);
    transform().setPosition({currentSlideX, currentSlideY, currentSlideZ});
    if (SceneObject* p = slidepivot.get())
        transform().lookAt(p->transform());
    else
        transform().lookAt(pivot);
}

void Slided::onTriggerEnter(Collider&) {
    logInfo("Slide enter " + std::to_string(currentWaypoint));
}

void Slided::onTriggerExit(Collider&) {
    logInfo("Slide exit " + std::to_string(previoustWaypoint));
}

}  // namespace sp
