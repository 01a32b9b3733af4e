#pragma once

namespace sp {

class Component;
class World;

// The park's stopped states (pause, the skip question, the task, level failed, level complete)
// hold play at a time scale of 0 or near it until the player leaves them. Anything else that
// sets the time scale while play runs (a ride that keeps its clock going, an overlay, slow
// motion) goes through here, so it can never start the game again under one of those panels.

// Whether one of the park controller's stopped states is up; false without a controller.
bool playStopped();
// A prompt that waits for the player (the climb offered at the lagoon) holds play too: while
// any live holder holds, the time scale is 0 and setPlayTimeScale leaves it so.
void holdPlay(World& world, Component& holder);
// Lets go of `holder`'s hold (nothing if it held none); play runs again when no hold is left
// and no stopped panel is up.
void releasePlay(World& world, Component& holder);
bool playHeld(const World& world);
// Sets the game time scale to `scale` unless play is stopped or held; whether it did.
bool setPlayTimeScale(World& world, float scale);

}  // namespace sp
