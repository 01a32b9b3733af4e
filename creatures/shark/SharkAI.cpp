/*
 * Measures the distance to the character every frame and bites while it is under six metres:
 * onFrame sets the animator's flag, shows the blood and makes the character flinch. Idle closes
 * the bite by turning the shark back to its first route point, charging the character's health and
 * raising Attack. That field therefore marks a bite already done, and onFrame lowers it once the
 * character is out of range.
 */
#include "creatures/shark/SharkAI.h"

#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/nav/AICharacterControl.h"
#include "platform/nav/NavMeshAgent.h"
#include "world/crossbow/RayCastFromCamera.h"

namespace sp {

void SharkAI::describe(TypeBuilder<SharkAI>& t) {
    t.field("Target", &SharkAI::Target);
    t.field("Player", &SharkAI::Player);
    t.field("nextAttackTimer", &SharkAI::nextAttackTimer).within(0, kMaxSeconds);
    t.field("SharkDistance", &SharkAI::SharkDistance);
    t.field("Attack", &SharkAI::Attack);
    t.field("BloodImage", &SharkAI::BloodImage);
    t.op<int>("ChangeSharktarget", &SharkAI::ChangeSharktarget);
    t.op("Idle", &SharkAI::Idle);
    t.routine("Timer", &SharkAI::Timer);
}

AICharacterControl* SharkAI::control() const { return object().getComponent<AICharacterControl>(); }
NavMeshAgent* SharkAI::agent() const { return object().getComponent<NavMeshAgent>(); }
Animator* SharkAI::animator() const { return object().getComponentInChildren<Animator>(); }

// With no character the last distance is returned unchanged, so the range tests in onFrame keep
// their answer.
float SharkAI::measure() const {
    SceneObject* player = Player.get();
    if (!player) return SharkDistance;
    return glm::distance(player->transform().position(), transform().position());
}

void SharkAI::steerTo(SceneObject* where) {
    if (AICharacterControl* c = control()) c->SetTarget(where);
}

void SharkAI::onFirstFrame() {
    SharkDistance = measure();
    logInfo(std::to_string(SharkDistance));
}

void SharkAI::onFrame() {
    SharkDistance = measure();
    if (SharkDistance < kAttackRange && !Attack) {
        if (Animator* a = animator()) a->setBool("Attack", true);
        if (Image* blood = BloodImage.get()) blood->object().setActive(true);
        if (SceneObject* player = Player.get())
            if (Animator* hurt = player->getComponentInChildren<Animator>())
                // Asked again every frame of the attack; a state already playing goes on rather
                // than starting over, so the character flinches once per bite.
                if (!hurt->isInState("TakeHit")) hurt->play("TakeHit");
    }
    // Both range tests are strict, so at exactly 6 m nothing changes. After a bite, 5 m leaves
    // Attack set and no new bite starts; 6.5 m clears it.
    if (SharkDistance > kAttackRange) Attack = false;
}

void SharkAI::ChangeSharktarget(int target) {
    if (target < 0 || target >= static_cast<int>(Target.size())) {
        logError("SharkAI on '" + object().path() + "': no route point " + std::to_string(target) +
                 " among " + std::to_string(Target.size()));
        return;
    }
    steerTo(Target[std::size_t(target)].get());
}

void SharkAI::Idle() {
    SceneObject* home = Target.empty() ? nullptr : Target.front().get();
    steerTo(home);
    // A waypoint switches its object off once passed, so the first route point must be switched on
    // again before it can answer the shark.
    if (home) home->setActive(true);
    // A waypoint with PlayerAttack leaves the agent stopping 4 m short, and no waypoint lowers
    // that again, so the retreat sets its own 1 m.
    if (NavMeshAgent* a = agent()) {
        a->stoppingDistance = kRetreatStoppingDistance;
        a->speed = kRetreatSpeed;
    }
    if (Animator* a = animator()) {
        a->setSpeed(1);
        a->setBool("Attack", false);
    }
    Attack = true;
    if (RayCastFromCamera* ray = RayCastFromCamera::CameraRay.get()) ray->Playerhealth();
}

Routine SharkAI::Timer() {
    steerTo(Target.empty() ? nullptr : Target.front().get());
    co_await wait(nextAttackTimer);
    // Player is looked up after the wait, so a character changed meanwhile is the one pursued.
    steerTo(Player.get());
}

}  // namespace sp
