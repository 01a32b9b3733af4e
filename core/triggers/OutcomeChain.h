#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace sp {

// One three-step chain of a win-or-wait zone: the first list (and the action button put
// away), then the mid list after `midWait`, then the last list after a further `lastWait`,
// all on scaled game time. The waits are read when they begin, so a scene may change them.
struct OutcomeLists {
    const EventList& first;
    const EventList& mid;
    const EventList& last;
};
Routine runOutcomeChain(OutcomeLists lists, const float& midWait, const float& lastWait,
                        Ref<Button> button);

}  // namespace sp
