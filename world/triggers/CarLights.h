#pragma once
#include "platform/anim/Animation.h"
#include "platform/core/Registry.h"

namespace sp {

// Keeps a set of lights hidden until anything touches this volume, then shows them and plays
// their clip (a blink, a sweep).
class CarLights : public Component {
public:
    static constexpr std::string_view kTypeName = "CarLights";
    static void describe(TypeBuilder<CarLights>& t);

    // The lights' object, carrying a clip animation.
    Ref<SceneObject> lightToActivate;
    // Its clip animation, found on the first frame.
    Ref<Animation> anim;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
