#pragma once
#include <glm/glm.hpp>

namespace sp {

// A half-line: where it starts and the unit direction it runs in.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace sp
