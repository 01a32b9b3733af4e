/*
 * Moves its object to the first active candidate plus an offset.
 */
#include "platform/control/Follower.h"

#include "platform/core/SceneObject.h"

namespace sp {

void Follower::describe(TypeBuilder<Follower>& t) {
    t.field("candidates", &Follower::candidates);
    t.field("offset", &Follower::offset);
}

SceneObject* Follower::followed() const {
    // List order is priority: if the first is inactive and the next two are active, the second is
    // followed.
    for (const Ref<SceneObject>& c : candidates)
        if (SceneObject* o = c.get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

void Follower::onAfterFrame() {
    if (SceneObject* o = followed()) transform().setPosition(o->transform().position() + offset);
}

}  // namespace sp
