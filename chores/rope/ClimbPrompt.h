#pragma once
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace sp {

// Offers the climb once the way up is clear. When `watch` (the fight's panel, which goes with
// the shark) has been switched off for `delay` seconds of play, `panel` shows and play holds
// still (game time scale 0), as under the task panel, until the player takes the rope with
// `Climb`. Whatever counts down on game time meanwhile (the level's completion) waits for the
// player instead of ending the level under them.
class ClimbPrompt : public Component {
public:
    static constexpr std::string_view kTypeName = "ClimbPrompt";
    static void describe(TypeBuilder<ClimbPrompt>& t);

    Ref<SceneObject> watch;
    Ref<SceneObject> panel;
    float delay = 0;
    // Seconds of play since `watch` went.
    float waited = 0;
    // The prompt is up and play is held.
    bool holding = false;
    // Climb was taken: the prompt never comes back.
    bool climbed = false;

    void onFrame() override;
    void onDisable() override;

    void Climb();
};

}  // namespace sp
