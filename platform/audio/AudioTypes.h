#pragma once
#include <string>
#include <vector>

namespace sp {

// Registers AudioSource and the "AudioClip" asset loader: a made sound by name (see
// synth::named) or a WAV file, looked up in the sound folders.
void registerAudioTypes();
void setSoundFolders(std::vector<std::string> folders);

}  // namespace sp
