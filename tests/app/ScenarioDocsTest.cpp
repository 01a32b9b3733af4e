// docs/scenarios.md stays true: every step kind and condition has its entry, and every
// example in it passes the runner's checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AllTypes.h"
#include "app/GameSession.h"
#include "app/scenario/ScenarioConditions.h"
#include "app/scenario/ScenarioRig.h"
#include "app/scenario/ScenarioSteps.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/core/Log.h"
#include "tests/app/AppTestSupport.h"

namespace sp::test {
namespace {

// Returns an empty string if the file can't be opened, so a caller has to check for that before it
// searches the text.
std::string docs() {
    std::ifstream in(std::string(SP_SOURCE_DIR) + "/docs/scenarios.md");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ScenarioDocs, NameEveryStepKindAndCondition) {
    const std::string text = docs();
    ASSERT_FALSE(text.empty());
    for (const StepKind& k : stepKinds()) {
        // A step may have a heading of its own or share one. The leading newline ties the first
        // pattern to the start of a line, and the second finds a name that closes a shared
        // heading, as in "### `a` and `b`".
        const std::string heading = "\n### `" + std::string(k.name) + "`";
        const std::string shared = " and `" + std::string(k.name) + "`\n";
        EXPECT_TRUE(text.find(heading) != std::string::npos ||
                    text.find(shared) != std::string::npos)
            << "no heading for step " << k.name;
        EXPECT_NE(text.find("`" + std::string(k.form) + "`"), std::string::npos)
            << "no form " << k.form;
    }
    // A condition's key may open its table row, right after "| `{", or stand later in the form,
    // after a comma; either counts as documented.
    for (const std::string& key : conditionKeys())
        EXPECT_TRUE(text.find("| `{" + key + ": ") != std::string::npos ||
                    text.find(", " + key + ": ") != std::string::npos)
            << "no row for condition " << key;
}

TEST(ScenarioDocs, EveryExamplePassesTheChecks) {
    registerAllTypes();
    registry().typeOf<ScenarioRig>();
    log().setEcho(false);
    std::string error;
    SessionConfig config;
    config.scenesDir = sourceScenesDir();
    auto session = GameSession::open(config, error);
    ASSERT_TRUE(session) << error;

    const std::string text = docs();
    int examples = 0;
    for (std::size_t at = text.find("```yaml\n"); at != std::string::npos;
         at = text.find("```yaml\n", at)) {
        // Skips the 8 characters of the opening fence, newline included. The next search starts
        // from here, inside the block, so it can't find the same fence again.
        at += 8;
        const std::string block = text.substr(at, text.find("```", at) - at);
        ++examples;
        try {
            // A new check for each block, so nothing counted or remembered from one example bears
            // on the next.
            StepCheck check{session->scenes()};
            readSteps(YAML::Load(block), check);
        } catch (const BadScenario& e) {
            // The line is relative to the block, the only text the parser was given, so the block
            // is printed along with it.
            ADD_FAILURE() << "line " << e.line << " of\n" << block << e.what;
        }
    }
    // Also fails when the loop finds no examples at all, which would otherwise pass unnoticed.
    EXPECT_GE(examples, int(stepKinds().size()));
}

}  // namespace
}  // namespace sp::test
