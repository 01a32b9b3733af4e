/*
 * Works out each data folder's path afresh on every call, from an environment variable or a base
 * folder fixed at build time.
 */
#include "platform/core/DataFolders.h"

#include <cstdlib>
#include <filesystem>

#ifndef SP_SOURCE_DIR
#define SP_SOURCE_DIR "."
#endif
#ifndef SP_BUILD_DIR
#define SP_BUILD_DIR "."
#endif

namespace sp {

namespace {
std::string folder(const char* variable, const char* base, const char* inside) {
    if (const char* env = std::getenv(variable); env && *env) return env;
    return (std::filesystem::path(base) / inside).string();
}
}  // namespace

std::string contentDir() { return folder("SUMMERPARK_CONTENT_DIR", SP_SOURCE_DIR, "content"); }
std::string scenesDir() { return folder("SUMMERPARK_SCENES_DIR", SP_SOURCE_DIR, "scenes"); }
std::string bakedDir() { return folder("SUMMERPARK_BAKED_DIR", SP_BUILD_DIR, "baked"); }

std::string cookedDir() {
    // Does not use folder(), which treats an empty variable as unset; here an empty value is
    // returned as it is.
    if (const char* env = std::getenv("SUMMERPARK_COOKED_DIR")) return env;
    return (std::filesystem::path(SP_BUILD_DIR) / "cooked").string();
}

}  // namespace sp
