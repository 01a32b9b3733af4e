#pragma once
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sp {

// Where the player's screenshots (F12) go: the user's pictures folder as the desktop names it
// ($XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs, which
// defaults to ~/.config/user-dirs.dirs, else ~/Pictures), with a "Summer Park" folder inside.
// `env` reads a variable (nullptr or empty: unset); `readFile` reads a file's text (false when
// there is none); tests pass their own.
std::filesystem::path screenshotFolder(
    const std::function<const char*(const char*)>& env = {},
    const std::function<bool(const std::filesystem::path&, std::string&)>& readFile = {});

// "summerpark-20260623-141503.png" for the given local time (another `prefix` in place of
// "summerpark"); a number is added before the dot when that name is already taken in `folder`.
std::string screenshotName(const std::filesystem::path& folder, const std::tm& when,
                           std::string_view prefix = "summerpark");

}  // namespace sp
