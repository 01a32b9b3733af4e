/*
 * Turns the switching on of an activity root into events. Enabling the object starts a routine
 * that waits OnInitDelayTimer seconds and fires OnInit; completion, at once or after a delay, pays
 * the reward and fires OnComplete, while failure only fires its list.
 */
#include "core/activity/Activity.h"

#include "core/progress/PlayerPrefsManager.h"
#include "platform/core/SceneObject.h"

namespace sp {

void Activity::describe(TypeBuilder<Activity>& t) {
    t.field("OnInitDelayTimer", &Activity::OnInitDelayTimer);
    t.field("OnInit", &Activity::OnInit);
    t.field("OnComplete", &Activity::OnComplete);
    t.field("OnFailed", &Activity::OnFailed);
    // The template argument picks the overload, so one name serves calls with a delay and calls
    // without.
    t.op<float>("ActivityComplete", &Activity::ActivityComplete);
    t.op("ActivityComplete", &Activity::ActivityComplete);
    t.op("ActivityFailed", &Activity::ActivityFailed);
    t.op("OnActivityInit", &Activity::OnActivityInit);
    t.op("Init", &Activity::Init);
    t.routine("OnActivityInitIEnumerator", &Activity::OnActivityInitIEnumerator);
}

// Every root switches itself off at scene start, whatever the scene says; only the activity
// manager switches one back on.
void Activity::onCreate() { object().setActive(false); }

void Activity::onEnable() { OnActivityInit(); }

void Activity::OnActivityInit() {
    startRoutine("OnActivityInitIEnumerator", OnActivityInitIEnumerator());
}

Routine Activity::OnActivityInitIEnumerator() {
    co_await wait(OnInitDelayTimer);
    OnInit.fire();
}

// Only the wait is added here: the routine ends in the plain ActivityComplete, so the reward and
// the event follow one path.
void Activity::ActivityComplete(float delay) {
    startRoutine("OnComlpleteIEnumerator", OnComlpleteIEnumerator(delay));
}

Routine Activity::OnComlpleteIEnumerator(float delay) {
    co_await wait(delay);
    ActivityComplete();
}

void Activity::ActivityComplete() {
    // Paid before the list fires, so a listener that reads the balance sees the new one: 2500
    // becomes 3500. Each call pays again.
    PlayerPrefsManager::CashPref(PlayerPrefsManager::CashPref() + kCompletionReward);
    OnComplete.fire();
}

void Activity::ActivityFailed() { OnFailed.fire(); }

}  // namespace sp
