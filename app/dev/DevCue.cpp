/*
 * A negative start marks a cue that has not yet seen a frame, and fired is set before the list
 * runs so later frames return at once.
 */
#include "app/dev/DevCue.h"

#include "platform/core/GameTime.h"

namespace sp {

void DevCue::describe(TypeBuilder<DevCue>& t) {
    t.field("delay", &DevCue::delay);
    t.field("events", &DevCue::events);
    t.op("Fire", &DevCue::Fire);
}

void DevCue::onFrame() {
    if (fired) return;
    const double now = time().unscaledTime();
    if (start < 0) start = now;
    if (now - start < delay) return;
    fired = true;
    Fire();
}

void DevCue::Fire() { events.fire(); }

}  // namespace sp
