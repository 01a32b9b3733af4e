/*
 * Activates each listed object when this component is created, skipping references that are empty.
 */
#include "world/triggers/EnvActivator.h"

#include "platform/core/SceneObject.h"

namespace sp {

void EnvActivator::describe(TypeBuilder<EnvActivator>& t) { t.field("Env", &EnvActivator::Env); }

void EnvActivator::onCreate() {
    for (const auto& o : Env)
        if (SceneObject* obj = o.get()) obj->setActive(true);
}

}  // namespace sp
