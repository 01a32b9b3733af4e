#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sp {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    glm::vec3 point{0};    // world position of the contact, on the other collider's surface
    glm::vec3 normal{0};   // unit normal pointing from the other collider toward this one
    float separation = 0;  // negative while the two overlap (metres)
};

// What a collision start or end tells each of the two objects about the other one.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // its body, or none when it is static
    std::vector<ContactPoint> contacts;  // empty at the end of a collision
    // Velocity of the other body relative to this one just before the step (metres per second).
    glm::vec3 relativeVelocity{0};

    SceneObject& object() const;
    const std::string& tag() const;
};

}  // namespace sp
