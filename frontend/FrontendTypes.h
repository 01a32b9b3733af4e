#pragma once

namespace sp {

// Registers the front end's component types: the splash and loading screens, the menus,
// the character screens and the item shops.
void registerFrontendTypes();

}  // namespace sp
