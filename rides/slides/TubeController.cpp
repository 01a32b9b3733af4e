#include "rides/slides/TubeController.h"

#include <algorithm>
#include <string>

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/PointerEvents.h"

namespace sp {

void TubeController::describe(TypeBuilder<TubeController>& t) {
    t.field("_trans", &TubeController::_trans);
    t.field("speed", &TubeController::speed);
    t.field("left", &TubeController::left);
    t.field("right", &TubeController::right);
    t.field("_target", &TubeController::_target);
    t.field("cur_index", &TubeController::cur_index);
    t.field("LeftButton", &TubeController::LeftButton);
    t.field("RightButton", &TubeController::RightButton);
    t.op("On_Left_Button_Down", &TubeController::On_Left_Button_Down);
    t.op("On_Right_Button_Down", &TubeController::On_Right_Button_Down);
    t.op("On_Release_Button", &TubeController::On_Release_Button);
    t.op("Trigger_Func", &TubeController::Trigger_Func);
    t.op("Reset", &TubeController::Reset);
    t.check(&TubeController::fieldProblem);
}

// A right press from the middle goes to lane 4, so fewer than five lanes would read past
// the list.
std::optional<FieldProblem> TubeController::fieldProblem(const TubeController& c) {
    if (!c._trans.empty() && c._trans.size() < 5)
        return FieldProblem{"_trans", "needs at least five lanes (the middle one is lane 3), has " +
                                          std::to_string(c._trans.size())};
    return std::nullopt;
}

SceneObject* TubeController::lane(int index) const {
    if (index < 0 || index > lastLane()) return nullptr;
    return _trans[static_cast<std::size_t>(index)].get();
}

void TubeController::onFirstFrame() {
    _target = lane(kCentre);
    left = right = false;
}

void TubeController::listen(Button* button, bool isLeft) {
    if (!button) return;
    SceneObject& o = button->object();
    PointerEvents* events = o.getComponent<PointerEvents>();
    if (!events) events = o.addComponent<PointerEvents>();
    events->pointerDown.addListener(
        [this, isLeft] { isLeft ? On_Left_Button_Down() : On_Right_Button_Down(); }, this);
    events->pointerUp.addListener([this] { On_Release_Button(); }, this);
}

void TubeController::onEnable() {
    // Each enabling adds its own pair of listeners; those of a previous enabling are dropped
    // with it, so one press never steps twice.
    for (Button* b : {LeftButton.get(), RightButton.get()})
        if (b)
            if (PointerEvents* events = b->object().getComponent<PointerEvents>()) {
                events->pointerDown.removeAllListeners();
                events->pointerUp.removeAllListeners();
            }
    listen(LeftButton.get(), true);
    listen(RightButton.get(), false);
}

void TubeController::On_Left_Button_Down() {
    left = true;
    if (cur_index >= kCentre) --cur_index;
    aim();
}

void TubeController::On_Right_Button_Down() {
    right = true;
    if (cur_index <= kCentre) ++cur_index;
    aim();
}

void TubeController::On_Release_Button() {
    left = right = false;
    Trigger_Func();
}

void TubeController::Trigger_Func() {
    if (cur_index > kCentre) {
        if (right && !left)
            cur_index = std::min(cur_index + 1, lastLane());
        else
            --cur_index;
    } else if (cur_index < kCentre) {
        if (left && !right)
            cur_index = std::max(cur_index - 1, 0);
        else
            ++cur_index;
    }
    aim();
}

void TubeController::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("SlideMove")) Trigger_Func();
}

void TubeController::Reset() {
    if (SceneObject* middle = lane(kCentre))
        transform().setPositionAndRotation(middle->transform().position(),
                                           middle->transform().rotation());
}

void TubeController::onPhysicsStep() {
    SceneObject* aimAt = _target.get();
    if (!aimAt) return;
    const Transform* goal = &aimAt->transform();
    const float step = speed * time().fixedDeltaTime;
    Transform& self = transform();
    const glm::vec3 from = self.position(), to = goal->position();
    const glm::vec3 gap = to - from;
    const float d = glm::length(gap);
    const glm::vec3 at = d <= step || d <= 0 ? to : from + gap * (step / d);
    self.setPositionAndRotation(
        at, glm::slerp(self.rotation(), goal->rotation(), std::min(step, 1.0f)));
}

}  // namespace sp
