/*
 * Turns the command line into an Options value, driven by one static table that pairs an option's
 * name with its value's placeholder, its help line and a function that stores it. parseOptions
 * looks up an argument in that table and lets the entry's function check and store the value,
 * while helpText prints the same table, so parser and help cannot drift apart. A failure travels
 * back as false or nullopt with one line in `error`. Checks that involve two options wait until
 * the whole line has been read.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>

#ifndef SP_VERSION
// Has to be a string literal, since versionText appends it to a std::string.
#define SP_VERSION "unknown"
#endif

namespace sp {

namespace {

namespace fs = std::filesystem;

// The whole of `s` must be a number: from_chars stops at the first character it cannot use, so
// "12px" leaves p short of the end and fails, as do a leading space or plus sign and a number too
// big for int. A minus sign passes, so callers check the range themselves. `out` may already be
// written when this returns false.
bool toInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// An empty value is never meant: `--data-dir ""` taken as "not given" would quietly use the
// player's own folder.
bool nonEmpty(std::string& out, const char* option, const char* what, const std::string& v,
              std::string& error) {
    if (v.empty()) {
        error = std::string(option) + " wants " + what + ", not an empty value";
        return false;
    }
    out = v;
    return true;
}

// The largest window or screenshot either side; far beyond any screen, well within GL's limits.
constexpr int kMaxPixels = 16384;

// The order here is the order of the help. The lambdas capture nothing, which lets them convert to
// the plain function pointer in OptionSpec; one with a capture would not compile.
const std::vector<OptionSpec> kOptions = {
    {"--help", "", "print this help and quit",
     [](Options& o, const std::string&, std::string&) {
         o.help = true;
         return true;
     }},
    {"--version", "", "print the version and quit",
     [](Options& o, const std::string&, std::string&) {
         o.version = true;
         return true;
     }},
    {"--windowed", "", "play in a window (the default)",
     [](Options& o, const std::string&, std::string&) {
         // Set even though it is the default, so that the later of --windowed and --fullscreen
         // wins.
         o.fullscreen = false;
         o.windowModeGiven = true;
         return true;
     }},
    {"--fullscreen", "", "play fullscreen (F11 or Alt+Enter switches while playing)",
     [](Options& o, const std::string&, std::string&) {
         o.fullscreen = true;
         o.windowModeGiven = true;
         return true;
     }},
    {"--gles", "", "draw through an OpenGL ES 3.0 context, as phones do",
     [](Options& o, const std::string&, std::string&) {
         o.gles = true;
         return true;
     }},
    {"--quality", "LEVEL", "draw at quality low, medium or high (shadows and resolution)",
     [](Options& o, const std::string& v, std::string& error) {
         const std::pair<std::string_view, QualityPreset> names[] = {
             {"low", QualityPreset::Low},
             {"medium", QualityPreset::Medium},
             {"high", QualityPreset::High}};
         for (const auto& [name, preset] : names)
             if (v == name) {
                 o.quality = preset;
                 return true;
             }
         error = "--quality wants low, medium or high, not '" + v + "'";
         return false;
     }},
    {"--size", "WxH", "the window's size in pixels, like 1280x720",
     [](Options& o, const std::string& v, std::string& error) {
         const auto x = v.find('x');
         int w = 0, h = 0;
         // "1280x720" splits at index 4 into "1280" and "720"; "1280x720x2" fails because "720x2"
         // is not wholly a number. Both sides go into locals first, so the options change only
         // when the pair is good.
         if (x == std::string::npos || !toInt(std::string_view(v).substr(0, x), w) ||
             !toInt(std::string_view(v).substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxPixels ||
             h > kMaxPixels) {
             error = "--size wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxPixels) +
                     " each), like 1280x720, not '" + v + "'";
             return false;
         }
         o.width = w;
         o.height = h;
         return true;
     }},
    {"--frames", "N", "quit after N frames (headless: 300 unless given)",
     [](Options& o, const std::string& v, std::string& error) {
         // Refusing negatives keeps -1 free to mean that no count was given. 0 is allowed, and in
         // a window it still draws one frame, because the loop there tests frames + 1 >= 0 on its
         // first pass.
         if (!toInt(v, o.frames) || o.frames < 0) {
             error = "--frames wants a whole number of frames, not '" + v + "'";
             return false;
         }
         return true;
     }},
    {"--screenshot", "FILE", "write the last frame to FILE as PNG (needs a window)",
     [](Options& o, const std::string& v, std::string& error) {
         return nonEmpty(o.screenshot, "--screenshot", "a file name", v, error);
     }},
    {"--scene", "NAME", "start in scene NAME instead of the build list's first",
     [](Options& o, const std::string& v, std::string& error) {
         return nonEmpty(o.scene, "--scene", "a scene name", v, error);
     }},
    {"--viewpoint", "NAME",
     "look from the scene's viewpoint NAME (Viewpoints/NAME) instead of the game's camera",
     [](Options& o, const std::string& v, std::string& error) {
         return nonEmpty(o.viewpoint, "--viewpoint", "a viewpoint's name", v, error);
     }},
    {"--data-dir", "DIR", "keep the saved progress in DIR instead of the player's data folder",
     [](Options& o, const std::string& v, std::string& error) {
         std::error_code ec;
         // A folder that does not exist yet passes, since GameSession::makeDataFolder creates it
         // later. The error_code overloads report trouble without throwing.
         if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec)) {
             error = "--data-dir wants a folder; '" + v + "' is a file";
             return false;
         }
         return nonEmpty(o.dataDir, "--data-dir", "a folder", v, error);
     }},
    {"--seed", "N",
     "start the game's random source at N (0 to 4294967295), so a run can be played again",
     [](Options& o, const std::string& v, std::string& error) {
         // Parsed as unsigned 32-bit because toInt stops at 2147483647. from_chars takes no minus
         // sign for an unsigned type, and 4294967296 comes back as out of range.
         std::uint32_t seed = 0;
         auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
         if (v.empty() || ec != std::errc() || p != v.data() + v.size()) {
             error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
             return false;
         }
         o.seed = seed;
         return true;
     }},
    {"--headless", "", "run without a window for --frames frames",
     [](Options& o, const std::string&, std::string&) {
         o.headless = true;
         return true;
     }},
    {"--scenario", "FILE", "play the scripted session in FILE headless and check it",
     [](Options& o, const std::string& v, std::string& error) {
         // Implies --headless, so the checks at the end of parseOptions also refuse --gles and
         // --screenshot beside a scenario.
         o.headless = true;
         return nonEmpty(o.scenario, "--scenario", "a scenario file", v, error);
     }},
    {"--record-audio", "FILE",
     "write all the game plays to FILE as a WAV file, with a window or headless",
     [](Options& o, const std::string& v, std::string& error) {
         const fs::path file(v);
         // The comparison is case-sensitive, and an empty value is already refused here because it
         // has no extension.
         if (file.extension() != ".wav") {
             error = "--record-audio wants a file name ending in .wav, not '" + v + "'";
             return false;
         }
         std::error_code ec;
         // A bare "run.wav" has an empty parent path, which is_directory would reject, so it
         // stands for the current folder. The folder is checked now because the sound is written
         // when the session ends, too late to ask for another name.
         const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
         if (!fs::is_directory(folder, ec)) {
             error = "--record-audio: there is no folder " + folder.string() + " to write into";
             return false;
         }
         return nonEmpty(o.recordAudio, "--record-audio", "a file name", v, error);
     }},
    {"--types", "", "print every component type with its fields, operations and sequences",
     [](Options& o, const std::string&, std::string&) {
         o.types = true;
         return true;
     }},
};

}  // namespace

const std::vector<OptionSpec>& optionTable() { return kOptions; }

// The first line must stay a complete usage line ending in a newline: parseOptions cuts the text
// there for its unknown-option message.
std::string helpText() {
    std::string out =
        "Usage: summerpark [OPTION]... (plays Summer Park; --help lists the options)\n";
    std::size_t width = 0;
    // The widest left column sets the padding: "--record-audio FILE" gives 14 + 1 + 4 = 19, so the
    // help texts start after 2 + 19 + 2 = 23 characters.
    for (const auto& o : kOptions) width = std::max(width, o.name.size() + 1 + o.value.size());
    for (const auto& o : kOptions) {
        std::string left =
            std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
        left.resize(width, ' ');
        out += "  " + left + "  " + std::string(o.help) + "\n";
    }
    return out;
}

std::string versionText() { return std::string("summerpark ") + SP_VERSION; }

// Stops at the first bad argument and drops what was stored so far, so a half-filled Options never
// reaches the caller. --help does not end the parse, so a mistake after it is still reported.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const OptionSpec* spec = nullptr;
        for (const auto& s : kOptions)
            if (s.name == a) spec = &s;
        if (!spec) {
            const std::string help = helpText();
            error = "unknown option '" + std::string(a) + "'. " + help.substr(0, help.find('\n'));
            return std::nullopt;
        }
        std::string value;
        if (!spec->value.empty()) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value (" + std::string(spec->value) + ")";
                return std::nullopt;
            }
            // Advancing i keeps the loop from reading the value as an option. The next argument is
            // taken whatever it looks like, even with leading dashes.
            value = argv[++i];
        }
        if (!spec->apply(o, value, error)) return std::nullopt;
    }
    // Tested after the loop so that the order of the options does not matter.
    if (o.gles && o.headless) {
        error = "--gles draws in a window; leave out --headless and --scenario";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs a window; leave out --headless and --scenario";
        return std::nullopt;
    }
    return o;
}

}  // namespace sp
