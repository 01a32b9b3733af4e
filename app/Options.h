#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace sp {

// What the summerpark command line asks for.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool windowModeGiven = false;  // --windowed or --fullscreen was said (it wins over the setting)
    int width = 1280;
    int height = 720;
    int frames = -1;         // quit after this many frames; -1: run until closed
    std::string screenshot;  // write the last frame here as PNG
    std::string scene;       // start in this scene instead of the first of the build list
    std::string viewpoint;   // look from the scene's Viewpoints/NAME instead of the game camera
    std::string dataDir;     // where the settings store lives
    std::string scenario;    // play this scripted session headless and check it
    std::optional<std::uint32_t> seed;     // the game's random source starts here
    std::string recordAudio;               // write what the game plays to this WAV file
    bool help = false;                     // print the options and quit
    bool version = false;                  // print the version and quit
    bool types = false;                    // print every registered type and quit
    bool gles = false;                     // draw through an OpenGL ES 3.0 context, as on a phone
    std::optional<QualityPreset> quality;  // draw at this preset, whatever the setting says
};

// One option of the command line. Adding an option is one entry in the table of Options.cpp:
// its name, the value it takes (empty for a switch), its line of help, and what it sets.
struct OptionSpec {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    // Stores `value` into the options; false with `error` when the value is bad.
    bool (*apply)(Options& options, const std::string& value, std::string& error);
};

const std::vector<OptionSpec>& optionTable();

// The help: a usage line, then one line per option.
std::string helpText();
// "summerpark 0.1.0".
std::string versionText();

// Parses argv; on a bad option or value returns nothing and fills `error` with one line for
// the user (without the program's name).
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

}  // namespace sp
