#include "core/gameplay/PlayTime.h"

#include "core/gameplay/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

namespace {
bool up(const Ref<SceneObject>& panel) {
    const SceneObject* o = panel.get();
    return o && o->activeInHierarchy();
}
}  // namespace

bool playStopped() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm) return false;
    return up(gm->PausePanel) || up(gm->skipPanel) || up(gm->TaskPanel) || up(gm->LevelFailPanel) ||
           up(gm->LevelCompletePanel);
}

bool setPlayTimeScale(World& world, float scale) {
    if (playStopped()) return false;
    return world.time().setTimeScale(scale);
}

}  // namespace sp
