#pragma once

namespace sp {
// Registers the widget types (canvases, rect transforms, buttons, sliders, images, labels,
// canvas groups, pointer entries).
void registerUiTypes();
}  // namespace sp
