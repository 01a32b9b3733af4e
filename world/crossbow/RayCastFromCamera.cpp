/*
 * Aims, loads and fires the crossbow and keeps the two health values of the shark fight. Whenever
 * the ray along the view hits something, the hit point goes into HitLocation, and a later shot
 * hands that point to its new bolt. Presses of the fire button run loadAirBow, which fills the
 * gauge step by step and calls CrossBowFire on the press after it is full. Sharkhealt and
 * Playerhealth each take one hit off their value, copy the value to a slider and trigger the
 * ending once it has run out.
 */
#include "world/crossbow/RayCastFromCamera.h"

#include <charconv>

#include "core/dialogue/DialogueManager.h"
#include "core/gameplay/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/control/ThirdPersonCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/AICharacterControl.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "world/crossbow/ArrowMover.h"
#include "world/crossbow/CrossbowQuarry.h"
#include "world/crossbow/MoveCamera.h"

namespace sp {

namespace {
const char* const kSharkTag = "Shark";
const char* const kSharkKilledLine =
    "Scarlet You Killed the Shark Now The Entrance Of Cave is Clear";

// The shortest text that reads back as the same float: "0.8", "2.9802322e-08".
std::string floatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating null, so the string is built from the range it filled; a
    // failed conversion gives "?".
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Accepts null so that sharkDies can pass each component lookup straight in, whether or not the
// shark carries that component.
void disable(Component* c) {
    if (c) c->setEnabled(false);
}
}  // namespace

// Set in onCreate, so the camera created last holds it.
Ref<RayCastFromCamera> RayCastFromCamera::CameraRay;

void RayCastFromCamera::describe(TypeBuilder<RayCastFromCamera>& t) {
    t.field("Bolt", &RayCastFromCamera::Bolt);
    t.field("BoltSpawn", &RayCastFromCamera::BoltSpawn);
    t.field("HitLocation", &RayCastFromCamera::HitLocation);
    t.field("CameraOriginalPosition", &RayCastFromCamera::CameraOriginalPosition);
    t.field("Cross", &RayCastFromCamera::Cross);
    t.field("LaodCrossBowImage", &RayCastFromCamera::LaodCrossBowImage);
    t.field("FireButton", &RayCastFromCamera::FireButton);
    t.field("SharkHealth", &RayCastFromCamera::SharkHealth);
    t.field("PlayerHealth", &RayCastFromCamera::PlayerHealth);
    t.field("sharkhealth", &RayCastFromCamera::sharkhealth);
    t.field("playerhealth", &RayCastFromCamera::playerhealth);
    t.field("Shark", &RayCastFromCamera::Shark);
    t.field("SharkKillPanel", &RayCastFromCamera::SharkKillPanel);
    t.op("loadAirBow", &RayCastFromCamera::loadAirBow);
    t.op("CrossBowFire", &RayCastFromCamera::CrossBowFire);
    t.op("Sharkhealt", &RayCastFromCamera::Sharkhealt);
    t.op("Playerhealth", &RayCastFromCamera::Playerhealth);
    t.op("wait", &RayCastFromCamera::wait);
    t.op("CameraOridinalPosition", &RayCastFromCamera::CameraOridinalPosition);
}

void RayCastFromCamera::onCreate() { CameraRay = this; }

void RayCastFromCamera::onFirstFrame() {
    if (Button* fire = FireButton.get()) {
        // Listeners already on the button are dropped first, so that one press runs loadAirBow
        // once.
        fire->onClick.removeAllListeners();
        fire->onClick.addListener([this] { loadAirBow(); }, this);
    }
}

void RayCastFromCamera::onFrame() {
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!physics) return;
    RaycastHit hit;
    // A miss leaves both HitLocation and the crosshair as they were, so a shot at empty space
    // still heads for the last point that was hit.
    if (!physics->raycast(transform().position(), transform().forward(), hit, kRayLength)) return;
    HitLocation = hit.point;
    SceneObject* struck = hit.object();
    const float scale = struck && struck->compareTag(kSharkTag) ? kCrossOnShark : kCrossIdle;
    if (Image* cross = Cross.get()) cross->object().transform().setLocalScale(glm::vec3(scale));
}

// From an empty gauge, ten presses raise the fill from 0 through 0.1, 0.2 and so on to 1, and the
// eleventh fires and empties it. The animator sits on the fire button's own object; the tenth
// press switches it on and the eleventh switches it off. Loading and firing work without it.
void RayCastFromCamera::loadAirBow() {
    Image* gauge = LaodCrossBowImage.get();
    if (!gauge) return;
    Animator* loaded = nullptr;
    if (Button* fire = FireButton.get()) loaded = fire->object().getComponent<Animator>();
    if (gauge->fillAmount() < 1) {
        // The gauge clamps, so the tenth step lands on exactly full.
        gauge->setFillAmount(gauge->fillAmount() + kLoadStep);
        if (gauge->fillAmount() == 1 && loaded) loaded->setEnabled(true);
    } else if (gauge->fillAmount() == 1) {
        CrossBowFire();
        if (loaded) loaded->setEnabled(false);
        gauge->setFillAmount(0);
    }
}

