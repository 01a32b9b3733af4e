#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"
#include "platform/ui/PointerHandler.h"

namespace sp {

// The on-screen run switch: a tap turns running on, another turns it off, so one thumb is
// free for the joystick and the other for the camera. Its image shows which it is.
class RunButton : public Component, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "RunButton";
    static void describe(TypeBuilder<RunButton>& t);

    // The image colour while running and while walking.
    glm::vec4 onColor{1.0f, 0.55f, 0.1f, 1.0f};
    glm::vec4 offColor{0.35f, 0.35f, 0.4f, 0.75f};

    bool on() const;
    void Toggle();
    void SetRun(bool run);

    void onEnable() override { show(); }
    void onPointerClick(const PointerEvent&) override { Toggle(); }

private:
    void show();
};

}  // namespace sp
