#pragma once
// Conversions between GLM and Bullet. GLM stores quaternions (w, x, y, z) while Bullet's
// constructor takes (x, y, z, w): every crossing goes through these so the order is written once.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sp::bt {

inline btVector3 vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion quat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat quat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform pose(const glm::vec3& p, const glm::quat& q) {
    return btTransform(quat(q), vec(p));
}

inline bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool finite(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// A bounciness Bullet can take: the share of its speed a body keeps, from 0 to 1.
inline bool restitution(float r) { return std::isfinite(r) && r >= 0 && r <= 1; }

}  // namespace sp::bt
