#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace sp {

// The horse's hooves: each footfall of its gaits plays one of a few hoof sounds, picked at
// random, on the horse's own audio source.
class HorseFootSound : public Component {
public:
    static constexpr std::string_view kTypeName = "HorseFootSound";
    static void describe(TypeBuilder<HorseFootSound>& t);

    // The source the hooves sound on: the one on this object, fetched at every step.
    Ref<AudioSource> asource;
    // The hoof sounds; five are drawn from.
    std::vector<std::shared_ptr<AudioClip>> horseStepSound;

    // How many of the sounds a footfall draws from.
    static constexpr int kDrawnFrom = 5;

    // Called at each footfall by the gait animations.
    void FootStepOne();
};

}  // namespace sp
