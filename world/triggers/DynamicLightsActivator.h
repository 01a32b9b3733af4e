#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A marker the park's scenes place on light rigs; it has no fields and does nothing.
class DynamicLightsActivator : public Component {
public:
    static constexpr std::string_view kTypeName = "DynamicLightsActivator";
    static void describe(TypeBuilder<DynamicLightsActivator>&) {}
};

}  // namespace sp
