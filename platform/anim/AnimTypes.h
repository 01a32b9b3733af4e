#pragma once

namespace sp {
// Registers the animation components and the loaders and built-in assets of clips,
// controllers, timelines and curves.
void registerAnimTypes();
}  // namespace sp
