#pragma once
#include "platform/core/EventList.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"

namespace sp {

// A pressable widget. Its click list holds the scene's entries and the listeners code adds;
// removing all listeners keeps the scene's entries, so a shared button can be taken over.
class Button : public Selectable, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Button";
    static void describe(TypeBuilder<Button>& t);

    EventList onClick;

    // A press and release: fires the click list in order if the player could press the
    // button now (see Selectable::acceptsInput). Returns whether it fired.
    bool click();

    void onPointerClick(const PointerEvent&) override { click(); }
};

}  // namespace sp
