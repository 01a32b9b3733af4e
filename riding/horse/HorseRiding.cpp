/*
 * Sells a horse ride and starts it. Entering the volume wires the panel's two buttons and offers
 * the action button, which leads to CurrentHorse; the pay button leads to InvokeFunction, which
 * checks the cash and starts the invokefunction routine. That routine charges the price part-way
 * through, in SelectHorse, and wires the run and jump controls at its end. The flags starting_ and
 * paid_ tie these steps together: while either is set, neither the offer nor the payment can be
 * made again.
 */
#include "riding/horse/HorseRiding.h"

#include <algorithm>

#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "core/sound/SoundManager.h"
#include "core/triggers/SharedButton.h"
#include "effects/motion/cameraMove.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "riding/horse/ModelsAnimator.h"

namespace sp {

// The routine's name here is the string InvokeFunction passes to startRoutine, so keep the two
// alike when renaming.
void HorseRiding::describe(TypeBuilder<HorseRiding>& t) {
    t.field("TriggerEvents", &HorseRiding::TriggerEvents);
    t.field("MidEvent", &HorseRiding::MidEvent);
    t.field("WaitEvent", &HorseRiding::WaitEvent);
    t.field("actionbtn", &HorseRiding::actionbtn);
    t.field("BackButton", &HorseRiding::BackButton);
    t.field("SelectButton", &HorseRiding::SelectButton);
    t.field("Run", &HorseRiding::Run);
    t.field("Jump", &HorseRiding::Jump);
    t.field("eventwait", &HorseRiding::eventwait);
    t.field("eventmidwait", &HorseRiding::eventmidwait);
    t.field("Cm", &HorseRiding::Cm);
    t.field("CameraView", &HorseRiding::CameraView);
    t.field("HorseAttributes", &HorseRiding::HorseAttributes);
    t.field("horeseattribute", &HorseRiding::horeseattribute);
    t.field("HorseAttributePanel", &HorseRiding::HorseAttributePanel);
    t.field("Controls", &HorseRiding::Controls);
    t.field("Horse", &HorseRiding::Horse);
    t.field("HorseModel", &HorseRiding::HorseModel);
    t.field("Trigger", &HorseRiding::Trigger);
    t.field("ridePrice", &HorseRiding::ridePrice);
    t.field("horsebgSound", &HorseRiding::horsebgSound);
    t.op("CurrentHorse", &HorseRiding::CurrentHorse);
    t.op("CurrentHorseFalse", &HorseRiding::CurrentHorseFalse);
    t.op("InvokeFunction", &HorseRiding::InvokeFunction);
    t.op("NotEnoughCash", &HorseRiding::NotEnoughCash);
    t.op("SelectHorse", &HorseRiding::SelectHorse);
    t.op("RunAddEventListner", &HorseRiding::RunAddEventListner);
    t.op("RunOn", &HorseRiding::RunOn);
    t.op("RunOff", &HorseRiding::RunOff);
    t.op("jump", &HorseRiding::jump);
    t.routine("invokefunction", &HorseRiding::invokefunction);
}

// The manager's button replaces whatever the scene data put in actionbtn; with no manager the
// scene's own value stays.
void HorseRiding::onFirstFrame() {
    if (GameManager* gm = GameManager::Instance.get()) actionbtn = gm->ActionButton;
}

void HorseRiding::onTriggerEnter(Collider& other) {
    if (other.tag() != "Player") return;
    // Once a ride is paid for, the stable has nothing more to offer: the rider getting on the
    // horse inside the volume must not bring the action button back.
    if (rideUnderWay()) return;
    // Listeners are cleared before one is added, so walking in and out does not stack them. Two
    // entries without the clearing would leave two listeners, and one press would run the handler
    // twice.
    if (Button* back = BackButton.get()) {
        back->onClick.removeAllListeners();
        back->onClick.addListener([this] { CurrentHorseFalse(); }, this);
    }
    if (Button* select = SelectButton.get()) {
        select->onClick.removeAllListeners();
        select->onClick.addListener([this] { InvokeFunction(); }, this);
    }
    offerButton(actionbtn.get(), *this, [this] { CurrentHorse(); });
}

// There is no ride check here, unlike on entry: leaving withdraws the action button and unhooks
// both panel buttons whether or not a ride has been bought.
void HorseRiding::onTriggerExit(Collider& other) {
    if (other.tag() != "Player") return;
    withdrawButton(actionbtn.get());
    if (Button* select = SelectButton.get()) select->onClick.removeAllListeners();
    if (Button* back = BackButton.get()) back->onClick.removeAllListeners();
}

// Once paid_ is set both flags are kept, so disabling this component after the payment does not
// put the ride back on sale.
void HorseRiding::onDisable() {
    // A start cut short before the payment leaves the ride to be bought again.
    if (!paid_) starting_ = false;
}

// Fades the group instead of switching its object off, so the controls stay active underneath.
// Alpha and raycasts change together: an invisible group that still blocked raycasts would swallow
// presses meant for the panel. Without a CanvasGroup nothing happens.
void HorseRiding::showControls(bool shown) {
    SceneObject* controls = Controls.get();
    CanvasGroup* group = controls ? controls->getComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
}

void HorseRiding::CurrentHorse() {
    // The shortest of the three limits the loop, so neither list is read past its end. With 3
    // labels and 2 texts, n is 2 and the third label keeps the text it had.
    const std::size_t n =
        std::min({std::size_t(kAttributes), HorseAttributes.size(), horeseattribute.size()});
    for (std::size_t i = 0; i < n; ++i)
        if (TextLabel* label = HorseAttributes[i].get()) label->text = horeseattribute[i];
    if (SceneObject* panel = HorseAttributePanel.get()) panel->setActive(true);
    // The view to glide to is set before the camera's object is switched on, so it is in place by
    // the time the camera is active.
    if (Camera* cam = Cm.get()) {
        if (cameraMove* glide = cam->object().getComponent<cameraMove>())
            glide->currentview = CameraView;
        cam->object().setActive(true);
    }
    showControls(false);
}

// Undoes CurrentHorse, both for the close button and for SelectHorse. It leaves the ride flags
// alone, so closing the panel during a ride start does not cancel that start.
void HorseRiding::CurrentHorseFalse() {
    if (SceneObject* panel = HorseAttributePanel.get()) panel->setActive(false);
    if (Camera* cam = Cm.get()) cam->object().setActive(false);
    showControls(true);
}

void HorseRiding::InvokeFunction() {
    if (rideUnderWay()) return;
    // Cash equal to the price is enough: 500 buys a ride costing 500. Nothing is charged yet; the
    // price is taken in SelectHorse. starting_ is set before the routine begins, so a second press
    // is stopped by the check above from then on.
    if (PlayerPrefsManager::CashPref() >= ridePrice) {
        starting_ = true;
        startRoutine("invokefunction", invokefunction());
    } else {
        NotEnoughCash();
    }
}

void HorseRiding::NotEnoughCash() {
    if (GameManager* gm = GameManager::Instance.get()) gm->VideoRewardPanel();
}

// With eventmidwait 2 and eventwait 3, TriggerEvents fires at 0 seconds, MidEvent and the payment
// come at 2, and WaitEvent and the control wiring at 5, since the second wait starts where the
// first one ended.
Routine HorseRiding::invokefunction() {
    TriggerEvents.fire();
    if (Button* action = actionbtn.get()) action->object().setActive(false);
    co_await wait(eventmidwait);
    MidEvent.fire();
    SelectHorse();
    co_await wait(eventwait);
    WaitEvent.fire();
    RunAddEventListner();
    // SelectHorse has set paid_ by now, so if one of these objects carries this component,
    // onDisable leaves the flags as they are.
    for (const Ref<SceneObject>& o : Trigger)
        if (SceneObject* trigger = o.get()) trigger->setActive(false);
}

void HorseRiding::SelectHorse() {
    CurrentHorseFalse();
    if (SceneObject* horse = HorseModel.get()) horse->setActive(true);
    paid_ = true;
    // The balance is read afresh, not remembered from the check in InvokeFunction, so cash gained
    // or spent during the wait is not overwritten. ShowCash comes after the write, when the new
    // balance is already stored.
    PlayerPrefsManager::CashPref(PlayerPrefsManager::CashPref() - ridePrice);
    if (GameManager* gm = GameManager::Instance.get()) gm->ShowCash();
    if (SoundManager* music = SoundManager::instance.get()) music->PlaySound(horsebgSound);
}

// Running lasts as long as a press, and onClick gives one call per click, so the run control needs
// separate down and up events. A PointerEvents component is added if the button has none.
void HorseRiding::RunAddEventListner() {
    if (Button* run = Run.get()) {
        SceneObject& o = run->object();
        PointerEvents* entries = o.getComponent<PointerEvents>();
        if (!entries) entries = o.addComponent<PointerEvents>();
        entries->pointerDown.addListener([this] { RunOn(); }, this);
        entries->pointerUp.addListener([this] { RunOff(); }, this);
    }
    if (Button* j = Jump.get()) {
        j->onClick.removeAllListeners();
        j->onClick.addListener([this] { jump(); }, this);
    }
}

// Null when no horse is set or it carries no ModelsAnimator; RunOn and RunOff then skip the
// animation but still switch the jump button.
ModelsAnimator* HorseRiding::horseAnimator() const {
    SceneObject* horse = Horse.get();
    return horse ? horse->getComponent<ModelsAnimator>() : nullptr;
}

// The animator bool stays set until RunOff clears it, so the run lasts from pointer down to
// pointer up.
void HorseRiding::RunOn() {
    if (ModelsAnimator* m = horseAnimator()) m->Animationtrue("Run");
    if (Button* j = Jump.get()) j->interactable = true;
}

void HorseRiding::RunOff() {
    if (ModelsAnimator* m = horseAnimator()) m->Animationfalse("Run");
    if (Button* j = Jump.get()) j->interactable = false;
}

// Plays the state directly by name instead of setting a parameter, so the horse's controller must
// hold a state called exactly "Gallop Jump". The horse's own animator is preferred to one on a
// child.
void HorseRiding::jump() {
    SceneObject* horse = Horse.get();
    if (!horse) return;
    Animator* a = horse->getComponent<Animator>();
    if (!a) a = horse->getComponentInChildren<Animator>(true);
    if (a) a->play("Gallop Jump");
}

}  // namespace sp
