#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace sp {

// Plays a placed sound whenever anything enters its zone, at once or after a delay.
class SoundPlayer : public Component {
public:
    static constexpr std::string_view kTypeName = "SoundPlayer";
    static void describe(TypeBuilder<SoundPlayer>& t);

    // The sound to play.
    Ref<AudioSource> Audio;
    // True: the sound starts `timer` seconds after the contact.
    bool delayTime = false;
    // Seconds of the delay.
    float timer = 0;

    void onTriggerEnter(Collider& other) override;

    void PlaySound();
};

}  // namespace sp
