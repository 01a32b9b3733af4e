#pragma once
// The kinds of scenario step. Each kind is one entry of the table in ScenarioSteps.cpp: its
// name, the form docs/scenarios.md shows, and how it is read — checking every value before
// any step runs — into what running it does.
#include <yaml-cpp/yaml.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/ScenarioPlay.h"

namespace sp {

using StepRun = std::function<void(ScenarioPlay& play)>;

struct StepKind {
    std::string_view name;
    std::string_view form;  // how a file writes it, e.g. "frames: N"
    // Checks the step's body (refusing a bad value with BadScenario) and returns its running.
    StepRun (*read)(const YAML::Node& body, StepCheck& check);
};

const std::vector<StepKind>& stepKinds();
const StepKind* findStepKind(std::string_view name);

// A step of a file, checked and ready to run.
struct ReadStep {
    int line;
    std::string shown;  // "expect {scene: X}", for its failures
    StepRun run;
};

// Checks a whole scenario, refusing the first bad step with BadScenario.
std::vector<ReadStep> readSteps(const YAML::Node& steps, StepCheck& check);

}  // namespace sp
