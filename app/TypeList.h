#pragma once
#include <string>

namespace sp {

// Every registered component type, by name, with its fields (and their types), operations
// (and what they take) and sequences, then the tags; read from the registry, so it always
// names what the game really has.
std::string describeRegisteredTypes();

}  // namespace sp
