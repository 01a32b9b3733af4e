#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

// Lets a timeline's activation track call the game: one list fires when this object is
// switched on, the other when it is switched off.
class TimelineEvents : public Component {
public:
    static constexpr std::string_view kTypeName = "TimelineEvents";
    static void describe(TypeBuilder<TimelineEvents>& t);

    EventList OnTimelineStart;
    EventList OnTimelineEnd;

    void onEnable() override { OnTimelineStart.fire(); }
    void onDisable() override { OnTimelineEnd.fire(); }
};

}  // namespace sp
