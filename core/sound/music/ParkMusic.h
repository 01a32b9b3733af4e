#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

namespace sp::music {

// The game's music, composed here and played by our own instruments; each loops seamlessly.
// A sunny stroll through the park: marimba tune over ukulele, bass and light percussion.
std::shared_ptr<AudioClip> parkTune();
// The menus: a music box over a soft pad.
std::shared_ptr<AudioClip> menuTune();
// The rides: a driving lead over four-on-the-floor drums.
std::shared_ptr<AudioClip> rideTune();

}  // namespace sp::music
