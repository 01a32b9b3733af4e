/*
 * Works as a relay along the route: the waypoint the shark enters gives it the next destination,
 * wakes the object there, sets the new speeds and switches its own object off, so it answers once
 * per arming.
 */
#include "creatures/shark/SharkPosition.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace sp {

void SharkPosition::describe(TypeBuilder<SharkPosition>& t) {
    t.field("sharkAi", &SharkPosition::sharkAi);
    t.field("target", &SharkPosition::target);
    t.field("AnimSpeed", &SharkPosition::AnimSpeed).within(-kMaxPlaybackSpeed, kMaxPlaybackSpeed);
    t.field("MoveSpeed", &SharkPosition::MoveSpeed).within(0, kMaxWorldSpeed);
    t.field("PlayerAttack", &SharkPosition::PlayerAttack);
}

void SharkPosition::onTriggerEnter(Collider& other) {
    if (other.tag() != "Shark") return;
    SharkAI* shark = sharkAi.get();
    if (!shark) return;
    shark->ChangeSharktarget(target);
    // ChangeSharktarget refuses a bad index without telling its caller, so the range is tested
    // again before indexing. The speeds still change and this waypoint still switches off.
    if (target >= 0 && target < static_cast<int>(shark->Target.size()))
        if (SceneObject* next = shark->Target[std::size_t(target)].get()) next->setActive(true);
    NavMeshAgent* agent = shark->agent();
    if (agent) agent->speed = MoveSpeed;
    if (Animator* a = shark->animator()) a->setSpeed(AnimSpeed);
    object().setActive(false);
    if (PlayerAttack && agent) agent->stoppingDistance = kAttackStoppingDistance;
}

}  // namespace sp
