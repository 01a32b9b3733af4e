/*
 * Plays out the player's death on touching a hurdle. The trigger starts a routine that plays the
 * sound, points the death camera at this object, shows the damage overlay and puts a ragdoll in
 * the player's place. After a pause of kGameOverSeconds it ends the game.
 */
#include "world/hazards/hurdlesDamage.h"

#include "core/gameplay/GameManager.h"
#include "effects/motion/cameraMove.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

void hurdlesDamage::describe(TypeBuilder<hurdlesDamage>& t) {
    t.field("ragDollActive", &hurdlesDamage::ragDollActive);
    t.field("hurdlesSound", &hurdlesDamage::hurdlesSound);
    t.field("damageImages", &hurdlesDamage::damageImages);
    t.field("deadCamera", &hurdlesDamage::deadCamera);
    t.field("Player", &hurdlesDamage::Player);
    t.routine("playerDeadHurdles", &hurdlesDamage::playerDeadHurdles);
}

void hurdlesDamage::onFirstFrame() { hurdlesSound = object().getComponent<AudioSource>(); }

void hurdlesDamage::onTriggerEnter(Collider& other) {
    // Started by name alone, which is the one given to the routine in describe.
    if (other.object().compareTag("Player")) startRoutine("playerDeadHurdles");
}

Routine hurdlesDamage::playerDeadHurdles() {
    if (AudioSource* sound = hurdlesSound.get()) sound->play();
    if (SceneObject* camera = deadCamera.get())
        if (cameraMove* glide = camera->getComponent<cameraMove>()) glide->currentview = &object();
    if (Image* overlay = damageImages.get()) overlay->object().setActive(true);
    GameManager* gm = GameManager::Instance.get();
    if (gm) {
        if (SceneObject* ragdoll = gm->playerRagdoll.get()) {
            ragdoll->setActive(true);
            SceneObject* player = Player.get();
            // ragDollActive lets the ragdoll be placed once; it is cleared below, so a later run
            // does not move the body back to the player.
            if (ragDollActive && player) {
                ragdoll->transform().setPositionAndRotation(player->transform().position(),
                                                            player->transform().rotation());
                // Going on the way the player was going, so it tumbles on rather than
                // dropping dead where the player vanished (a rider moves with what carries it).
                Rigidbody* carrier = player->getComponentInParent<Rigidbody>();
                if (Rigidbody* body = ragdoll->getComponent<Rigidbody>(); body && carrier)
                    body->setVelocity(carrier->velocity());
                ragDollActive = false;
            }
        }
        // Hidden only after the ragdoll has taken over the pose and speed.
        if (SceneObject* player = gm->player.get()) player->setActive(false);
    }
    co_await wait(kGameOverSeconds);
    // The manager is fetched afresh, as the pointer from before the wait may be stale.
    if (GameManager* after = GameManager::Instance.get()) after->GameOver();
}

}  // namespace sp
