#pragma once
// What `expect` and `until` check. Each form of condition is one entry of the table in
// ScenarioConditions.cpp: the key that picks it, the keys it takes, and how it is read
// (checking its values) into a test that runs later.
#include <yaml-cpp/yaml.h>

#include <functional>
#include <string>
#include <vector>

namespace sp {

class ScenarioPlay;

// Whether the condition holds now; `found` says what was there instead.
using Holds = std::function<bool(ScenarioPlay& play, std::string& found)>;

// Reads a condition; `extraKeys` are the step's own keys beside it (until's `within`).
Holds readCondition(const YAML::Node& c, const std::vector<std::string>& extraKeys = {});

// Every form's picking key, for messages and the docs' check.
std::vector<std::string> conditionKeys();

}  // namespace sp
