#pragma once
#include <glm/glm.hpp>

namespace sp {

class SceneObject;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;               // 0: the mouse or first finger
    glm::vec2 screenPosition{0.0f};  // window pixels, origin bottom-left
    glm::vec2 screenSize{1920.0f, 1080.0f};
};

// Implemented by components that react to the pointer on their own object (buttons,
// sliders, pointer-event entries, drag handles). The pointer goes to the top-most widget
// under it, then up its parents to the first object that has a handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    // Goes to the object the pointer went down on, wherever the pointer is now.
    virtual void onPointerUp(const PointerEvent&) {}
    // Released over the same object it went down on.
    virtual void onPointerClick(const PointerEvent&) {}
    // Moved while held down on this object.
    virtual void onDrag(const PointerEvent&) {}
};

// Delivery to one object, for the router and for scripted sessions. Down, drag and click
// reach an object only while it is active in the hierarchy and no canvas group above lets
// the pointer through; up reaches it while it is active, so a hold always gets its release.
// Each returns whether any handler on the object received it.
bool sendPointerDown(SceneObject& target, const PointerEvent& event = {});
bool sendPointerUp(SceneObject& target, const PointerEvent& event = {});
bool sendPointerClick(SceneObject& target, const PointerEvent& event = {});
bool sendDrag(SceneObject& target, const PointerEvent& event = {});
// Whether an enabled component of `object` handles the pointer.
bool hasPointerHandler(const SceneObject& object);

}  // namespace sp
