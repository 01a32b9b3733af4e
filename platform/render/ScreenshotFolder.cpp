/*
 * Picks the folder and the file name for a screenshot. The folder search goes from the environment
 * variable to the user-dirs file to a folder under home, and an empty path at one step means the
 * next is tried. Nothing here creates the folder or the file.
 */
#include "platform/render/ScreenshotFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sp {

namespace fs = std::filesystem;

namespace {

// The value of XDG_PICTURES_DIR in a user-dirs.dirs text: a quoted path, absolute or starting
// with "$HOME/". Anything else (another variable, a relative path) is not trusted.
std::string picturesLine(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(lines, line)) {
        // The key must start the line, so commented-out entries are skipped; the first match
        // decides, even if its value is then rejected.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // Dropping the 5 characters of "$HOME" keeps the slash: with home "/home/u", "$HOME/Pics"
        // becomes "/home/u/Pics".
        if (v.rfind("$HOME/", 0) == 0 && !home.empty()) return home + v.substr(5);
        if (v == "$HOME" && !home.empty()) return home;
        if (!v.empty() && v.front() == '/') return v;
        return "";
    }
    return "";
}

bool readWhole(const fs::path& path, std::string& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace

fs::path screenshotFolder(const std::function<const char*(const char*)>& env,
                          const std::function<bool(const fs::path&, std::string&)>& readFile) {
    auto var = [&](const char* name) -> std::string {
        const char* v = env ? env(name) : std::getenv(name);
        return v ? v : "";
    };
    const std::string home = var("HOME");
    fs::path pictures = var("XDG_PICTURES_DIR");
    if (pictures.empty()) {
        const std::string config = var("XDG_CONFIG_HOME");
        const fs::path dirs =
            (config.empty() ? fs::path(home) / ".config" : fs::path(config)) / "user-dirs.dirs";
        std::string text;
        if ((readFile ? readFile(dirs, text) : readWhole(dirs, text)))
            pictures = picturesLine(text, home);
    }
    // Without a home directory the path is relative to the working directory.
    if (pictures.empty()) pictures = fs::path(home.empty() ? "." : home) / "Pictures";
    return pictures / "Summer Park";
}

std::string screenshotName(const fs::path& folder, const std::tm& when, std::string_view prefix) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    const std::string base = std::string(prefix) + "-" + stamp;
    std::string name = base + ".png";
    std::error_code ec;
    // The first clash gets "-2", the next "-3". With the error code, a failed lookup counts as not
    // existing and ends the loop instead of throwing. The name is only checked, not reserved.
    for (int n = 2; fs::exists(folder / name, ec); ++n)
        name = base + "-" + std::to_string(n) + ".png";
    return name;
}

}  // namespace sp
