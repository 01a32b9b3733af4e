#pragma once
#include <yaml-cpp/yaml.h>

#include "app/scenario/ScenarioSteps.h"

namespace sp {

// `drag: {from: TARGET | [x, y], by: [dx, dy], seconds: S, hold: S}`: a finger put down,
// moved steadily by (dx, dy) pixels over `seconds`, kept down `hold` seconds more, then
// lifted, through the same pointer routing as the window.
StepRun readDrag(const YAML::Node& body, StepCheck& check);

// `aim: {at: TARGET, within: S}`: the player drags the view (a finger on the middle of the
// screen, lifted and put down again when it nears an edge) until TARGET sits under the middle
// of the screen as the camera on top draws it. Fails when it is not there in time.
StepRun readAim(const YAML::Node& body, StepCheck& check);

// `repeat: {times: N, steps: [...], until: CONDITION}`: the steps N times over, stopping early
// once the condition (checked before each round) holds.
StepRun readRepeat(const YAML::Node& body, StepCheck& check);

}  // namespace sp
