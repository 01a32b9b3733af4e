#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

namespace sp::music {

// The park's one-shot sounds, made by our own instruments.
std::shared_ptr<AudioClip> coinSound();    // a bright two-note ting
std::shared_ptr<AudioClip> clickSound();   // a soft wooden tock for buttons
std::shared_ptr<AudioClip> splashSound();  // a body hitting water, and the drops after
std::shared_ptr<AudioClip> cheerSound();   // a small crowd cheering and clapping
std::shared_ptr<AudioClip> hoofSound();    // one clip-clop of a hoof pair
// One hoof striking the ground, in one of kHoofSteps slightly different voices.
inline constexpr int kHoofSteps = 5;
std::shared_ptr<AudioClip> hoofStep(int variant);
std::shared_ptr<AudioClip> hitSound();     // a thump with a crack
std::shared_ptr<AudioClip> winJingle();    // a rising fanfare
std::shared_ptr<AudioClip> loseJingle();   // a sinking "wah wah"
std::shared_ptr<AudioClip> whooshSound();  // air rushing past

}  // namespace sp::music
