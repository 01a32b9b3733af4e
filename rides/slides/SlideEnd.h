#pragma once
#include <memory>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

class AnimatorController;

// The end of a water slide: the rider is handed back to walking and the ride's end list runs
// (the scene completes the activity there).
class SlideEnd : public Component {
public:
    static constexpr std::string_view kTypeName = "SlideEnd";
    static void describe(TypeBuilder<SlideEnd>& t);

    Ref<SceneObject> player;
    std::shared_ptr<AnimatorController> Playeranimator;
    Ref<SceneObject> primary;
    Ref<SceneObject> Secondary;
    Ref<SceneObject> SlideControls;
    Ref<SceneObject> splash;
    Ref<SceneObject> splash1;
    EventList EndSlide;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

    void slide();
};

}  // namespace sp
