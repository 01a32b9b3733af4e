#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

// Keeps its object a fixed height over whichever of its candidates is active (the park's
// player: the boy, the girl or a bought character), on foot or seated on a horse or in a
// cockpit, so something that belongs to the player, such as the guide arrow, goes where they
// go. It only moves its object; its turning is left to others.
class Follower : public Component {
public:
    static constexpr std::string_view kTypeName = "Follower";
    static void describe(TypeBuilder<Follower>& t);

    // The first active one is followed; none active: the object stays where it is.
    std::vector<Ref<SceneObject>> candidates;
    // Metres from the followed object's origin, in world axes.
    glm::vec3 offset{0, 2.5f, 0};

    SceneObject* followed() const;

    void onAfterFrame() override;
};

}  // namespace sp
