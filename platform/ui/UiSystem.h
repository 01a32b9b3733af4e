#pragma once
#include <glm/glm.hpp>
#include <map>

#include "platform/core/Lifetime.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/PointerHandler.h"

namespace sp {

class World;
class SceneObject;

// Knows the window size the canvases scale to and routes the pointer to the widgets: the
// window (or a scripted session) reports each pointer event here.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    // Window pixels; canvases scale from their reference resolution to this.
    void setScreenSize(glm::vec2 size) { screen_ = size; }
    glm::vec2 screenSize() const { return screen_; }

    // The player's text size: labels are drawn this many times larger (1 = as the scenes give
    // them), each only as far as its rect holds it.
    float textScale = 1.0f;

    // The top-most widget under a window point (pixels, origin bottom-left): the last one
    // drawn whose graphic takes the pointer, on the canvas drawn last (highest sorting
    // order, then scene order). Subtrees a canvas group lets the pointer through are
    // skipped. Nothing: the point is over no widget (the game world may take it).
    SceneObject* hitTest(glm::vec2 screenPoint) const;

    // One pointer event. Down goes to the first object from the hit up its parents that
    // handles the pointer; move and up go to the object the pointer went down on; up over
    // that same object is also a click. Returns the object that received it, if any.
    SceneObject* pointer(glm::vec2 screenPoint, PointerPhase phase, int pointerId = 0);
    // The object a pointer is held down on, if any.
    SceneObject* pressed(int pointerId = 0) const;

private:
    SceneObject* handlerFor(SceneObject* hit) const;
    World& world_;
    glm::vec2 screen_{1920.0f, 1080.0f};
    std::map<int, Ref<SceneObject>> pressed_;
};

}  // namespace sp
