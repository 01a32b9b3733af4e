#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace sp {

// Fires its list once, `delay` seconds after its first frame, on the clock of the player's own
// taps (real time, so slow motion and held play do not hold it): how a look-at scene plays the
// moments before the one it holds (a dive begun, a bolt loosed, a climb taken) through the
// operations the game's own buttons and triggers call.
class DevCue : public Component {
public:
    static constexpr std::string_view kTypeName = "DevCue";
    static void describe(TypeBuilder<DevCue>& t);

    float delay = 0;
    EventList events;

    // Real time of the first frame; negative until then.
    double start = -1;
    bool fired = false;

    void onFrame() override;
    void Fire();
};

}  // namespace sp
