#pragma once
#include <glm/glm.hpp>

namespace sp {

// An axis-aligned rectangle in canvas units, origin at the bottom-left like screen points.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 max{0};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so neighbouring buttons that share an edge both take its points.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace sp
