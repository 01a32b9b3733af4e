#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Shows the chosen variant of its object: child 0 for the boy, child 1 for the girl.
class CurrentPlayerActive : public Component {
public:
    static constexpr std::string_view kTypeName = "CurrentPlayerActive";
    static void describe(TypeBuilder<CurrentPlayerActive>&) {}

    void onEnable() override;
};

}  // namespace sp
