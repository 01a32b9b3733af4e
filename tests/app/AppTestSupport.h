#pragma once
// Running the real summerpark executable from a test, against the source tree's scenes and a
// data folder of the test's own.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Process.h"

namespace sp::test {

// A folder of the test's own, removed afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Runs summerpark; the scenes are the source tree's unless `env` moves them.
ProcessResult runGame(const std::vector<std::string>& args,
                      std::vector<std::pair<std::string, std::string>> env = {});

std::string sourceScenesDir();
void writeFile(const std::string& path, const std::string& text);

}  // namespace sp::test
