#include "chores/rope/ClimbPrompt.h"

#include "core/gameplay/PlayTime.h"
#include "platform/core/GameTime.h"
#include "platform/core/ValueLimits.h"
#include "platform/core/World.h"

namespace sp {

void ClimbPrompt::describe(TypeBuilder<ClimbPrompt>& t) {
    t.field("watch", &ClimbPrompt::watch);
    t.field("panel", &ClimbPrompt::panel);
    t.field("delay", &ClimbPrompt::delay).within(0, kMaxSeconds);
    t.field("waited", &ClimbPrompt::waited);
    t.field("holding", &ClimbPrompt::holding);
    t.field("climbed", &ClimbPrompt::climbed);
    t.op("Climb", &ClimbPrompt::Climb);
}

void ClimbPrompt::onFrame() {
    if (climbed) return;
    if (holding) {
        // Held again after anything that set the clock going under the prompt (a pause
        // closed); the park's own stopped panels keep their say.
        if (!playStopped()) world().time().setTimeScale(0);
        return;
    }
    const SceneObject* w = watch.get();
    if (!w || w->activeSelf()) return;
    waited += time().deltaTime();
    if (waited < delay) return;
    if (SceneObject* p = panel.get()) p->setActive(true);
    holding = true;
    holdPlay(world(), *this);
}

void ClimbPrompt::Climb() {
    if (climbed || !holding) return;
    climbed = true;
    holding = false;
    if (SceneObject* p = panel.get()) p->setActive(false);
    releasePlay(world(), *this);
}

// Taken away while it holds (the activity left): play is not left held by nothing.
void ClimbPrompt::onDisable() {
    if (!holding) return;
    holding = false;
    releasePlay(world(), *this);
}

}  // namespace sp
