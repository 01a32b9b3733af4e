#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A marker the park's scenes place on animated props; it has no fields and does nothing.
class AnimatorPlayer : public Component {
public:
    static constexpr std::string_view kTypeName = "AnimatorPlayer";
    static void describe(TypeBuilder<AnimatorPlayer>&) {}
};

}  // namespace sp
