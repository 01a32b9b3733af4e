/*
 * Picks the activity the park runs. Init takes the save manager, collects the children of
 * Activities in order, then switches on the one whose index is stored. The order matters, since
 * NextActivity reads both the save manager and the list. The unlock calls only write the stored
 * index; it takes effect the next time NextActivity runs.
 */
#include "core/activity/ActivityManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

Ref<ActivityManager> ActivityManager::_Instance;

void ActivityManager::describe(TypeBuilder<ActivityManager>& t) {
    t.field("Activities", &ActivityManager::Activities);
    t.field("Activity", &ActivityManager::Activity);
    t.field("saveManager", &ActivityManager::saveManager);
    t.op("Init", &ActivityManager::Init);
    t.op("GetRefferences", &ActivityManager::GetRefferences);
    t.op("GetActivites", &ActivityManager::GetActivites);
    t.op("NextActivity", &ActivityManager::NextActivity);
    t.op("NexActivityUnlock", &ActivityManager::NexActivityUnlock);
    t.op<int>("NexActivityUnlock", &ActivityManager::NexActivityUnlock);
}

void ActivityManager::onCreate() {
    // The first manager created stays the instance; a later one does not replace it while it
    // lives.
    if (!_Instance) _Instance = this;
}

void ActivityManager::Init() {
    GetRefferences();
    GetActivites();
    NextActivity();
}

void ActivityManager::GetRefferences() { saveManager = SaveManager::Instance(); }

void ActivityManager::GetActivites() {
    // A pause may have left the time scale at 0, which would hold back the activity's OnInit delay
    // forever.
    world().time().setTimeScale(1);
    // Cleared first so that a second Init does not list the roots twice.
    Activity.clear();
    if (SceneObject* parent = Activities.get())
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            Activity.emplace_back(parent->child(i));
}

void ActivityManager::NextActivity() {
    // All roots go off first, so one at most is on afterwards. Without a save manager they all
    // stay off.
    for (auto& root : Activity)
        if (SceneObject* o = root.get()) o->setActive(false);
    if (!saveManager) return;
    int index = saveManager->Activity();
    // The test for a negative index comes before the list is indexed, and the last term rejects a
    // root that no longer exists. With four children, a stored 6 fails the size test and activity
    // 0 starts instead.
    const bool usable = index >= 0 && index <= kLastActivity &&
                        index < static_cast<int>(Activity.size()) && Activity[std::size_t(index)];
    if (!usable) {
        // An old or damaged store would leave a park with no activity and no way on.
        logError("stored CurrentLevel " + std::to_string(index) +
                 " is not an activity of this park; starting activity 0");
        index = 0;
        saveManager->Activity(0);
        if (Activity.empty() || !Activity[0]) return;
    }
    Activity[std::size_t(index)]->setActive(true);
}

void ActivityManager::NexActivityUnlock() {
    if (!saveManager) GetRefferences();
    if (!saveManager) return;
    // Past the last activity there is nothing to unlock; 10 would be an index no load can use.
    saveManager->Activity(std::min(saveManager->Activity() + 1, kLastActivity));
}

// Stores i as given, without the cap of the other overload; an index outside the park is caught by
// NextActivity, which falls back to 0.
void ActivityManager::NexActivityUnlock(int i) {
    if (!saveManager) GetRefferences();
    if (saveManager) saveManager->Activity(i);
}

}  // namespace sp
