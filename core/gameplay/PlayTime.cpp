/*
 * Decides who may set the game's time scale. Prompts register in a list of holders kept per world,
 * while the controller's panels are read directly from GameManager; setPlayTimeScale refuses as
 * long as either stops play.
 */
#include "core/gameplay/PlayTime.h"

#include <algorithm>
#include <vector>

#include "core/gameplay/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"

namespace sp {

namespace {
bool up(const Ref<SceneObject>& panel) {
    const SceneObject* o = panel.get();
    return o && o->activeInHierarchy();
}

// The components holding play in one world; one that is gone holds nothing.
struct PlayHolds : WorldSystem {
    std::vector<Ref<Component>> holders;
    // Drops dead holders along with `c`, which keeps the list from growing.
    void forget(const Component* c) {
        std::erase_if(holders, [c](const Ref<Component>& h) { return !h.get() || h.get() == c; });
    }
};
}  // namespace

void holdPlay(World& world, Component& holder) {
    PlayHolds* holds = world.system<PlayHolds>();
    if (!holds) holds = &world.addSystem<PlayHolds>();
    // Forgetting first keeps a holder in the list once, so one release undoes even two holds.
    holds->forget(&holder);
    holds->holders.emplace_back(&holder);
    world.time().setTimeScale(0);
}

void releasePlay(World& world, Component& holder) {
    PlayHolds* holds = world.system<PlayHolds>();
    if (!holds) return;
    // Noted before forget erases it: a component that held nothing must not set play running.
    const bool held = std::any_of(holds->holders.begin(), holds->holders.end(),
                                  [&](const Ref<Component>& h) { return h.get() == &holder; });
    holds->forget(&holder);
    // Only after forget, or the holder's own entry would make setPlayTimeScale refuse.
    if (held) setPlayTimeScale(world, 1);
}

bool playHeld(const World& world) {
    const PlayHolds* holds = world.system<PlayHolds>();
    if (!holds) return false;
    return std::any_of(holds->holders.begin(), holds->holders.end(),
                       [](const Ref<Component>& h) { return h.get() != nullptr; });
}

bool playStopped() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm) return false;
    return up(gm->PausePanel) || up(gm->skipPanel) || up(gm->TaskPanel) || up(gm->LevelFailPanel) ||
           up(gm->LevelCompletePanel);
}

bool setPlayTimeScale(World& world, float scale) {
    if (playStopped() || playHeld(world)) return false;
    return world.time().setTimeScale(scale);
}

}  // namespace sp
