// The executable's command line in every mode: bad values exit 2 with one line and touch
// nothing; help, version and the type list answer and exit 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/Options.h"
#include "platform/audio/Wav.h"
#include "tests/app/AppTestSupport.h"

namespace fs = std::filesystem;

namespace sp::test {
namespace {

// One command line that must be refused, with a piece of the message it must give. `args` may hold
// the placeholders SCENARIO, DATA, FILE and FILE/data, which the test swaps for paths in its
// scratch folder.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* says;
    // Where the scenes are: "" the source tree's, "missing", "empty" (a folder without a build
    // list) or "unlisted" (a build list naming nothing).
    const char* scenes = "";
};

// GoogleTest finds this by argument type and prints the row's name instead of dumping the struct's
// bytes.
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

// Prepares the scenes folder the row asks for, fills in the placeholders, runs the executable,
// then checks the exit code, the single line of output and that no data folder appeared.
TEST_P(BadCommandLineTest, ExitsTwoWithOneLineAndWritesNoData) {
    const BadCommandLine& c = GetParam();
    ScratchDir dir;
    std::vector<std::pair<std::string, std::string>> env;
    const std::string scenes = dir / "scenes";
    // The path is passed on but the folder is not created, which is what makes it missing. With
    // `scenes` left at "" no variable is set and the source tree's scenes are used.
    if (std::string(c.scenes) == "missing") env.push_back({"SUMMERPARK_SCENES_DIR", scenes});
    if (std::string(c.scenes) == "empty" || std::string(c.scenes) == "unlisted") {
        fs::create_directories(scenes);
        env.push_back({"SUMMERPARK_SCENES_DIR", scenes});
    }
    // An empty YAML list: the build list exists and can be read, so the run gets past the "has no
    // BuildList.yaml" refusal and reaches "names no scenes".
    if (std::string(c.scenes) == "unlisted") writeFile(scenes + "/BuildList.yaml", "[]\n");
    // Both files are written for all rows, used or not. The scenario is a valid one, so a refusal
    // in a SCENARIO row comes from the other arguments or the scenes folder.
    writeFile(dir / "session.yaml", "- frames: 1\n");
    writeFile(dir / "a-file", "not a folder\n");

    std::vector<std::string> args;
    // The rows are built before any scratch folder exists, so they cannot hold real paths. Only a
    // whole argument is replaced: "DATA" becomes the scratch folder's `data`, while "--data-dir"
    // passes through unchanged.
    for (const std::string& a : c.args) {
        if (a == "SCENARIO")
            args.push_back(dir / "session.yaml");
        else if (a == "DATA")
            args.push_back(dir / "data");
        else if (a == "FILE")
            args.push_back(dir / "a-file");
        else if (a == "FILE/data")
            args.push_back(dir / "a-file/data");
        else
            args.push_back(a);
    }
    const ProcessResult r = runGame(args, env);
    EXPECT_EQ(r.code, 2) << r.out;
    // Exactly one line, so a usage text or a second message printed after the first error fails
    // the row.
    ASSERT_EQ(r.lines().size(), 1u) << r.out;
    // A substring is enough, as some messages go on to name a path that differs from run to run.
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // This has force in the rows that pass DATA: there the folder could have been made, so the bad
    // scene or scenes folder must be noticed first.
    EXPECT_FALSE(fs::exists(dir / "data")) << "a refused run made its data folder";
}

// The first rows cover single options; the later ones repeat one mistake in headless, window and
// scenario runs, since all three must refuse it alike. The lambda makes `name` the end of the
// test's name, so names must be unique and hold only letters, digits and underscores. A new row
// needs `scenes` only when the source tree's scenes will not do.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, BadCommandLineTest,
    ::testing::Values(
        BadCommandLine{
            "EmptyDataDir", {"--headless", "--data-dir", ""}, "--data-dir wants a folder"},
        BadCommandLine{"DataDirIsAFile", {"--headless", "--data-dir", "FILE"}, "is a file"},
        BadCommandLine{"EmptyScenario", {"--scenario", ""}, "--scenario wants a scenario file"},
        BadCommandLine{"EmptyScene", {"--headless", "--scene", ""}, "--scene wants a scene name"},
        BadCommandLine{"EmptyScreenshot", {"--screenshot", ""}, "--screenshot wants a file name"},
        BadCommandLine{"MissingValue", {"--frames"}, "--frames needs a value"},
        BadCommandLine{
            "NegativeFrames", {"--headless", "--frames", "-1"}, "--frames wants a whole number"},
        BadCommandLine{
            "WordFrames", {"--headless", "--frames", "ten"}, "--frames wants a whole number"},
        BadCommandLine{
            "WordSeed", {"--headless", "--seed", "lucky"}, "--seed wants a whole number"},
        BadCommandLine{
            "NegativeSeed", {"--headless", "--seed", "-3"}, "--seed wants a whole number"},
        BadCommandLine{"ZeroSize", {"--size", "0x720"}, "--size wants WIDTHxHEIGHT"},
        BadCommandLine{"HugeSize", {"--size", "100000x720"}, "--size wants WIDTHxHEIGHT"},
        BadCommandLine{"SizeWithoutHeight", {"--size", "1280"}, "--size wants WIDTHxHEIGHT"},
        BadCommandLine{"ScreenshotHeadless",
                       {"--headless", "--screenshot", "x.png"},
                       "--screenshot needs a window"},
        BadCommandLine{"UnknownQuality", {"--quality", "ultra"}, "--quality wants low, medium"},
        BadCommandLine{"GlesHeadless", {"--headless", "--gles"}, "--gles draws in a window"},
        BadCommandLine{"UnknownOption", {"--jump"}, "unknown option '--jump'. Usage: summerpark"},
        BadCommandLine{"RecordNotWav",
                       {"--headless", "--record-audio", "park.mp3"},
                       "--record-audio wants a file name ending in .wav"},
        BadCommandLine{"RecordNowhere",
                       {"--headless", "--record-audio", "/no/such/folder/park.wav"},
                       "--record-audio: there is no folder /no/such/folder"},
        BadCommandLine{"HeadlessDataDirUnderAFile",
                       {"--headless", "--data-dir", "FILE/data"},
                       "cannot be made"},
        BadCommandLine{"WindowDataDirUnderAFile", {"--data-dir", "FILE/data"}, "cannot be made"},
        BadCommandLine{"ScenarioDataDirUnderAFile",
                       {"--scenario", "SCENARIO", "--data-dir", "FILE/data"},
                       "cannot be made"},
        BadCommandLine{"HeadlessNoSuchScene",
                       {"--headless", "--scene", "NoSuch", "--data-dir", "DATA"},
                       "there is no scene called 'NoSuch'"},
        BadCommandLine{"WindowNoSuchScene",
                       {"--scene", "NoSuch", "--data-dir", "DATA"},
                       "there is no scene called 'NoSuch'"},
        BadCommandLine{"ScenarioNoSuchScene",
                       {"--scenario", "SCENARIO", "--scene", "NoSuch", "--data-dir", "DATA"},
                       "there is no scene called 'NoSuch'"},
        BadCommandLine{"HeadlessMissingScenes",
                       {"--headless", "--data-dir", "DATA"},
                       "there is no scenes folder",
                       "missing"},
        BadCommandLine{
            "WindowMissingScenes", {"--data-dir", "DATA"}, "there is no scenes folder", "missing"},
        BadCommandLine{"ScenarioMissingScenes",
                       {"--scenario", "SCENARIO", "--data-dir", "DATA"},
                       "there is no scenes folder",
                       "missing"},
        BadCommandLine{"HeadlessEmptyScenes",
                       {"--headless", "--data-dir", "DATA"},
                       "has no BuildList.yaml",
                       "empty"},
        BadCommandLine{
            "WindowEmptyScenes", {"--data-dir", "DATA"}, "has no BuildList.yaml", "empty"},
        BadCommandLine{"ScenarioEmptyScenes",
                       {"--scenario", "SCENARIO", "--data-dir", "DATA"},
                       "has no BuildList.yaml",
                       "empty"},
        BadCommandLine{"HeadlessUnlistedScenes",
                       {"--headless", "--data-dir", "DATA"},
                       "names no scenes",
                       "unlisted"},
        BadCommandLine{
            "WindowUnlistedScenes", {"--data-dir", "DATA"}, "names no scenes", "unlisted"}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the output with the same `optionTable` the test links in, so a new option needs no
// change here: the usage line comes first, and option `i` is expected on line `i + 1`.
TEST(CommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
    const ProcessResult r = runGame({"--help"});
    EXPECT_EQ(r.code, 0);
    const auto lines = r.lines();
    // Must stop the test on a mismatch, because the loop below indexes `lines` by the table's
    // size.
    ASSERT_EQ(lines.size(), optionTable().size() + 1) << r.out;
    // `rfind` with position 0 can match only at the start, so this means "begins with".
    EXPECT_EQ(lines[0].rfind("Usage: summerpark", 0), 0u);
    // The space added after the name keeps it from matching the beginning of a longer option.
    for (std::size_t i = 0; i < optionTable().size(); ++i)
        EXPECT_NE(lines[i + 1].find(std::string(optionTable()[i].name) + " "), std::string::npos)
            << lines[i + 1];
}

TEST(CommandLine, VersionAndTypesAnswerWithoutPlaying) {
    ProcessResult r = runGame({"--version"});
    EXPECT_EQ(r.code, 0);
    // Whole output, not a substring: the version text and its newline must be all that is printed.
    EXPECT_EQ(r.out, versionText() + "\n");

    r = runGame({"--types"});
    EXPECT_EQ(r.code, 0);
    // Read from the registry: a base type's members reach the derived one.
    EXPECT_NE(r.out.find(
                  "Button : Selectable\n  field interactable: bool\n  field onClick: event list\n"),
              std::string::npos)
        << r.out;
    // The newlines tie these texts to line ends and starts, so "Play()" must close its line and
    // "tags:" must open one.
    EXPECT_NE(r.out.find("  op Play()\n"), std::string::npos);
    EXPECT_NE(r.out.find("\ntags: Untagged MainCamera"), std::string::npos);
}

// The data folder does not exist beforehand; finding `settings.db` in it shows that an accepted
// run makes the folder and its store, which the refused runs above must not do.
TEST(CommandLine, HeadlessRunStepsTheStartingScene) {
    ScratchDir dir;
    const ProcessResult r = runGame({"--headless", "--frames", "3", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ran 3 frames headless"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "settings.db"));
}

// Records 180 frames of the park and reads the file back with `readWav`, so the check covers the
// sound's length and loudness as well as the exit code.
TEST(CommandLine, HeadlessRunRecordsWhatThePlayedSceneSounds) {
    ScratchDir dir;
    const std::string wav = dir / "park.wav";
    const ProcessResult r = runGame({"--headless", "--scene", "GamePlay", "--frames", "180",
                                     "--data-dir", dir / "data", "--record-audio", wav});
    EXPECT_EQ(r.code, 0) << r.out;
    std::string error;
    auto clip = readWav(wav, error);
    ASSERT_TRUE(clip) << error << "\n" << r.out;
    EXPECT_EQ(clip->channels, 2);
    // 180 frames at 60 a second are 3 seconds. The tolerance of 0.02 is just over one frame (about
    // 0.0167), so a recording two frames short (about 0.033) fails.
    EXPECT_NEAR(clip->length(), 3.0f, 0.02f) << "one frame's sound for every frame played";
    float peak = 0;
    // Takes the largest magnitude over the samples of both channels; `abs` lets negative swings
    // count too.
    for (float v : clip->samples) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.1f) << "the park's music is playing";
    EXPECT_LT(peak, 0.99f) << "and nothing clips";
}

}  // namespace
}  // namespace sp::test
