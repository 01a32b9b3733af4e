/*
 * Checks which folder screenshots go to and what a picture is called. The folder cases hand
 * screenshotFolder two lambdas in place of the real environment and file reads, so the outcome
 * does not hang on the machine running them. The name test uses a real directory, because its
 * second half needs a file that already exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/render/ScreenshotFolder.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

struct FolderCase {
    const char* name;
    std::map<std::string, std::string> env;
    const char* userDirs;  // nullptr: no user-dirs.dirs file
    const char* expected;
};

TEST(ScreenshotFolder, FollowsTheDesktopsPicturesFolder) {
    const FolderCase cases[] = {
        {"variable wins",
         {{"HOME", "/home/kid"}, {"XDG_PICTURES_DIR", "/media/pics"}},
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/media/pics/Summer Park"},
        {"user-dirs line under HOME",
         {{"HOME", "/home/kid"}},
         "# written by "
         "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/"
         "Bilder\"\n",
         "/home/kid/Bilder/Summer Park"},
        {"absolute user-dirs line",
         {{"HOME", "/home/kid"}},
         "XDG_PICTURES_DIR=\"/srv/photos\"\n",
         "/srv/photos/Summer Park"},
        {"a relative line is not trusted",
         {{"HOME", "/home/kid"}},
         "XDG_PICTURES_DIR=\"../x\"\n",
         "/home/kid/Pictures/Summer Park"},
        {"no file", {{"HOME", "/home/kid"}}, nullptr, "/home/kid/Pictures/Summer Park"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays empty unless the reader is called, so the check below proves both that the file
        // was asked for and under which path.
        fs::path asked;
        auto env = [&](const char* n) -> const char* {
            auto it = c.env.find(n);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        auto read = [&](const fs::path& p, std::string& out) {
            asked = p;
            if (!c.userDirs) return false;
            out = c.userDirs;
            return true;
        };
        EXPECT_EQ(screenshotFolder(env, read), fs::path(c.expected));
        // With the variable set, the test leaves open whether the file is read.
        if (!c.env.count("XDG_PICTURES_DIR")) {
            EXPECT_EQ(asked, fs::path("/home/kid/.config/user-dirs.dirs"));
        }
    }
}

TEST(ScreenshotFolder, NamesCarryTheTimeAndNeverOverwrite) {
    const fs::path dir = fs::temp_directory_path() / "sp_screenshot_names";
    // A run that stopped early may have left its picture here, which would turn the first expected
    // name into the -2 one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 5 come out as 2026 and 06.
    when.tm_year = 126, when.tm_mon = 5, when.tm_mday = 23, when.tm_hour = 14, when.tm_min = 5,
    when.tm_sec = 3;
    EXPECT_EQ(screenshotName(dir, when), "summerpark-20260623-140503.png");
    std::ofstream(dir / "summerpark-20260623-140503.png") << "x";
    EXPECT_EQ(screenshotName(dir, when), "summerpark-20260623-140503-2.png");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sp