// Searches the shark's components for a CrossbowQuarry that names a hunter. The first one that
// does decides the result, which is null if that hunter has no animator.
Animator* RayCastFromCamera::hunterAnimator() const {
    SceneObject* shark = Shark.get();
    if (!shark) return nullptr;
    for (const auto& c : shark->components())
        if (auto* quarry = dynamic_cast<const CrossbowQuarry*>(c.get()))
            if (SceneObject* hunter = quarry->quarryHunter())
                return hunter->getComponentInChildren<Animator>();
    return nullptr;
}

// Does not look at the gauge itself; loadAirBow holds the shot back until the bow is loaded.
// Without a template or a spawn point nothing is launched and no animation plays.
void RayCastFromCamera::CrossBowFire() {
    SceneObject* bolt = Bolt.get();
    SceneObject* spawn = BoltSpawn.get();
    if (!bolt || !spawn) return;
    SceneObject* copy =
        world().instantiate(*bolt, spawn->transform().position(), spawn->transform().rotation());
    // The copy is created with the spawn point's rotation and then turned to the camera's, so it
    // starts at the spawn point but faces along the view.
    copy->transform().setRotation(transform().rotation());
    if (auto* mover = copy->getComponent<ArrowMover>()) mover->MoveArrow(HitLocation);
    if (Animator* a = hunterAnimator()) a->play("Fire");
}

void RayCastFromCamera::Sharkhealt() {
    Slider* bar = SharkHealth.get();
    if (!bar || bar->value() <= 0) return;
    // The fifth hit leaves a hair above 0 on the bar: a bolt still in flight then would hit
    // the dead shark's body and run its death (and the level's completion) a second time.
    if (sharkhealth < kSharkAlive) return;
    sharkhealth -= kHealthStep;
    bar->setValue(sharkhealth);
    logInfo(floatText(sharkhealth));
    // Five hits of 0.2 take the value from 1 to about 0.8, 0.6, 0.4, 0.2 and 0.00000003, because
    // 0.2 has no exact float form. Comparing with 0.1 instead of 0 makes the fifth hit the fatal
    // one.
    if (sharkhealth < kSharkAlive) sharkDies();
}

void RayCastFromCamera::sharkDies() {
    SceneObject* shark = Shark.get();
    if (shark) {
        if (Animator* a = shark->getComponentInChildren<Animator>()) a->play("Death");
        disable(shark->getComponent<CapsuleCollider>());
        for (const auto& c : shark->components())
            if (dynamic_cast<const CrossbowQuarry*>(c.get())) c->setEnabled(false);
        // Once the character, its AI control and its nav agent are off, they no longer steer the
        // shark, and gravity and the box collider take over.
        disable(shark->getComponent<ThirdPersonCharacter>());
        disable(shark->getComponent<AICharacterControl>());
        disable(shark->getComponent<NavMeshAgent>());
        if (auto* body = shark->getComponent<Rigidbody>()) body->setUseGravity(true);
        if (auto* box = shark->getComponent<BoxCollider>()) box->setEnabled(true);
    }
    // These steps stand outside the null check on the shark, so they run even when no shark is
    // linked.
    if (GameManager* gm = GameManager::Instance.get()) gm->ActivityCompleted(kCompleteDelay);
    if (SceneObject* panel = SharkKillPanel.get()) panel->setActive(false);
    if (DialogueManager* dialogue = DialogueManager::Instance.get())
        dialogue->LoadDialogue(kSharkKilledLine);
}

// Hits are dropped once the bar stands at 0 or below. An unlinked bar also means that no damage is
// counted, because the check comes before the subtraction.
void RayCastFromCamera::Playerhealth() {
    Slider* bar = PlayerHealth.get();
    if (!bar || bar->value() <= 0) return;
    playerhealth -= kHealthStep;
    bar->setValue(playerhealth);
    if (playerhealth <= 0)
        if (GameManager* gm = GameManager::Instance.get()) gm->GameOver();
}

// The string is the method's name as registered in describe; the call comes one second later.
void RayCastFromCamera::wait() { invoke("CameraOridinalPosition", 1); }

// Acts on the object that CameraRay points to, which need not be the one this call runs on.
void RayCastFromCamera::CameraOridinalPosition() {
    if (RayCastFromCamera* ray = CameraRay.get())
        if (auto* follow = ray->object().getComponent<MoveCamera>()) follow->setEnabled(false);
}

}  // namespace sp
