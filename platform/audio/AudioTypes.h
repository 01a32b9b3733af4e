#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sp {

// Registers AudioSource and the "AudioClip" asset loader: a made sound by name (see
// synth::named) or a WAV file, looked up in the sound folders.
void registerAudioTypes();
void setSoundFolders(std::vector<std::string> folders);

// A sound the game makes by code, found by `name` before the platform's own sounds and any
// file; made on first use.
void addMadeSound(std::string name, std::function<std::shared_ptr<AudioClip>()> make);

}  // namespace sp
