#pragma once
#include <optional>
#include <string>

namespace sp {

// What the summerpark command line asks for.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    int frames = -1;         // quit after this many frames; -1: run until closed
    std::string screenshot;  // write the last frame here as PNG
    std::string scene;       // start in this scene instead of the first of the build list
    std::string dataDir;     // where the settings store lives
    std::string scenario;    // play this scripted session headless and check it
};

// Parses argv; on a bad option returns nothing and fills `error` with a message for the user.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

}  // namespace sp
