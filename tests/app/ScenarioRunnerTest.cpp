// The scenario runner refuses a bad file whole, before any step runs, with the line and why;
// it never aborts or hangs on a value.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/AppTestSupport.h"

namespace sp::test {
namespace {

// One bad scenario and the refusal it must get. The fragment in `yaml` follows the prologue, so a
// case holds just the steps that matter to it.
struct RefusedScenario {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* yaml;
    int line;
    // Searched for anywhere in the output, so a case may give just the telling part of the
    // message.
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of dumping
// the struct's bytes.
void PrintTo(const RefusedScenario& c, std::ostream* os) { *os << c.name; }

class RefusedScenarioTest : public ::testing::TestWithParam<RefusedScenario> {};

// Every case starts with steps that would show in the output had they run.
constexpr const char* kPrologue = "- load: RunnerTest\n- call: {target: Rig, op: Announce}\n";

// Exit code 2 means the file was refused, while a scenario that runs and has failing steps ends
// with 1. The prologue is valid by itself, so the refusal must come from the case's own lines.
TEST_P(RefusedScenarioTest, ExitsTwoBeforeAnyStepRuns) {
    const RefusedScenario& c = GetParam();
    ScratchDir dir;
    const std::string file = dir / "session.yaml";
    writeFile(file, std::string(kPrologue) + c.yaml);
    const ProcessResult r = runGame({"--scenario", file});
    EXPECT_EQ(r.code, 2) << r.out;
    // The single line is the refusal itself; anything the prologue's Announce printed would add
    // another.
    ASSERT_EQ(r.lines().size(), 1u) << r.out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the output has to open with the file and the line.
    EXPECT_EQ(r.out.rfind(file + ":" + std::to_string(c.line + 2) + ": ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    BadValues, RefusedScenarioTest,
    ::testing::Values(
        RefusedScenario{"PrefTolNotANumber", "- expect: {pref: Cash, is: 1, tol: abc}\n", 1,
                        "tol wants a number, not abc"},
        RefusedScenario{"FieldTolNotANumber",
                        "- expect: {target: Rig, field: score, is: 1, tol: [1]}\n", 1,
                        "tol wants a number"},
        RefusedScenario{"NegativeTol", "- expect: {pref: Cash, is: 1, tol: -1}\n", 1,
                        "zero or more"},
        RefusedScenario{"RateTooHighForTheClock", "- fps: 1e38\n- wait: 1\n", 1,
                        "cannot advance the clock"},
        RefusedScenario{"ZeroRate", "- fps: 0\n", 1, "fps wants 1 to 10000"},
        RefusedScenario{"NotANumberRate", "- fps: .nan\n", 1, "fps wants a number"},
        RefusedScenario{"EndlessWait", "- frames: 1\n- wait: 1e30\n", 2,
                        "more than one step may run"},
        RefusedScenario{"EndlessUntil", "- until: {scene: X, within: 1e12}\n", 1,
                        "more than one step may run"},
        RefusedScenario{"TooManyFrames", "- frames: 2000000\n", 1, "frames wants a count"},
        RefusedScenario{"NegativeFrames", "- frames: -1\n", 1, "frames wants a count"},
        RefusedScenario{
            "IndexNotWhole",
            "- expect: {target: {component: ScenarioRig, field: items, index: x}, active: true}\n",
            1, "index wants a whole number"},
        RefusedScenario{
            "IndexOfNoList",
            "- expect: {target: {component: ScenarioRig, field: panel, index: 0}, active: true}\n",
            1, "picks an element of a list"},
        RefusedScenario{"FieldHoldingNoObject", "- click: {component: ScenarioRig, field: score}\n",
                        1, "holds no object or component"},
        RefusedScenario{"PrefBeyondInt", "- prefs: {Cash: 99999999999}\n", 1,
                        "a pref wants a whole number"},
        RefusedScenario{"NoSuchKey", "- key: {press: hyperspace}\n", 1,
                        "no key named 'hyperspace'"},
        RefusedScenario{"NoSuchOperation", "- call: {target: {component: ScenarioRig}, op: Fly}\n",
                        1, "ScenarioRig has no operation 'Fly'"},
        RefusedScenario{"ValueOfTheWrongType",
                        "- set: {target: {component: ScenarioRig}, field: score, value: lots}\n", 1,
                        "value wants a whole number, not lots"},
        RefusedScenario{"ExpectOfTheWrongType",
                        "- expect: {target: {component: ScenarioRig}, field: pressed, is: 3}\n", 1,
                        "is wants true or false"},
        RefusedScenario{"TwoConditionsInOne", "- expect: {scene: A, log: B}\n", 1,
                        "checks one thing"},
        RefusedScenario{"UnknownConditionKey", "- expect: {scene: A, within: 3}\n", 1,
                        "has no key 'within'"},
        RefusedScenario{"NoCondition", "- expect: {}\n", 1, "a condition needs one of"},
        RefusedScenario{"UnknownStep", "- jump: 3\n", 1, "unknown step 'jump'"},
        RefusedScenario{"StepOfTwoKeys", "- {frames: 1, wait: 1}\n", 1,
                        "a step is a map with one key"},
        RefusedScenario{"TapOfOneNumber", "- tap: [3]\n", 1, "tap wants [x, y]"},
        RefusedScenario{"TapNotANumber", "- tap: [3, .inf]\n", 1, "tap wants a number"},
        RefusedScenario{"MonkeyWithoutFrames", "- monkey: {seed: 3}\n", 1, "monkey needs frames"},
        RefusedScenario{"EndlessMonkey", "- monkey: {frames: 5000000}\n", 1,
                        "frames wants a count"},
        RefusedScenario{"EnabledOfAnObject", "- expect: {target: Rig, enabled: true}\n", 1,
                        "enabled is a component's flag"},
        RefusedScenario{"PositionOfTwo", "- expect: {target: Rig, position: [1, 2]}\n", 1,
                        "position wants [x, y, z]"},
        RefusedScenario{"ColorOfThree", "- expect: {target: Rig, color: [1, 2, 3]}\n", 1,
                        "color wants [r, g, b, a]"},
        RefusedScenario{"ParamWithoutValue", "- expect: {target: Rig, param: Open}\n", 1,
                        "needs `is:`"},
        RefusedScenario{
            "ObjectArgToAnIntOp",
            "- call: {target: {component: ScenarioRig}, op: Add, arg: {object: Spot}}\n", 1,
            "ScenarioRig.Add takes no object or component"},
        RefusedScenario{"ArgMapOfAnotherKind",
                        "- call: {target: Rig, op: PointAt, arg: {path: Spot}}\n", 1,
                        "arg has no key 'path'"},
        RefusedScenario{"EnumOfAnotherName",
                        "- set: {target: {component: Light}, field: type, value: Spot}\n", 1,
                        "value wants one of Directional, Point"},
        RefusedScenario{"EnumOutOfRange",
                        "- set: {target: {component: Light}, field: type, value: 99}\n", 1,
                        "value wants one of Directional, Point"},
        RefusedScenario{"SeedNotWhole", "- seed: -1\n", 1, "seed wants a whole number from 0"},
        RefusedScenario{"SeedTooBig", "- seed: 4294967296\n", 1,
                        "seed wants a whole number from 0"},
        RefusedScenario{"NoSuchScene", "- load: Atlantis\n", 1, "no scene named 'Atlantis'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the file as a whole is wrong rather than one value in it: a folder, a missing file, a lone
// word, nothing at all, two documents, and nesting too deep to read. Each must still end with code
// 2 and a single line of output.
TEST(ScenarioRunner, RefusesWhatIsNotAListOfSteps) {
    ScratchDir dir;
    // The table holds only paths, so it can be built before the files are written below.
    // missing.yaml is never written, which is its case.
    struct Case {
        std::string file;
        const char* says;
    } cases[] = {
        {dir.path().string(), "is a folder, not a scenario file"},
        {dir / "missing.yaml", "cannot read the scenario file"},
        {dir / "scalar.yaml", "a scenario is a list of steps"},
        {dir / "empty.yaml", "a scenario is a list of steps"},
        {dir / "two.yaml", "two.yaml:3: a scenario file is one list of steps; a second document"},
        {dir / "deep.yaml", "deep.yaml:1: "}};
    writeFile(dir / "two.yaml", "- frames: 1\n---\n- frames: 2\n");
    // 100000 lists nested in one another: a reader that recursed for each bracket without a limit
    // could exhaust the stack, and the crash would show as a wrong exit code. Only the file and
    // line are checked, not the wording.
    writeFile(dir / "deep.yaml",
              "- expect: " + std::string(100000, '[') + std::string(100000, ']') + "\n");
    writeFile(dir / "scalar.yaml", "frames\n");
    // An empty file must be refused like the lone word above, not taken for a scenario with no
    // steps that passes.
    writeFile(dir / "empty.yaml", "");
    for (const Case& c : cases) {
        const ProcessResult r = runGame({"--scenario", c.file});
        EXPECT_EQ(r.code, 2) << c.file << ": " << r.out;
        EXPECT_EQ(r.lines().size(), 1u) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

// The file is well formed, so its steps run and the exit code is 1, not 2. It has no load step:
// the first expectation can hold only because --scene chose the starting scene.
TEST(ScenarioRunner, StartsInTheNamedSceneAndReportsEachFailureWithItsLine) {
    ScratchDir dir;
    writeFile(dir / "s.yaml",
              "- expect: {scene: RunnerTest}\n"
              "- expect: {target: Rig, field: score, is: 1}\n"
              "- until: {target: Canvas/Reveal, active: true, within: 0.5}\n"
              "- expect: {target: Nowhere, active: true}\n");
    const ProcessResult r = runGame({"--scenario", dir / "s.yaml", "--scene", "RunnerTest"});
    EXPECT_EQ(r.code, 1) << r.out;
    const std::string f = dir / "s.yaml";
    // A report repeats the step as written after its file and line, then says what was found.
    EXPECT_NE(r.out.find(f + ":2: expect {target: Rig, field: score, is: 1}: found 0\n"),
              std::string::npos)
        << r.out;
    // A timed-out wait reports its limit as well as the state it last saw.
    EXPECT_NE(
        r.out.find(
            f +
            ":3: until {target: Canvas/Reveal, active: true, within: 0.5}: not reached in 0.5 s; "
            "found inactive\n"),
        std::string::npos)
        << r.out;
    // An object that doesn't exist fails the step when it runs; it is not grounds for refusing the
    // file.
    EXPECT_NE(
        r.out.find(
            f + ":4: expect {target: Nowhere, active: true}: found no object at path 'Nowhere'\n"),
        std::string::npos)
        << r.out;
    // All four steps are counted, so a failure doesn't keep the later ones from running.
    EXPECT_NE(r.out.find("1 passed, 3 failed"), std::string::npos) << r.out;
}

// Every form of condition can fail, and says what it found instead.
TEST(ScenarioRunner, EachConditionSaysWhatItFoundWhenItFails) {
    // Each condition is false in the prepared scene, and `found` is a piece of the report it must
    // give. Walker stands at [3, 0, 4] once placed, so expecting 5 for z fails. Things that are
    // absent, such as an unknown parameter, an object with no audio source or a pref never
    // written, must be named as such and not shown as a zero or false.
    const struct {
        const char* condition;
        const char* found;
    } cases[] = {
        {"{target: Walker, position: [3, 0, 5]}", "found [3, 0, 4]"},
        {"{target: Walker, rotation: [0, 0, 0]}", ", 90 degrees off"},
        {"{target: {component: AudioSource, object: Jukebox}, enabled: false}", "found enabled"},
        {"{target: Jukebox, playing: true}", "found not playing"},
        {"{target: Walker, playing: true}", "found 'Walker' has no audio source"},
        {"{target: Jukebox, clip: whoosh}", "found \"chime\""},
        {"{target: Door, state: Opening}", "found \"Closed\""},
        {"{target: Door, param: Open, is: true}", "found false"},
        {"{target: Door, param: Speed, is: 1}", "found no parameter 'Speed'"},
        {"{target: Sign, color: [1, 1, 1, 1]}", "found [1, 0.78, 0.12, 1]"},
        {"{target: Rig, field: pointedAt, is: Spot}", "found none"},
        {"{target: Rig, field: score, is: 4}", "found 0"},
        {"{pref: Cash, is: 4}", "found never written"},
        {"{log: nothing like this}", "found no such line"},
    };
    ScratchDir dir;
    const std::string file = dir / "s.yaml";
    std::string script = "- place: {target: Walker, at: Spot}\n- frames: 1\n";
    for (const auto& c : cases) script += std::string("- expect: ") + c.condition + "\n";
    writeFile(file, script);
    const ProcessResult r = runGame({"--scenario", file, "--scene", "RunnerTest"});
    EXPECT_EQ(r.code, 1) << r.out;
    const auto lines = r.lines();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string at = file + ":" + std::to_string(i + 3) + ": expect ";
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(at, 0) == 0; });
        // Has to stop the test here, since the next check dereferences the iterator and the end
        // can't be dereferenced.
        ASSERT_NE(line, lines.end()) << cases[i].condition << "\n" << r.out;
        EXPECT_NE(line->find(cases[i].found), std::string::npos) << *line;
    }
    // Zero passed also shows that the place and frames steps don't count as checks: only the 14
    // expectations appear in the totals.
    EXPECT_NE(r.out.find("0 passed, " + std::to_string(std::size(cases)) + " failed"),
              std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace sp::test
