#pragma once

namespace sp {

// Puts the game's made music and sounds into the asset library under the names scenes use:
// "music/park", "music/menu", "music/ride", and "sfx/coin", "sfx/click", "sfx/splash",
// "sfx/cheer", "sfx/hoof", "sfx/hit", "sfx/win", "sfx/lose", "sfx/whoosh".
void registerGameSounds();

}  // namespace sp
