#pragma once
#include <yaml-cpp/yaml.h>

#include "app/scenario/ScenarioSteps.h"

namespace sp {

// `walk: {to: TARGET, within: SECONDS}`: the player walks there as a player would, by pushing
// the same stick the joystick pushes, along the navigation mesh's way; the camera follows as
// in play. Fails, saying where the player got stuck and how far from the target it stopped,
// when it is not there in time.
StepRun readWalk(const YAML::Node& body, StepCheck& check);

}  // namespace sp
