#pragma once

namespace sp {

class AppLifecycle;
class World;

// Pauses the park (GameManager's Pause, with its panel) when the window loses focus or the app
// goes to the background, so nothing happens to the player unseen. Play resumes only when the
// player presses Resume. Menus, and a park already stopped by a panel, are left as they are.
void pauseOnFocusLoss(World& world, AppLifecycle& app);

}  // namespace sp
