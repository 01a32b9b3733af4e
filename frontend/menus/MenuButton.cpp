/*
 * Loads the named scene on a click and, checked every frame, quits the application on escape.
 */
#include "frontend/menus/MenuButton.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Application.h"

namespace sp {

void MenuButton::describe(TypeBuilder<MenuButton>& t) {
    t.field("SceneName", &MenuButton::SceneName);
    t.op("ButtonClick", &MenuButton::ButtonClick);
}

void MenuButton::onFrame() {
    const bool held = input().keyHeld("escape");
    // A frame with the key up must come first: held, held, up, held quits on the fourth frame.
    if (!held) escapeUpSeen_ = true;
    if (held && escapeUpSeen_) application().quit();
}

void MenuButton::ButtonClick() {
    if (SceneManager* scenes = sceneManager()) scenes->loadScene(SceneName);
}

}  // namespace sp
