#pragma once
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace sp {

class Rigidbody;

// The dive slider: while the player holds it, the underwater player's body may move up and
// down; a fifth of a second after letting go the slider springs back to 0 and the body gets
// back the constraints it had when the scene started.
class DragDrop : public Component, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "DragDrop";
    static void describe(TypeBuilder<DragDrop>& t);

    // The player moved under water; carries a rigid body.
    Ref<SceneObject> UnderWaterPlayer;
    // Its body's constraints at creation.
    int originalConstrains = 0;
    Ref<Canvas> canvas;
    Ref<RectTransform> rectTransform;

    // Seconds after the release before the slider springs back.
    static constexpr float kSpringBack = 0.2f;

    void onCreate() override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

    // The drag notifications the slider's element also receives; they change nothing here.
    void RealPosition() {}
    Routine wait();

private:
    Rigidbody* body() const;
};

}  // namespace sp
