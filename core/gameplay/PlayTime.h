#pragma once

namespace sp {

class World;

// The park's stopped states (pause, the skip question, the task, level failed, level complete)
// hold play at a time scale of 0 or near it until the player leaves them. Anything else that
// sets the time scale while play runs (a ride that keeps its clock going, an overlay, slow
// motion) goes through here, so it can never start the game again under one of those panels.

// Whether one of the park controller's stopped states is up; false without a controller.
bool playStopped();
// Sets the game time scale to `scale` unless play is stopped; whether it did.
bool setPlayTimeScale(World& world, float scale);

}  // namespace sp
