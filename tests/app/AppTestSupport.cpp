/*
 * Runs the game as a child process and supplies the throwaway folders and files its tests need.
 */
#include "tests/app/AppTestSupport.h"

#include <stdlib.h>

#include <fstream>

namespace fs = std::filesystem;

namespace sp::test {

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "sp-app-XXXXXX").string();
    // mkdtemp fills in the six X characters in place, hence the writable string.
    path_ = mkdtemp(pattern.data());
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string sourceScenesDir() { return std::string(SP_SOURCE_DIR) + "/scenes"; }

ProcessResult runGame(const std::vector<std::string>& args,
                      std::vector<std::pair<std::string, std::string>> env) {
    // Goes in front, so the caller's own entries come later in the list.
    env.insert(env.begin(), {"SUMMERPARK_SCENES_DIR", sourceScenesDir()});
    // Never the player's own folder, whatever a case forgets to pass.
    static const ScratchDir fallbackData;
    env.insert(env.begin(), {"SUMMERPARK_DATA_DIR", fallbackData.path().string()});
    return runProcess(SP_SUMMERPARK, args, env);
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace sp::test
