#include "rides/slides/SlideEnd.h"

#include "core/cutscenes/TimelineManager.h"
#include "core/gameplay/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"

namespace sp {

void SlideEnd::describe(TypeBuilder<SlideEnd>& t) {
    t.field("player", &SlideEnd::player);
    t.field("Playeranimator", &SlideEnd::Playeranimator);
    t.field("primary", &SlideEnd::primary);
    t.field("Secondary", &SlideEnd::Secondary);
    t.field("SlideControls", &SlideEnd::SlideControls);
    t.field("splash", &SlideEnd::splash);
    t.field("splash1", &SlideEnd::splash1);
    t.field("EndSlide", &SlideEnd::EndSlide);
    t.op("slide", &SlideEnd::slide);
}

namespace {
void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}
}  // namespace

void SlideEnd::onFirstFrame() {
    if (GameManager* gm = GameManager::Instance.get()) player = gm->ActivePlayer;
}

void SlideEnd::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) slide();
}

void SlideEnd::slide() {
    GameManager* gm = GameManager::Instance.get();
    if (gm)
        if (SceneObject* controls = gm->controlsPanel.get())
            if (CanvasGroup* group = controls->getComponent<CanvasGroup>()) {
                group->alpha = 1;
                group->blocksRaycasts = true;
            }
    show(splash1, false);
    show(splash, false);
    show(primary, true);
    show(Secondary, false);
    show(SlideControls, false);
    if (SceneObject* p = player.get()) {
        if (Rigidbody* body = p->getComponent<Rigidbody>()) {
            body->setUseGravity(true);
            body->setKinematic(false);
        }
    }
    if (TimelineManager* timelines = TimelineManager::Instance())
        if (timelines->Fade.size() > 2)
            if (CanvasGroup* fade = timelines->Fade[2].get()) fade->alpha = 1;
    if (SceneObject* p = player.get()) {
        // Off the tube and back under the park's player root, which the controller's animation
        // operations and the hazards drive (the scene root would leave them driving nothing).
        SceneObject* root = gm ? gm->player.get() : nullptr;
        p->setParent(root != p ? root : nullptr);
        p->transform().setRotation(glm::quat(1, 0, 0, 0));
        if (Animator* animator = p->getComponentInChildren<Animator>())
            animator->setController(Playeranimator);
    }
    EndSlide.fire();
    object().setActive(false);
}

}  // namespace sp
