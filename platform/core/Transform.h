#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sp {

class SceneObject;

enum class Space { Self, World };

// The pose of a scene object relative to its parent. World values are derived on request by
// walking up the parents, so moving a parent moves every child with no bookkeeping.
// Frame: Y up, +Z forward, +X right (left-handed); Euler angles in degrees, Z then X then Y.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& object() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    // Both local values exactly as given, the rotation not renormalised: for a system that
    // puts back values it read from here earlier and must leave no trace of its own.
    void setLocalPose(const glm::vec3& p, const glm::quat& unitQ);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void lookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void translate(const glm::vec3& offset, Space space = Space::Self);

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    // Bumped on every change of this transform's own values, so systems that mirror poses
    // (physics bodies) can tell a move made by code from their own write-back.
    unsigned changeCount() const { return changeCount_; }

private:
    SceneObject* owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    unsigned changeCount_ = 0;
};

}  // namespace sp
