// Feeds arbitrary bytes to the scene loader as a scene file. Whatever the bytes, the load
// either builds a scene or fails with a message, and leaves the world clean when it fails.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AllTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuild.h"

namespace {

// One template, so instances, overrides and template errors are reachable from any input.
bool fuzzTemplate(std::string_view name, std::string& text, std::string& file) {
    if (name != "Fuzz") return false;
    file = "Fuzz.yaml";
    text = "name: Fuzz\nchildren:\n  - name: Inner\n";
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sp::registerAllTypes();
    sp::log().setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sp::World world;
    sp::SceneBuild build(world, std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml",
                         &fuzzTemplate);
    if (build.run()) {
        for (sp::SceneObject* root : build.take()) world.attach(*root);
        world.step(1.0f / 60.0f);
    } else {
        if (build.error().empty()) {
            std::fprintf(stderr, "a failed load gave no message\n");
            std::abort();
        }
        build.abandon();
        if (!world.roots().empty()) {
            std::fprintf(stderr, "a failed load left objects behind: %s\n", build.error().c_str());
            std::abort();
        }
    }
    sp::log().clear();
    return 0;
}
