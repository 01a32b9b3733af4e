/*
 * Turns a pose stored relative to the parent into world values and back. World getters recurse
 * through parent() up to the root and cache nothing, so their cost grows with depth. World setters
 * convert their argument into the parent's space and finish in the local setters, which store the
 * value and bump the change counter.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"

namespace sp {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    ++changeCount_;
}
void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    ++changeCount_;
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    ++changeCount_;
}
// Counts as one change, and relies on the caller for a unit quaternion, since setLocalRotation's
// normalising is skipped.
void Transform::setLocalPose(const glm::vec3& p, const glm::quat& unitQ) {
    localPosition_ = p;
    localRotation_ = unitQ;
    ++changeCount_;
}
glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(quatFromEuler(d)); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotation, translation. With scale 2, no rotation and position
    // (1,0,0), local point (3,0,0) lands at (7,0,0) in the parent's space.
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}
glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}
glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
// Multiplies scales axis by axis up the chain; rotations between the levels are not taken into
// account.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}
void Transform::setRotation(const glm::quat& q) {
    const Transform* par = parent();
    // Solves world = parent * local for local: under a parent turned 90 degrees about Y, a world
    // turn of 30 about Y is stored as -60.
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(quatFromEuler(d)); }
// Goes through both setters, so the change count rises by two.
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // Squared length, so a target closer than about 1e-6 gives no usable direction; rotation and
    // change count stay as they were.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}
void Transform::lookAt(const Transform& target, const glm::vec3& worldUp) {
    lookAt(target.position(), worldUp);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = quatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}
void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::quat q = angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}
void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = angleAxis(degrees, axis);
    // Swings the offset from the pivot: pivot (5,0,0), position (6,0,0) and 180 degrees about Y
    // give (4,0,0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}
void Transform::translate(const glm::vec3& offset, Space space) {
    // A Self offset is rotated but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}
// Uses rotation alone, so position and scale have no effect and length is kept.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

}  // namespace sp
