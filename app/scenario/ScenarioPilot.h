#pragma once
#include <yaml-cpp/yaml.h>

#include "app/scenario/ScenarioSteps.h"

namespace sp {

// `pilot: {who: TARGET, to: TARGET, within: SECONDS}`: flies a vehicle (the helicopter) to the
// target as a player at the keyboard would: it holds the turn keys until the vehicle's nose
// points at the target, and the ahead key while it nearly does, letting all go on arrival.
// Nothing but the keys moves the vehicle. Fails, saying how far off it was, when it is not
// there in time.
StepRun readPilot(const YAML::Node& body, StepCheck& check);

}  // namespace sp
