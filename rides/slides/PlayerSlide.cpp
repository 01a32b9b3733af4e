#include "rides/slides/PlayerSlide.h"

#include "core/cutscenes/TimelineManager.h"
#include "core/dialogue/DialogueManager.h"
#include "core/gameplay/GameManager.h"
#include "core/sound/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"

namespace sp {

void PlayerSlide::describe(TypeBuilder<PlayerSlide>& t) {
    t.field("SlideButton", &PlayerSlide::SlideButton);
    t.field("splash", &PlayerSlide::splash);
    t.field("player", &PlayerSlide::player);
    t.field("Tube", &PlayerSlide::Tube);
    t.field("Coins", &PlayerSlide::Coins);
    t.field("slideanimator", &PlayerSlide::slideanimator);
    t.field("primary", &PlayerSlide::primary);
    t.field("Secondary", &PlayerSlide::Secondary);
    t.field("SlideControls", &PlayerSlide::SlideControls);
    t.field("Dialogue", &PlayerSlide::Dialogue);
    t.field("audioclip", &PlayerSlide::audioclip);
    t.op("slide", &PlayerSlide::slide);
    t.op("startslide", &PlayerSlide::startslide);
    t.routine("Slide", &PlayerSlide::Slide);
}

namespace {
void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}
}  // namespace

SceneObject* PlayerSlide::rig() const {
    SceneObject* tube = Tube.get();
    return tube ? tube->parent() : nullptr;
}

void PlayerSlide::onFirstFrame() {
    if (GameManager* gm = GameManager::Instance.get()) player = gm->ActivePlayer;
}

void PlayerSlide::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (Button* b = SlideButton.get()) {
        b->object().setActive(true);
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { slide(); }, this);
    }
}

void PlayerSlide::onTriggerExit(Collider& other) {
    // Seated, the player leaves the zone on the tube (and the zone switches itself off), but
    // the button stays for the second press.
    if (!other.object().compareTag("Player") || seated_) return;
    if (Button* b = SlideButton.get()) {
        b->object().setActive(false);
        b->onClick.removeAllListeners();
    }
}

void PlayerSlide::slide() { startRoutine("Slide"); }

Routine PlayerSlide::Slide() {
    seated_ = true;
    if (Button* b = SlideButton.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { startslide(); }, this);
        b->interactable = false;
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->FadeIn();
    co_await wait(kSeatingSeconds);

    if (DialogueManager* dialogue = DialogueManager::Instance.get())
        dialogue->LoadDialogue(Dialogue);
    if (Button* b = SlideButton.get()) b->interactable = true;
    if (GameManager* gm = GameManager::Instance.get())
        if (SceneObject* controls = gm->controlsPanel.get())
            if (CanvasGroup* group = controls->getComponent<CanvasGroup>()) {
                group->alpha = 0;
                group->blocksRaycasts = false;
            }
    if (TimelineManager* timelines = TimelineManager::Instance())
        if (timelines->Fade.size() > 2)
            if (CanvasGroup* fade = timelines->Fade[2].get()) fade->alpha = 0;
    if (SceneObject* r = rig()) r->setActive(true);
    show(primary, false);
    show(Secondary, true);
    SceneObject* p = player.get();
    SceneObject* tube = Tube.get();
    if (p && tube) {
        p->setParent(tube);
        if (tube->childCount() > 0) {
            const Transform& seat = tube->child(0)->transform();
            p->transform().setPositionAndRotation(seat.position(), seat.rotation());
        }
        if (Rigidbody* body = p->getComponent<Rigidbody>()) {
            body->setUseGravity(false);
            body->setKinematic(true);
        }
        if (Animator* animator = p->getComponentInChildren<Animator>())
            animator->setController(slideanimator);
    }
    if (audioclip)
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(audioclip);
    object().setActive(false);
}

void PlayerSlide::startslide() {
    if (SceneObject* r = rig())
        if (Rigidbody* body = r->getComponent<Rigidbody>()) body->setKinematic(false);
    show(splash, true);
    show(SlideControls, true);
    show(Coins, true);
    if (Button* b = SlideButton.get()) b->object().setActive(false);
}

}  // namespace sp
