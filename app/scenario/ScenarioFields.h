#pragma once
// A described field as a scenario reads, compares and writes it.
#include <yaml-cpp/yaml.h>

#include <string>

namespace sp {

class World;
struct FieldType;

// The value as a failure shows it: 3, 0.5, "text", [1, 2, 3], a scene path.
std::string fieldText(const FieldType& t, const void* addr);

// Refuses (as a bad file) a value a field of type `t` could never hold.
void checkFieldValue(const FieldType& t, const YAML::Node& v, const std::string& what);

// Compares the field with `v` (numbers within `tol`); false with `why` when `v` does not fit
// the field's type.
bool fieldMatches(const World& w, const FieldType& t, const void* addr, const YAML::Node& v,
                  float tol, std::string& why);
// Writes `v` into the field; false with `why` when it does not fit.
bool setField(const World& w, const FieldType& t, void* addr, const YAML::Node& v,
              std::string& why);

}  // namespace sp
