/*
 * Counts down by frame time while setval is true and calls GameOver when the time is used up.
 * Enabling refills the count; each counting frame subtracts, writes the label, then tests for the
 * end.
 */
#include "core/triggers/MyTimer.h"

#include <cmath>

#include "core/gameplay/GameManager.h"
#include "platform/core/GameTime.h"

namespace sp {

void MyTimer::describe(TypeBuilder<MyTimer>& t) {
    t.field("timerText", &MyTimer::timerText);
    t.field("levelTime", &MyTimer::levelTime);
    t.field("textCount", &MyTimer::textCount);
    t.field("setval", &MyTimer::setval);
    t.op<bool>("boolenbabled", &MyTimer::boolenbabled);
}

void MyTimer::onEnable() { textCount = levelTime; }

void MyTimer::onFrame() {
    if (setval) {
        textCount -= time().deltaTime();
        if (TextLabel* label = timerText.get()) label->text = clockText(textCount);
    }
    if (textCount <= 0 && setval) {
        if (GameManager* gm = GameManager::Instance.get()) gm->GameOver();
        // Clearing setval keeps GameOver from repeating; after a later enable the count is full
        // but stands still until setval is true again.
        setval = false;
        setEnabled(false);
    }
}

void MyTimer::boolenbabled(bool setbool) { setval = setbool; }

// Negative or non-finite input reads 0:00; 65.4 rounds to 65 and reads 1:05.
std::string MyTimer::clockText(float seconds) {
    // Minutes and seconds come from one rounded count, so 59.6 s reads 1:00, never 0:60.
    const long whole = std::isfinite(seconds) ? std::lround(std::fmax(seconds, 0.0f)) : 0;
    const long s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace sp
