/*
 * Polls the escape key each frame and asks the scene manager for the exit scene.
 */
#include "world/triggers/SceneExit.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace sp {

void SceneExit::onFrame() {
    if (!input().keyHeld("escape")) return;
    if (SceneManager* scenes = sceneManager()) scenes->loadScene(kScene);
}

}  // namespace sp
