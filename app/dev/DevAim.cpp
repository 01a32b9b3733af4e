#include "app/dev/DevAim.h"

#include "platform/core/World.h"

namespace sp {

void DevAim::describe(TypeBuilder<DevAim>& t) {
    t.field("camera", &DevAim::camera);
    t.field("target", &DevAim::target);
    t.field("until", &DevAim::until);
}

void DevAim::onAfterFrame() {
    SceneObject* eye = camera.get();
    SceneObject* at = target.get();
    if (!eye || !at || time().time() > until) return;
    eye->transform().lookAt(at->transform().position());
}

}  // namespace sp
