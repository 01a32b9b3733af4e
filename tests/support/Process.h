#pragma once
// Runs a program to its end and keeps what it said, for tests of whole processes.
#include <string>
#include <utility>
#include <vector>

namespace sp::test {

struct ProcessResult {
    int code = -1;    // the exit code; -1 when it died of a signal
    int signal = 0;   // the signal that ended it, if any
    std::string out;  // stdout and stderr, interleaved as written
    // The output's lines, without the newlines.
    std::vector<std::string> lines() const;
};

// Runs `program` with `args`, the test's environment plus `env` (an empty value unsets).
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace sp::test
