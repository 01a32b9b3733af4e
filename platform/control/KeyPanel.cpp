/*
 * Collects the held keys on each physics step and reports them to the subscribers whose owners
 * still live.
 */
#include "platform/control/KeyPanel.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace sp {

void KeyPanel::describe(TypeBuilder<KeyPanel>& t) { t.field("keys", &KeyPanel::keys); }

void KeyPanel::subscribe(Report report, Component* owner) {
    // Without an owner the token is null, and the subscription is never dropped.
    subscribers_.push_back({std::move(report), owner ? owner->lifeToken() : nullptr});
}

void KeyPanel::onPhysicsStep() {
    held_.clear();
    const Input* in = world().system<Input>();
    // With space and w held, the default keys give 0 and 2.
    if (in)
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keyFromName(keys[i]) != kNoKey && in->keyHeld(keys[i])) held_.push_back(int(i));
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.owner && !s.owner->alive; });
    // A copy: a subscriber may subscribe another while it hears the report.
    const std::vector<Subscriber> listening = subscribers_;
    // Life is checked again because an earlier report in this loop may have ended a later owner.
    for (const Subscriber& s : listening)
        if (s.report && (!s.owner || s.owner->alive)) s.report(held_);
}

}  // namespace sp
