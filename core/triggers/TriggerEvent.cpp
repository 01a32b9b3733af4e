/*
 * Offers a button to a collider tagged "Player" and fires TriggerEvents when it is pressed.
 * Entering and leaving go through the shared button helpers, while a press or disabling the zone
 * just hides the button.
 */
#include "core/triggers/TriggerEvent.h"

#include "core/triggers/SharedButton.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void TriggerEvent::describe(TypeBuilder<TriggerEvent>& t) {
    t.field("TriggerEvents", &TriggerEvent::TriggerEvents);
    t.field("actionbtn", &TriggerEvent::actionbtn);
    t.op("InvokeFunction", &TriggerEvent::InvokeFunction);
}

void TriggerEvent::onTriggerEnter(Collider& other) {
    if (other.tag() == "Player") offerButton(actionbtn.get(), *this, [this] { InvokeFunction(); });
}

void TriggerEvent::onTriggerExit(Collider& other) {
    if (other.tag() == "Player") withdrawButton(actionbtn.get());
}

void TriggerEvent::onDisable() {
    if (Button* b = actionbtn.get()) b->object().setActive(false);
}

void TriggerEvent::InvokeFunction() {
    TriggerEvents.fire();
    // Hidden after firing, so this zone shows it again only on a new entry.
    if (Button* b = actionbtn.get()) b->object().setActive(false);
}

}  // namespace sp
