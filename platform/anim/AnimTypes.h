#pragma once

namespace sp {
// Registers the animation components and the loaders of clips, controllers, timelines and
// curves.
void registerAnimTypes();
}  // namespace sp
