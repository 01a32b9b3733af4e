#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A full-screen overlay (with a canvas group) that fades out by itself once shown: a whole
// overlay takes four seconds, then hides, and the next showing starts fully visible again.
// While it shows it keeps play running at normal speed, unless a stopped panel holds play.
class BloodImage : public Component {
public:
    static constexpr std::string_view kTypeName = "BloodImage";
    static void describe(TypeBuilder<BloodImage>& t);

    // True while the overlay is switched off.
    bool blood = true;

    // Alpha lost per second of scaled time.
    static constexpr float kFadePerSecond = 0.25f;

    void onEnable() override;
    void onFrame() override;
    void onDisable() override;
};

}  // namespace sp
