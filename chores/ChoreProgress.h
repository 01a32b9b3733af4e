#pragma once
#include <string>

namespace sp {

class Button;
class Slider;

// What the hold-to-fill chores (the office, the plants, the gym) share: a progress value that
// grows while the chore's button is held, shown on its slider, and the chore's button and
// slider shown or put away together.
namespace chores {

// While `held`, grows `value` by `rate` per second of `frameTime` and shows it on `slider`.
void fill(bool held, float& value, float rate, float frameTime, Slider* slider);

// Empties the slider and the value once a chore step is done.
void empty(float& value, Slider* slider);

// Switches the objects of the chore's slider and button on or off.
void showControls(Slider* slider, Button* button, bool on);

// Sets a bool of the player's animator through the park's controller (nothing without one).
void animatePlayer(const std::string& parameter, bool on);

// Starts the park's fade (nothing without a controller).
void fadePark();

}  // namespace chores
}  // namespace sp
