#pragma once
#include <glm/glm.hpp>
#include <map>

#include "platform/core/Registry.h"
#include "platform/ui/PointerHandler.h"

namespace sp {

// A part of the screen (the right half) where dragging a finger, or the mouse, orbits the
// camera. Buttons drawn over it take their own presses first.
class TouchLookArea : public Component, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "TouchLookArea";
    static void describe(TypeBuilder<TouchLookArea>&) {}

    void onDisable() override { last_.clear(); }
    void onPointerDown(const PointerEvent& e) override { last_[e.pointerId] = e.screenPosition; }
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override { last_.erase(e.pointerId); }

private:
    std::map<int, glm::vec2> last_;  // where each pointer on the area was last seen
};

}  // namespace sp
