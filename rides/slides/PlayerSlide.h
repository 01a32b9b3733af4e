#pragma once
#include <memory>
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

class AnimatorController;
struct AudioClip;

// The start of a water slide. Standing in it offers the slide button: the first press seats
// the player on the tube (after a short fade), the second lets the tube go down the slide.
class PlayerSlide : public Component {
public:
    static constexpr std::string_view kTypeName = "PlayerSlide";
    static void describe(TypeBuilder<PlayerSlide>& t);

    Ref<Button> SlideButton;
    Ref<SceneObject> splash;
    Ref<SceneObject> player;
    // Its parent is the tube rig (with the rigid body); its first child is the seat.
    Ref<SceneObject> Tube;
    Ref<SceneObject> Coins;
    std::shared_ptr<AnimatorController> slideanimator;
    Ref<SceneObject> primary;
    Ref<SceneObject> Secondary;
    Ref<SceneObject> SlideControls;
    std::string Dialogue;
    std::shared_ptr<AudioClip> audioclip;

    static constexpr float kSeatingSeconds = 0.8f;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void slide();
    void startslide();
    Routine Slide();

private:
    SceneObject* rig() const;
    bool seated_ = false;
};

}  // namespace sp
