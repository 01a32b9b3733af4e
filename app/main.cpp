// The summerpark executable. Until the game window exists it runs the world headless for a
// number of frames and says so.
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "core/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = sp::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }
    sp::registerAllTypes();
    const int frames = options->frames >= 0 ? options->frames : 300;
    sp::logInfo("summerpark: no game window in this build yet; running " + std::to_string(frames) +
                " frames headless");
    sp::World world;
    world.stepFrames(frames, 1.0f / 60.0f);
    sp::logInfo("summerpark: ran " + std::to_string(world.time().frameCount()) + " frames, " +
                std::to_string(world.time().time()) + " s of game time");
    return 0;
}
