/*
 * Fires three event lists from one coroutine; the lists and waits are held by reference, so they
 * must outlive it.
 */
#include "core/triggers/OutcomeChain.h"

#include "platform/core/SceneObject.h"

namespace sp {

Routine runOutcomeChain(OutcomeLists lists, const float& midWait, const float& lastWait,
                        Ref<Button> button) {
    lists.first.fire();
    if (Button* b = button.get()) b->object().setActive(false);
    co_await wait(midWait);
    lists.mid.fire();
    co_await wait(lastWait);
    lists.last.fire();
}

}  // namespace sp
