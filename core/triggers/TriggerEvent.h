#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

// A zone where the player on foot is offered a button; pressing it fires one event list.
class TriggerEvent : public Component {
public:
    static constexpr std::string_view kTypeName = "TriggerEvent";
    static void describe(TypeBuilder<TriggerEvent>& t);

    // Fired when the offered button is pressed.
    EventList TriggerEvents;
    // The button offered while the player is inside.
    Ref<Button> actionbtn;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

    void InvokeFunction();
};

}  // namespace sp
