#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Marks a menu's way back; the button's own click list does the work.
class BackButton : public Component {
public:
    static constexpr std::string_view kTypeName = "BackButton";
    static void describe(TypeBuilder<BackButton>&) {}
};

}  // namespace sp
