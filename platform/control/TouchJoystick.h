#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"
#include "platform/ui/PointerHandler.h"

namespace sp {

class RectTransform;

// The on-screen joystick. Its object is the area a thumb may press (bottom-left of the
// screen); the plate jumps to wherever the thumb goes down, the knob follows the drag up to
// `radius` away, and letting go puts both back home and stops the player. The deflection goes
// to the motion input, like the keys and the gamepad's stick.
class TouchJoystick : public Component, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "TouchJoystick";
    static void describe(TypeBuilder<TouchJoystick>& t);

    // The plate, a child of this object anchored at its bottom-left corner.
    Ref<RectTransform> plate;
    // The knob, a child of the plate anchored at its centre.
    Ref<RectTransform> knob;
    // Canvas units the knob travels from the centre at full deflection.
    float radius = 120;
    // Deflection (0..1) below which the stick reads as centred.
    float deadZone = 0.12f;
    // Opacity of the plate and knob at rest and while held.
    float idleAlpha = 0.45f;
    float heldAlpha = 0.9f;

    // The deflection it reports: x right, y up, length 0..1.
    glm::vec2 deflection() const { return deflection_; }
    bool held() const { return pointer_ >= 0; }

    void onCreate() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    // A window point in this object's rect, from its bottom-left corner, in canvas units.
    glm::vec2 areaPoint(const PointerEvent& e) const;
    // Where the plate rests: where the scene put it.
    void findHome();
    void release();
    void setAlpha(float alpha);
    void report(glm::vec2 deflection);

    glm::vec2 home_{0};
    bool homeKnown_ = false;
    glm::vec2 deflection_{0};
    int pointer_ = -1;  // the pointer steering it, or -1
};

}  // namespace sp
