/*
 * Steps between two choices and runs timed events for the one selected. chIndex holds the choice
 * on show: Next and Previous change it, swap the arrows and hand the camera its new viewpoint.
 * Select shows that choice's object and starts the routines, which then run on their own and do
 * not read chIndex again.
 */
#include "frontend/shops/MiniCarSelection1.h"

#include "frontend/Switches.h"
#include "platform/core/SceneObject.h"

namespace sp {

using namespace ui;

void MiniCarSelection1::describe(TypeBuilder<MiniCarSelection1>& t) {
    t.field("characters", &MiniCarSelection1::characters);
    t.field("Left", &MiniCarSelection1::Left);
    t.field("Right", &MiniCarSelection1::Right);
    t.field("chIndex", &MiniCarSelection1::chIndex);
    t.field("p1", &MiniCarSelection1::p1);
    t.field("p2", &MiniCarSelection1::p2);
    t.field("cameraView", &MiniCarSelection1::cameraView);
    t.field("Views", &MiniCarSelection1::Views);
    t.field("before", &MiniCarSelection1::before);
    t.field("after", &MiniCarSelection1::after);
    t.field("before1", &MiniCarSelection1::before1);
    t.field("after1", &MiniCarSelection1::after1);
    t.field("time", &MiniCarSelection1::time);
    t.op("Next", &MiniCarSelection1::Next);
    t.op("Previous", &MiniCarSelection1::Previous);
    t.op("Select", &MiniCarSelection1::Select);
    t.routine("Wait", &MiniCarSelection1::Wait);
    t.routine("Wait1", &MiniCarSelection1::Wait1);
}

void MiniCarSelection1::onFirstFrame() {
    // Overrides any index set through the registered field, so the pick starts at choice 0.
    chIndex = 0;
    show(Left, false);
}

void MiniCarSelection1::lookAtChoice() {
    cameraMove* camera = cameraView.get();
    // Without a matching viewpoint the camera keeps its current target.
    if (camera && chIndex >= 0 && chIndex < int(Views.size()))
        camera->currentview = Views[std::size_t(chIndex)];
}

void MiniCarSelection1::Next() {
    // Two choices: the arrows only ever step between them.
    if (chIndex >= 1) return;
    ++chIndex;
    lookAtChoice();
    show(Right, false);
    show(Left, true);
}

void MiniCarSelection1::Previous() {
    if (chIndex <= 0) return;
    --chIndex;
    lookAtChoice();
    show(Right, true);
    show(Left, false);
}

// Choice 0 runs both sequences side by side; choice 1 runs Wait1 alone.
void MiniCarSelection1::Select() {
    if (chIndex == 0) {
        show(p1, true);
        startRoutine("Wait");
    } else {
        show(p2, true);
    }
    startRoutine("Wait1");
}

Routine MiniCarSelection1::Wait() {
    co_await wait(kEventDelay);
    before.fire();
    // This is the member field, not the time() function. With its default of 1, before fires at 2
    // seconds and after at 3.
    co_await wait(time);
    after.fire();
}

Routine MiniCarSelection1::Wait1() {
    co_await wait(kEventDelay);
    before1.fire();
    co_await wait(time);
    after1.fire();
}

}  // namespace sp
