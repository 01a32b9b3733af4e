#pragma once
#include <memory>

#include "core/cutscenes/Cutscene.h"
#include "platform/anim/Director.h"
#include "platform/anim/Timeline.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

// Starts one cutscene of the park, at once or after a delay, or plays a timeline of its own
// on a director it is handed.
class TimelineController : public Component {
public:
    static constexpr std::string_view kTypeName = "TimelineController";
    static void describe(TypeBuilder<TimelineController>& t);

    // The cutscene Play starts.
    ::sp::Cutscene Cutscene = ::sp::Cutscene::Level1StartingTimeLine;
    // The timeline PlayThisTimeline plays.
    std::shared_ptr<Timeline> OverideThisTimeline;
    // The skip button for PlayThisTimeline.
    Ref<Button> SkipButton;
    // The director PlayThisTimeline was last handed.
    Ref<Director> playableDirector;

    // Seconds before the end a skip of this controller's own timeline jumps to.
    static constexpr double kSkipLead = 0.2;

    void Play();
    void Play(float Time);
    void PlayThisTimeline(Director* playable);
    void SkipCutscene();

    Routine PlayTimeLine(float Time);
};

}  // namespace sp
