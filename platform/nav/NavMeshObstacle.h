#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Registry.h"

namespace sp {

class Navigation;

// Something the navigation agents steer around without the navigation moving it: the
// player, whose own control moves it. While its object stands on the mesh, the agents see a
// neighbour of `radius` there, moving as the object moves, and keep clear of it as they keep
// clear of each other. Off the mesh (up a lift, down a slide) it is not there for them.
class NavMeshObstacle : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshObstacle";
    static void describe(TypeBuilder<NavMeshObstacle>& t);

    // Metres.
    float radius = 0.4f;
    float height = 1.8f;

    void onEnable() override;
    void onDisable() override;

    // Whether the agents see it now.
    bool onNavMesh() const { return crowdIndex_ >= 0; }

private:
    friend class Navigation;
    Navigation* nav_ = nullptr;
    int crowdIndex_ = -1;
    glm::vec3 placedAt_{0};
};

}  // namespace sp
