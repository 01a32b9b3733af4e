#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/PointerHandler.h"

namespace sp {

// Press and release entries for any widget: hold-to-steer buttons, run and work buttons.
// Scenes wire the lists; code adds listeners to them.
class PointerEvents : public Component, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "PointerEvents";
    static void describe(TypeBuilder<PointerEvents>& t);

    EventList pointerDown;
    EventList pointerUp;

    void onPointerDown(const PointerEvent&) override { pointerDown.fire(); }
    void onPointerUp(const PointerEvent&) override { pointerUp.fire(); }
};

}  // namespace sp
