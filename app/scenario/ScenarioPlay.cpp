#include "app/scenario/ScenarioPlay.h"

#include <cstdio>

#include "app/GameSession.h"

namespace sp {

World& ScenarioPlay::world() { return session_.world(); }

void ScenarioPlay::frame() {
    if (hooks_.beforeFrame) hooks_.beforeFrame(world());
    session_.step(dt);
    if (hooks_.afterFrame) hooks_.afterFrame(world());
}

void ScenarioPlay::fail(const std::string& why) {
    ++failed;
    std::printf("%s:%d: %s: %s\n", file_.c_str(), line_, step_.c_str(), why.c_str());
}

void ScenarioPlay::report(const std::string& what) {
    std::printf("%s:%d: %s\n", file_.c_str(), line_, what.c_str());
}

}  // namespace sp
