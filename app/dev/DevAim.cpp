#include "app/dev/DevAim.h"

#include "platform/core/World.h"
#include "world/crossbow/AimLook.h"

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
    // Through the view's own turning, where it has one, so a view that swings round its
    // shooter is seen as the player's drags would leave it.
    if (AimLook* look = eye->getComponent<AimLook>())
        look->LookAt(at);
    else
        eye->transform().lookAt(at->transform().position());
}

}  // namespace sp
