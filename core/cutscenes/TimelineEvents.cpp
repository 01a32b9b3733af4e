/*
 * Registers both lists under the names scenes use to fill them.
 */
#include "core/cutscenes/TimelineEvents.h"

namespace sp {

void TimelineEvents::describe(TypeBuilder<TimelineEvents>& t) {
    t.field("OnTimelineStart", &TimelineEvents::OnTimelineStart);
    t.field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}

}  // namespace sp
