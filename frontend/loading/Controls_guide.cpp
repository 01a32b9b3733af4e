/*
 * Switches the controls panel on and off through two ops, doing nothing when no panel is set. No
 * timer runs here: `time` is registered but not read.
 */
#include "frontend/loading/Controls_guide.h"

#include "platform/core/SceneObject.h"

namespace sp {

void Controls_guide::describe(TypeBuilder<Controls_guide>& t) {
    t.field("panel", &Controls_guide::panel);
    t.field("time", &Controls_guide::time);
    t.op("panelshowl", &Controls_guide::panelshowl);
    t.op("panelhide", &Controls_guide::panelhide);
}

void Controls_guide::panelshowl() {
    if (SceneObject* p = panel.get()) p->setActive(true);
}

void Controls_guide::panelhide() {
    if (SceneObject* p = panel.get()) p->setActive(false);
}

}  // namespace sp
