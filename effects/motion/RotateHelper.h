#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Turns its object about its own Z axis by a fixed angle every frame: a ferris wheel, a
// windmill's sails. The turn follows the frame rate.
class RotateHelper : public Component {
public:
    static constexpr std::string_view kTypeName = "RotateHelper";
    static void describe(TypeBuilder<RotateHelper>& t);

    // Degrees per frame about the local Z axis.
    float speed = 0;

    void onFrame() override;
};

}  // namespace sp
