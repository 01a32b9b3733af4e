/*
 * Fills the shared registry with the core's tags and component types in one pass, then hands over
 * to registerGameSounds for the sounds. Each component supplies its own kTypeName and describe, so
 * this code only decides which types are known.
 */
#include "core/CoreTypes.h"

#include "core/activity/Activity.h"
#include "core/activity/ActivityManager.h"
#include "core/cutscenes/TimelineController.h"
#include "core/cutscenes/TimelineEvents.h"
#include "core/cutscenes/TimelineManager.h"
#include "core/dialogue/Dialogue.h"
#include "core/dialogue/DialogueManager.h"
#include "core/gameplay/GameManager.h"
#include "core/pickups/PickupItem.h"
#include "core/pickups/Ticket.h"
#include "core/progress/SaveManager.h"
#include "core/sound/GameSounds.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundPlayer.h"
#include "core/sound/soundHandler.h"
#include "core/triggers/MyTimer.h"
#include "core/triggers/TriggerEvent.h"
#include "core/triggers/WaitTrigger.h"
#include "core/triggers/WinAndLoseTrigger.h"
#include "platform/core/Registry.h"

namespace sp {

void registerCoreTypes() {
    Registry& r = registry();
    // Tags are plain strings, so they must be spelled exactly as the scenes spell them,
    // "RollerCoster" included.
    for (const char* tag : {"Player", "Horse", "PlayerCar", "AI1", "AI2", "OtherCar", "Box1", "Car",
                            "Box", "Ball", "Shark", "SlideMove", "RollerCoster", "Sound"})
        r.addTag(tag);
    // A new core component needs its own add line here before a scene file can name it; including
    // its header is not enough.
    r.add<Activity>();
    r.add<ActivityManager>();
    r.add<GameManager>();
    r.add<SaveManager>();
    r.add<TriggerEvent>();
    r.add<WaitTrigger>();
    r.add<WinAndLoseTrigger>();
    r.add<MyTimer>();
    r.add<DialogueManager>();
    r.add<Dialogue>();
    r.add<TimelineManager>();
    r.add<TimelineController>();
    r.add<TimelineEvents>();
    r.add<SoundManager>();
    r.add<soundHandler>();
    r.add<SoundPlayer>();
    r.add<PickupItem>();
    r.add<Ticket>();
    registerGameSounds();
}

}  // namespace sp
