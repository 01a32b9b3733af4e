#pragma once
#include <string>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"

namespace sp {

class NavMeshAgent;

// Walks a character toward a target object along the navigation mesh: every frame it sends
// the navigation agent on its own object to the target's position, and tells the animator
// whether the character is walking.
class AICharacterControl : public Component {
public:
    static constexpr std::string_view kTypeName = "AICharacterControl";
    static void describe(TypeBuilder<AICharacterControl>& t);

    // The object walked to; none: the character stays where its agent last took it.
    Ref<SceneObject> target;
    // The animator's bool parameter that is true while the character walks; empty: none.
    std::string walkingParameter = "Walking";

    void SetTarget(SceneObject* newTarget) { target = newTarget; }
    bool walking() const { return walking_; }

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;

private:
    void setWalking(bool walking);

    Ref<NavMeshAgent> agent_;
    bool walking_ = false;
    bool missingAgentLogged_ = false;
};

}  // namespace sp
