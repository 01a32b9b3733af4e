#pragma once

namespace sp {
// Registers the engine's own component types (colliders, renderers, widgets, animators...).
void registerPlatformTypes();
}  // namespace sp
