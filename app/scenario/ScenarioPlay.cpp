/*
 * Advances the session by `dt` per frame and prints messages under the file and line of the step
 * last begun; only `fail` changes a count.
 */
#include "app/scenario/ScenarioPlay.h"

#include <cstdio>

#include "app/GameSession.h"

namespace sp {

World& ScenarioPlay::world() { return session_.world(); }

void ScenarioPlay::frame() { session_.step(dt); }

void ScenarioPlay::fail(const std::string& why) {
    ++failed;
    std::printf("%s:%d: %s: %s\n", file_.c_str(), line_, step_.c_str(), why.c_str());
}

void ScenarioPlay::report(const std::string& what) {
    std::printf("%s:%d: %s\n", file_.c_str(), line_, what.c_str());
}

}  // namespace sp
