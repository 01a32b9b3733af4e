#include "platform/core/DataFolders.h"

#include <cstdlib>
#include <filesystem>

#ifndef SP_SOURCE_DIR
#define SP_SOURCE_DIR "."
#endif
#ifndef SP_COOKED_DIR
#define SP_COOKED_DIR ""
#endif

namespace sp {

namespace {
std::string folder(const char* variable, const char* inSource) {
    if (const char* env = std::getenv(variable); env && *env) return env;
    return (std::filesystem::path(SP_SOURCE_DIR) / inSource).string();
}
}  // namespace

std::string contentDir() {
    return folder("SUMMERPARK_CONTENT_DIR", "content");
}
std::string scenesDir() {
    return folder("SUMMERPARK_SCENES_DIR", "scenes");
}

std::string cookedDir() {
    if (const char* env = std::getenv("SUMMERPARK_COOKED_DIR")) return env;
    return SP_COOKED_DIR;
}

}  // namespace sp
