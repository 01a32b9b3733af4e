#pragma once
#include <string>

namespace sp {

// Plays a scripted session (a YAML list of steps) against the real scenes and checks its
// expectations. Prints every failure with the step's line, what was expected and what was
// found, then "N passed, N failed". Returns the process exit code: 0 when every expectation
// held, 1 when one failed, 2 when the scenario file itself is bad.
// `dataDir` empty: a fresh settings store in a temporary folder, removed afterwards.
int runScenario(const std::string& file, const std::string& dataDir);

}  // namespace sp
