#pragma once
#include "platform/core/Registry.h"
#include "rides/ChaserLights.h"

namespace sp {

// Chaser lights along a ride: the marker sprites of its child segments are dimmed to alpha
// 0.6 and one at a time shows at full alpha, the highlight running on and round again.
class Trails1 : public Component {
public:
    static constexpr std::string_view kTypeName = "Trails1";
    static void describe(TypeBuilder<Trails1>& t);

    // Seconds each marker stays highlighted; 0 steps on every frame.
    float wait = 0;

    static constexpr float kDimmed = 0.6f;

    void onEnable() override;
    void onDisable() override;

    Routine StartTrails();

private:
    static constexpr ChaserLights kLook = {3, kDimmed, 1.0f};
};

}  // namespace sp
