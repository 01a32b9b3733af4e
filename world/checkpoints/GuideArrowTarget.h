#pragma once
#include "platform/core/Registry.h"
#include "world/checkpoints/LookAtTargetController.h"

namespace sp {

// A place the guide arrow leads to, such as where the current activity starts: once live it
// gives the arrow itself as the target, and while it is still the arrow's target the arrow is
// shown only from farther away than `hideWithin`, so it does not point at the player's feet.
// A route that gives the arrow its own gates takes it over.
class GuideArrowTarget : public Component {
public:
    static constexpr std::string_view kTypeName = "GuideArrowTarget";
    static void describe(TypeBuilder<GuideArrowTarget>& t);

    Ref<LookAtTargetController> Arrow;
    // Metres, across the ground, between the arrow and this place within which it hides.
    float hideWithin = 7;

    void onEnable() override;
    void onFrame() override;

    // Whether the arrow points here now.
    bool leadsHere() const;
};

}  // namespace sp
