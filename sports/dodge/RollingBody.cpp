/*
 * Drives a rigid body by adding a force on each frame. Buttons and mode operations only set flags;
 * `onFrame` has `push` turn the flags into one vector and hands it to the body. The mode flags
 * exclude one another when set through the operations, while the button flags are independent and
 * outlast a mode change.
 */
#include "sports/dodge/RollingBody.h"

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"

namespace sp {

void RollingBody::describe(TypeBuilder<RollingBody>& t) {
    t.field("box", &RollingBody::box);
    t.field("rb", &RollingBody::rb);
    t.field("speed_force", &RollingBody::speed_force).within(-1e6, 1e6);
    t.field("left_Move", &RollingBody::left_Move).within(-1e6, 1e6);
    t.field("right_move", &RollingBody::right_move).within(-1e6, 1e6);
    t.field("forword", &RollingBody::forword);
    t.field("lef", &RollingBody::lef);
    t.field("ri", &RollingBody::ri);
    t.field("back", &RollingBody::back);
    t.field("before", &RollingBody::before);
    t.field("after", &RollingBody::after);
    t.field("Lb", &RollingBody::Lb);
    t.field("Rb", &RollingBody::Rb);
    t.field("Lbf", &RollingBody::Lbf);
    t.field("Rbf", &RollingBody::Rbf);
    t.op("Left", &RollingBody::Left);
    t.op("Leftf", &RollingBody::Leftf);
    t.op("right", &RollingBody::right);
    t.op("rightf", &RollingBody::rightf);
    t.op("Left_FORWORD", &RollingBody::Left_FORWORD);
    t.op("Left_FORWORDf", &RollingBody::Left_FORWORDf);
    t.op("rightFORWORD", &RollingBody::rightFORWORD);
    t.op("rightFORWORDf", &RollingBody::rightFORWORDf);
    t.op("left_forword", &RollingBody::left_forword);
    t.op("right_forword", &RollingBody::right_forword);
    t.op("backword", &RollingBody::backword);
    t.op("jump", &RollingBody::jump);
    t.routine("wait", &RollingBody::wait);
}

void RollingBody::onFirstFrame() {
    // A set `box` decides the body and replaces whatever `rb` held; without one, `rb` stays as it
    // was.
    if (SceneObject* b = box.get()) rb = b->getComponent<Rigidbody>();
}

// Sums the flags that are set. Mode forces are `speed_force` times `dt`, button forces are added
// whole: with `speed_force` 50, `dt` 0.02, `left_Move` 3, and `forword` and `Lb` set, the result
// is (1, 0, 3).
glm::vec3 RollingBody::push(float dt) const {
    const float s = speed_force * dt;
    glm::vec3 f{0};
    if (forword) f += glm::vec3(s, 0, 0);
    if (ri) f += glm::vec3(0, 0, s);
    // The left mode mirrors the right one: it rolls toward -Z.
    if (lef) f += glm::vec3(0, 0, -s);
    if (back) f += glm::vec3(-s, 0, 0);
    if (Lb) f += glm::vec3(0, 0, left_Move);
    if (Rb) f += glm::vec3(0, 0, right_move);
    if (Rbf) f += glm::vec3(left_Move, 0, 0);
    if (Lbf) f += glm::vec3(right_move, 0, 0);
    return f;
}

void RollingBody::onFrame() {
    Rigidbody* body = rb.get();
    if (!body) return;
    const glm::vec3 f = push(time().fixedDeltaTime);
    if (f != glm::vec3(0)) body->addForce(f);
}

void RollingBody::left_forword() {
    lef = true;
    forword = ri = back = false;
}

void RollingBody::right_forword() {
    ri = true;
    forword = lef = back = false;
}

void RollingBody::backword() {
    back = true;
    forword = lef = ri = false;
}

// `wait` is virtual, so a derived class can change what a jump does without replacing this
// operation.
void RollingBody::jump() { startRoutine("wait", wait()); }

Routine RollingBody::wait() {
    before.fire();
    co_await sp::wait(1);
    after.fire();
}

}  // namespace sp
