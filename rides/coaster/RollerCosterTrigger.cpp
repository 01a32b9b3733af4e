/*
 * Reacts to what enters the trigger by tag: the coaster starts the completion routine, a sound
 * marker plays a random cheer. Both reactions are also registered as operations, so they can run
 * without a collision.
 */
#include "rides/coaster/RollerCosterTrigger.h"

#include "core/gameplay/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void RollerCosterTrigger::describe(TypeBuilder<RollerCosterTrigger>& t) {
    t.field("asource", &RollerCosterTrigger::asource);
    t.field("happysound", &RollerCosterTrigger::happysound);
    t.field("RideCompleteEvents", &RollerCosterTrigger::RideCompleteEvents);
    t.op("ActivityComplete", &RollerCosterTrigger::ActivityComplete);
    t.op("SoundPlay", &RollerCosterTrigger::SoundPlay);
    t.routine("activitycomplete", &RollerCosterTrigger::activitycomplete);
}

void RollerCosterTrigger::onFirstFrame() { asource = getComponent<AudioSource>(); }

void RollerCosterTrigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("RollerCoster")) {
        ActivityComplete();
        logInfo("enter");
    }
    if (other.object().compareTag("Sound")) {
        logInfo("enter1");
        SoundPlay();
    }
}

void RollerCosterTrigger::ActivityComplete() { startRoutine("activitycomplete"); }

void RollerCosterTrigger::SoundPlay() {
    // Looked up again because this operation may run before onFirstFrame has filled asource.
    asource = getComponent<AudioSource>();
    AudioSource* source = asource.get();
    // The empty list must be ruled out before the draw, since no index would be valid; with three
    // clips the pick is 0, 1 or 2.
    if (!source || happysound.empty()) return;
    // Any of the cheers, the last one included.
    const int pick = Random::shared().range(0, static_cast<int>(happysound.size()));
    source->setClip(happysound[static_cast<std::size_t>(pick)]);
    source->play();
}

Routine RollerCosterTrigger::activitycomplete() {
    // Without a GameManager the fade is skipped, but the wait still runs and the events still fire
    // after it.
    if (GameManager* gm = GameManager::Instance.get()) gm->FadeIn();
    co_await wait(kFadeSeconds);
    RideCompleteEvents.fire();
}

}  // namespace sp
