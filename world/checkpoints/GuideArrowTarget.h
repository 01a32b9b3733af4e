#pragma once
#include "platform/core/Registry.h"
#include "world/checkpoints/LookAtTargetController.h"

namespace sp {

// A place the guide arrow leads to, such as where the current activity starts: once live it
// gives the arrow itself as the target and shows it. When the arrow comes within `hideWithin`
// of the place the player has found it: the arrow hides and stays hidden, so it neither points
// at the player's feet nor back here while the activity goes on elsewhere (up a tower, along a
// slide). A route that gives the arrow its own gates takes it over and gets it back shown; the
// place switched off (its activity over or begun another way) lets the arrow go, hidden.
class GuideArrowTarget : public Component {
public:
    static constexpr std::string_view kTypeName = "GuideArrowTarget";
    static void describe(TypeBuilder<GuideArrowTarget>& t);

    Ref<LookAtTargetController> Arrow;
    // Metres, across the ground, between the arrow and this place within which it is found.
    float hideWithin = 7;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    // Whether the arrow points here now.
    bool leadsHere() const;
    // Whether the arrow has come within `hideWithin` since the place went live.
    bool reached() const { return reached_; }

private:
    void showArrow(bool show);

    bool reached_ = false;
    // The arrow was hidden by this place, so a route taking it over must show it again.
    bool hidden_ = false;
};

}  // namespace sp
