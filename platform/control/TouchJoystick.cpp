/*
 * Turns one thumb's press, drag and lift into a stick deflection. A press claims the stick for its
 * pointer and moves the plate under it; later drags are measured from the plate, clamped, rescaled
 * and reported. Lifting that pointer, or disabling the component, goes through release(), which
 * frees the stick for the next press. Each new deflection passes through report(), so the stored
 * value and the one sent to the motion input agree.
 */
#include "platform/control/TouchJoystick.h"

#include "platform/control/MotionInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace sp {

void TouchJoystick::describe(TypeBuilder<TouchJoystick>& t) {
    t.field("plate", &TouchJoystick::plate);
    t.field("knob", &TouchJoystick::knob);
    t.field("radius", &TouchJoystick::radius);
    t.field("deadZone", &TouchJoystick::deadZone);
    t.field("idleAlpha", &TouchJoystick::idleAlpha);
    t.field("heldAlpha", &TouchJoystick::heldAlpha);
}

void TouchJoystick::onCreate() {
    findHome();
    setAlpha(idleAlpha);
}

void TouchJoystick::findHome() {
    // Reads the resting place only once: after a press the plate stands under the thumb, and
    // reading it again would make that spot the home.
    if (homeKnown_) return;
    if (RectTransform* p = plate.get()) {
        home_ = p->anchoredPosition;
        homeKnown_ = true;
    }
}

void TouchJoystick::onDisable() { release(); }

// Undoes the layout in steps: the window point becomes canvas units, the rect's offset and scale
// are taken off, and subtracting local.min moves the origin to the corner. The floor of 1e-6 keeps
// a zero scale from dividing by zero.
glm::vec2 TouchJoystick::areaPoint(const PointerEvent& e) const {
    const Layout l = layoutOf(object(), e.screenSize);
    const glm::vec2 canvasPoint = e.screenPosition / l.scaleFactor;
    const glm::vec2 local =
        (canvasPoint - l.offset) / glm::max(glm::abs(l.scale), glm::vec2(1e-6f));
    return local - l.local.min;
}

void TouchJoystick::onPointerDown(const PointerEvent& e) {
    if (pointer_ >= 0) return;  // a second thumb does not take the stick over
    pointer_ = e.pointerId;
    findHome();
    if (RectTransform* p = plate.get()) p->anchoredPosition = areaPoint(e);
    if (RectTransform* k = knob.get()) k->anchoredPosition = glm::vec2(0);
    setAlpha(heldAlpha);
    report(glm::vec2(0));
}

void TouchJoystick::onDrag(const PointerEvent& e) {
    if (e.pointerId != pointer_ || !(radius > 0)) return;
    const RectTransform* p = plate.get();
    glm::vec2 offset = areaPoint(e) - (p ? p->anchoredPosition : home_);
    const float len = glm::length(offset);
    if (len > radius) offset *= radius / len;
    if (RectTransform* k = knob.get()) k->anchoredPosition = offset;
    glm::vec2 d = offset / radius;
    // With radius 120 and deadZone 0.12, a drag 60 units right gives an amount of 0.5 and reports
    // (0.5 - 0.12) / 0.88, about 0.43; 120 units or more reports 1.
    const float amount = glm::length(d);
    // Rescaled past the dead zone so a slight push still starts a slow walk.
    d = amount <= deadZone ? glm::vec2(0) : d / amount * ((amount - deadZone) / (1 - deadZone));
    report(d);
}

void TouchJoystick::onPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) release();
}

void TouchJoystick::release() {
    pointer_ = -1;
    if (RectTransform* p = plate.get()) p->anchoredPosition = home_;
    if (RectTransform* k = knob.get()) k->anchoredPosition = glm::vec2(0);
    setAlpha(idleAlpha);
    report(glm::vec2(0));
}

void TouchJoystick::report(glm::vec2 d) {
    deflection_ = d;
    if (MotionInput* motion = MotionInput::of(world())) motion->setJoystick(d);
}

void TouchJoystick::setAlpha(float alpha) {
    for (const Ref<RectTransform>& part : {plate, knob})
        if (RectTransform* rt = part.get())
            if (Graphic* g = rt->object().getComponent<Graphic>()) g->color.a = alpha;
}

}  // namespace sp
