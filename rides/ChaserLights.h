#pragma once
#include "platform/core/Routine.h"

namespace sp {

class SceneObject;

// The chaser-light run that the ride trails share: a chain of segments, each with two
// marker sprites, where one marker at a time has one colour channel at its `lit` value and
// the rest at `dim`, the highlight stepping on one marker every `*seconds` and wrapping.
struct ChaserLights {
    int channel;  // 0 red ... 3 alpha
    float dim;
    float lit;

    // Runs over the children of `chain` for as long as its owner lets it; reads the wait from
    // `seconds` at every step, so a change in the scene's value applies at once. Kept by the
    // component that runs it, which outlives the run.
    Routine run(SceneObject& chain, const float* seconds) const;
};

}  // namespace sp
