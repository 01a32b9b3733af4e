#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace sp {

// The game's music player: one source, one clip at a time, kept for the whole run. The first
// copy made stays across scene loads; copies in scenes loaded later remove themselves.
class SoundManager : public Component {
public:
    static constexpr std::string_view kTypeName = "SoundManager";
    static void describe(TypeBuilder<SoundManager>& t);

    static Ref<SoundManager> instance;

    // The one channel every clip plays on; looping and volume are its own settings.
    Ref<AudioSource> audioSource;

    void onCreate() override;

    // Plays `audioClip` from its start in place of whatever was playing.
    void PlaySound(std::shared_ptr<AudioClip> audioClip);
    // The same for a sound named as scenes name them.
    void PlaySound(std::string audioClip);
};

// A sound clip by its asset name; none (with an error line) when there is no such sound.
std::shared_ptr<AudioClip> soundClip(const std::string& name);

}  // namespace sp
