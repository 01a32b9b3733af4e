/*
 * Offers two ways to start a cutscene. Play, at once or through the PlayTimeLine routine, asks the
 * TimelineManager for one of the park's timelines, while PlayThisTimeline plays this component's
 * own timeline on the director it is given and takes over the skip button.
 */
#include "core/cutscenes/TimelineController.h"

#include "core/cutscenes/TimelineManager.h"
#include "platform/core/Log.h"

namespace sp {

void TimelineController::describe(TypeBuilder<TimelineController>& t) {
    t.field("Cutscene", &TimelineController::Cutscene);
    t.field("OverideThisTimeline", &TimelineController::OverideThisTimeline);
    t.field("SkipButton", &TimelineController::SkipButton);
    t.field("playableDirector", &TimelineController::playableDirector);
    t.op("Play", &TimelineController::Play);
    t.op<float>("Play", &TimelineController::Play);
    t.op<Director*>("PlayThisTimeline", &TimelineController::PlayThisTimeline);
    t.op("SkipCutscene", &TimelineController::SkipCutscene);
}

void TimelineController::Play() {
    // With no manager in the scene the call does nothing.
    if (TimelineManager* manager = TimelineManager::Instance())
        manager->PlayFromTimelines(Cutscene);
}

void TimelineController::Play(float Time) { startRoutine("PlayTimeLine", PlayTimeLine(Time)); }

Routine TimelineController::PlayTimeLine(float Time) {
    co_await wait(Time);
    Play();
}

void TimelineController::PlayThisTimeline(Director* playable) {
    if (!playable) return;
    playable->play(OverideThisTimeline);
    // Remembered because SkipCutscene has to know which director to move.
    playableDirector = playable;
    Button* skip = SkipButton.get();
    // The timeline is already playing by now, so a missing button costs only the skip.
    if (!skip) {
        logError("NoSkipButtton");
        return;
    }
    // Clearing first keeps one listener however often this runs, and drops a skip meant for
    // another cutscene.
    skip->onClick.removeAllListeners();
    skip->onClick.addListener([this] { SkipCutscene(); }, this);
}

void TimelineController::SkipCutscene() {
    // A 30 s timeline jumps to 29.8 s, so its last moments still play.
    if (Director* director = playableDirector.get())
        director->setTime(director->duration() - kSkipLead);
}

}  // namespace sp
