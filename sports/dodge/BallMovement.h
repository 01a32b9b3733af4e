#pragma once
#include <string_view>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sports/dodge/RollingBody.h"

namespace sp {

// The player's rolling body on the dodge course: it rolls and is steered like any other, and
// it also keeps the run's hearts and the jump (for a second the character's collider is
// shrunk so the bars pass under it, and the jump button rests).
class BallMovement : public RollingBody {
public:
    static constexpr std::string_view kTypeName = "BallMovement";
    static void describe(TypeBuilder<BallMovement>& t);

    // The character whose capsule shrinks during a jump.
    Ref<SceneObject> player;
    // Hits taken in the current run, shared by every hit volume.
    static inline int Hit = 0;
    // Heart i goes with the (i+1)-th hit.
    std::vector<Ref<Image>> heart;
    Ref<CapsuleCollider> m_Collider;
    Ref<Button> jump_button;

    static constexpr float kJumpHeight = 0.78f;
    static constexpr float kStandHeight = 1.6f;

    void onFirstFrame() override;

protected:
    Routine wait() override;

private:
    void crouch(bool jumping);
};

}  // namespace sp
