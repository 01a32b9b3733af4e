#pragma once
// Reading a scenario's values. Every value is checked here, before any step runs, so a bad
// file stops with its line instead of failing (or aborting) halfway through a session.
#include <yaml-cpp/yaml.h>

#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <vector>

namespace sp {

// The scenario file is bad: reported with its line, and the run ends with exit code 2.
struct BadScenario {
    int line;
    std::string what;
};

int lineOf(const YAML::Node& n);
[[noreturn]] void refuse(const YAML::Node& at, std::string what);
// The node as a scenario would write it, on one line.
std::string show(const YAML::Node& n);
std::string showNumber(double f);
// [1, 2, 3]
template <int N>
std::string showVec(const glm::vec<N, float>& v) {
    std::string out = "[";
    for (int i = 0; i < N; ++i) out += (i ? ", " : "") + showNumber(v[i]);
    return out + "]";
}

bool toFloat(const std::string& s, float& out);  // finite only
bool toInt(const std::string& s, int& out);
bool toBool(const std::string& s, bool& out);

// Each refuses a node that is not what `what` wants.
float number(const YAML::Node& n, const char* what);
// A number of zero or more.
float amount(const YAML::Node& n, const char* what);
int whole(const YAML::Node& n, const char* what);
bool flag(const YAML::Node& n, const char* what);
std::string text(const YAML::Node& n, const char* what);
glm::vec3 vec3(const YAML::Node& n, const char* what);
glm::vec4 vec4(const YAML::Node& n, const char* what);

// Refuses a map with a key `step` does not know.
void onlyKeys(const YAML::Node& map, const std::vector<std::string>& allowed,
              const std::string& step);

}  // namespace sp
