#pragma once
#include "platform/core/Registry.h"
#include "rides/ChaserLights.h"

namespace sp {

// Chaser lights along a ride: of the marker sprites of its child segments, one at a time
// shows without red, the highlight running on along the chain and round again.
class Trails : public Component {
public:
    static constexpr std::string_view kTypeName = "Trails";
    static void describe(TypeBuilder<Trails>& t);

    // Seconds each marker stays highlighted.
    float time = 0.3f;

    void onEnable() override;
    void onDisable() override;

    Routine StartTrails();

private:
    static constexpr ChaserLights kLook = {0, 1.0f, 0.0f};
};

}  // namespace sp
