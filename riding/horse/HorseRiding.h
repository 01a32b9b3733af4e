#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace sp {

class ModelsAnimator;

// The stable: standing in its volume offers the action button, which opens the horse's
// panel with a close camera on it; paying the ride price (when the cash covers it, else the
// reward panel) runs the ride start — three event lists a few seconds apart, the rideable
// horse switched on, the ride's music — and then wires the run and jump controls.
class HorseRiding : public Component {
public:
    static constexpr std::string_view kTypeName = "HorseRiding";
    static void describe(TypeBuilder<HorseRiding>& t);

    // The ride start: first, after `eventmidwait` (just before the horse is switched on), and
    // after a further `eventwait` (just before the controls are wired).
    EventList TriggerEvents;
    EventList MidEvent;
    EventList WaitEvent;
    // The shared action button; taken from the park's controller on the first frame.
    Ref<Button> actionbtn;
    // The panel's close and pay buttons.
    Ref<Button> BackButton;
    Ref<Button> SelectButton;
    // The ride's run control (held) and jump control (only while running).
    Ref<Button> Run;
    Ref<Button> Jump;
    float eventwait = 0;
    float eventmidwait = 0;
    // The close view of the horse while the panel is open; it glides to CameraView.
    Ref<Camera> Cm;
    Ref<SceneObject> CameraView;
    // The panel's attribute labels and their texts.
    std::vector<Ref<TextLabel>> HorseAttributes;
    std::vector<std::string> horeseattribute;
    Ref<SceneObject> HorseAttributePanel;
    // The gameplay controls, faded away while the panel is open.
    Ref<SceneObject> Controls;
    // The horse whose animator runs and jumps, and the rideable horse switched on when paid.
    Ref<SceneObject> Horse;
    Ref<SceneObject> HorseModel;
    // Switched off once the ride's controls are wired.
    std::vector<Ref<SceneObject>> Trigger;
    int ridePrice = 0;
    std::shared_ptr<AudioClip> horsebgSound;

    // How many attribute labels the panel fills.
    static constexpr int kAttributes = 3;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

    void CurrentHorse();
    void CurrentHorseFalse();
    void InvokeFunction();
    void NotEnoughCash();
    Routine invokefunction();
    void SelectHorse();
    void RunAddEventListner();
    void RunOn();
    void RunOff();
    void jump();

    // A ride has been paid for, or its start is under way.
    bool rideUnderWay() const { return starting_ || paid_; }

private:
    ModelsAnimator* horseAnimator() const;
    void showControls(bool shown);
    // Set from a price check that passed until the scene ends: while the ride start runs the
    // pay button is still on screen, and another press must neither start it again nor charge
    // the price twice.
    bool starting_ = false;
    bool paid_ = false;
};

}  // namespace sp
