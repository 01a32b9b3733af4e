#include "app/FocusPause.h"

#include "core/gameplay/GameManager.h"
#include "platform/core/World.h"
#include "platform/window/AppLifecycle.h"

namespace sp {

void pauseOnFocusLoss(World& world, AppLifecycle& app) {
    app.addListener([&world](bool active) {
        if (active) return;
        GameManager* gm = GameManager::Instance.get();
        // A time scale near 0 means a panel (pause, task, level end, skip) already holds play.
        if (gm && gm->isActiveAndEnabled() && world.time().timeScale() > 0.01f) gm->Pause();
    });
}

}  // namespace sp
