#pragma once
#include <cstdint>
#include <string>

namespace sp {

class World;

// A hash of the whole state of a world: every object (name, tag, active flag, local
// transform, place in the tree) and every component (type, enabled flag, and each field the
// registry describes), plus the clocks. Two runs that did the same things end with the same
// checksum; one changed value anywhere changes it.
struct StateChecksum {
    std::uint64_t hash = 0;
    int objects = 0;
    int components = 0;
    // "0123456789abcdef (120 objects, 310 components)"
    std::string text() const;
};

StateChecksum stateChecksum(const World& world);

}  // namespace sp
