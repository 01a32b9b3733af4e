#pragma once
#include <functional>
#include <string_view>

#include "platform/ui/Button.h"

namespace sp {

// The park's shared on-screen buttons (the action and door buttons) belong to whichever zone
// the player stands in: a zone offers one by showing it with its own handler as the only
// listener, and withdraws it by hiding it with no listener left, so a press can never reach a
// zone the player has left.
void offerButton(Button* button, Component& owner, std::function<void()> handler);
void withdrawButton(Button* button);

// The tags that count as the player: on foot, on a horse, in a car.
bool isPlayerTag(std::string_view tag);

}  // namespace sp
