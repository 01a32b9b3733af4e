#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

namespace sp {

// A hurdle whose touch ends the run: its sound, the death camera gliding to the hurdle, the
// damage overlay, the player swapped for a ragdoll in the player's pose and going the way the
// player went, and the level-failed panel two seconds later.
class hurdlesDamage : public Component {
public:
    static constexpr std::string_view kTypeName = "hurdlesDamage";
    static void describe(TypeBuilder<hurdlesDamage>& t);

    // The ragdoll has not been placed yet; only a hurdle's first hit places it.
    bool ragDollActive = true;
    // Its own audio source, taken on the first frame.
    Ref<AudioSource> hurdlesSound;
    // The damage overlay, shown on the hit.
    Ref<Image> damageImages;
    // The camera carrying the cameraMove that glides to the hurdle's view.
    Ref<SceneObject> deadCamera;
    // The player whose pose the ragdoll takes.
    Ref<SceneObject> Player;

    static constexpr float kGameOverSeconds = 2.0f;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

    Routine playerDeadHurdles();
};

}  // namespace sp
