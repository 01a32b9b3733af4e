#pragma once
#include <string>

#include "app/scenario/ScenarioPlay.h"

namespace sp {

struct SessionConfig;

// Plays a scripted session (a YAML list of steps, see docs/scenarios.md) against the real
// scenes and checks its expectations. Every step is checked before the first one runs.
// Prints every failure with the step's line, what was expected and what was found, then
// "N passed, N failed". Returns the process exit code: 0 when every expectation held, 1 when
// one failed, 2 when the scenario file itself is bad (or the scenes cannot be read).
// An empty `config.dataDir`: a fresh settings store in a temporary folder, removed afterwards.
// A non-empty `scene` is loaded before the first step. `hooks` run around every frame.
int runScenario(const std::string& file, SessionConfig config, const std::string& scene,
                const ScenarioHooks& hooks = {});

}  // namespace sp
