#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"

namespace sp {

// Turns its object about the vertical axis as the player drags a finger or the mouse across
// the screen, one degree per pixel: a model on a shop's turntable.
class RotateController01 : public Component {
public:
    static constexpr std::string_view kTypeName = "RotateController01";
    static void describe(TypeBuilder<RotateController01>& t);

    // Pointer position of the previous frame while dragging, pixels; zero otherwise.
    glm::vec2 startPos{0};

    void onFrame() override;
};

}  // namespace sp
