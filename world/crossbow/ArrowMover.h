#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

// A crossbow bolt in flight: it flies straight at the aimed point while the game runs at half
// speed and the aiming camera chases it, and it hurts the shark it strikes.
class ArrowMover : public Component {
public:
    static constexpr std::string_view kTypeName = "ArrowMover";
    static void describe(TypeBuilder<ArrowMover>& t);

    // Metres per second.
    float speed = 30;
    Ref<Rigidbody> rb;
    glm::vec3 TargetPosition{0};
    // Unit direction of flight.
    glm::vec3 direction{0};

    // The game's speed while a bolt flies.
    static constexpr float kSlowMotion = 0.5f;
    // Seconds of game time a bolt that strikes nothing flies.
    static constexpr float kFlightSeconds = 0.85f;
    // The child of the bolt the chase camera follows.
    static constexpr std::size_t kChaseView = 1;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

    void MoveArrow(glm::vec3 Target);
    void MoveArrowAt(SceneObject* Target);
    Routine ChangeCamera();

private:
    // Sends the aiming camera home and the game back to full speed.
    void endChase();
};

}  // namespace sp
