// The summerpark executable. Until the game window exists it runs the world headless for a
// number of frames and says so.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"

int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--headless") {
            // Headless is the only mode this build has.
        } else {
            std::fprintf(stderr, "summerpark: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    sp::logInfo("summerpark: no game window in this build yet; running " + std::to_string(frames) +
                " frames headless");
    sp::World world;
    world.stepFrames(frames, 1.0f / 60.0f);
    sp::logInfo("summerpark: ran " + std::to_string(world.time().frameCount()) + " frames, " +
                std::to_string(world.time().time()) + " s of game time");
    return 0;
}
