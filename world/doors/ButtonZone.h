#pragma once
#include <functional>

namespace sp {

class Button;
class Collider;
class Component;

// The pattern every zone that offers the player a shared on-screen button follows: the zone
// shows the button with only its own click listener while the player stands in it, and hides
// it with no listener when the player leaves, so a press never reaches a place left behind.
namespace buttonzone {
// Whether the collider belongs to the player on foot.
bool isPlayer(const Collider& other);
// Shows the button with `click` as its one listener, owned by `owner`.
void offer(Button* button, Component& owner, std::function<void()> click);
// Hides the button and drops its listeners.
void withdraw(Button* button);
}  // namespace buttonzone

}  // namespace sp
