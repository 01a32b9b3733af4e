#pragma once
#include <string>

namespace sp {

// The folders the game reads its own data from. Each can be moved with an environment
// variable (an installed game, a test's own folder); otherwise the source tree's is used.
// $SUMMERPARK_CONTENT_DIR, else <source>/content: materials, textures, clips, controllers.
std::string contentDir();
// $SUMMERPARK_SCENES_DIR, else <source>/scenes: the build list, scenes and templates.
std::string scenesDir();
// $SUMMERPARK_BAKED_DIR, else <build>/baked: what the build bakes from the scenes (navigation
// meshes), and where a stale bake is made again when the game first needs it.
std::string bakedDir();
// $SUMMERPARK_COOKED_DIR (set but empty: none), else <build>/cooked: where scene files are
// kept ready-parsed between runs, by the checksum of their text.
std::string cookedDir();

}  // namespace sp
