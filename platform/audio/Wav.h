#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sp {

// RIFF WAVE files: 16-bit integer or 32-bit float PCM, mono or stereo, any common rate.
// Reading checks every size against the file, so a damaged file is an error, never a crash.
std::shared_ptr<AudioClip> readWav(const std::string& path, std::string& error);
std::shared_ptr<AudioClip> parseWav(const std::string& bytes, std::string name, std::string& error);

enum class WavFormat { Pcm16, Float32 };
bool writeWav(const std::string& path, const AudioClip& clip, WavFormat format, std::string& error);
std::string encodeWav(const AudioClip& clip, WavFormat format);

}  // namespace sp
