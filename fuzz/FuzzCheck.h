#pragma once
// What every fuzz target holds its loader to: a refusal always says why.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace sp::fuzz {

inline void requireReason(bool loaded, const std::string& error, const char* loader) {
    if (loaded || !error.empty()) return;
    std::fprintf(stderr, "the %s refused an input without a message\n", loader);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace sp::fuzz
