/*
 * Advances the scaled and unscaled clocks once per frame and guards the scale that links them.
 */
#include "platform/core/GameTime.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace sp {

bool GameTime::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        logError("time scale " + std::to_string(scale) + " refused: it must be finite and >= 0");
        return false;
    }
    timeScale_ = scale;
    return true;
}

void GameTime::beginFrame(float unscaledDt) {
    // A bad frame time counts as 0, since a NaN added to the running totals would never leave
    // them.
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace sp
