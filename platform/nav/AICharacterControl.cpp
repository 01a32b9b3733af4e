/*
 * Re-aims the agent at the target each frame, then derives one walking flag from the agent's
 * state. The frame and disable hooks both report through setWalking, which stores the flag and
 * passes it to the animator. The agent reference is cached on creation and looked up again while
 * it is empty.
 */
#include "platform/nav/AICharacterControl.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace sp {

void AICharacterControl::describe(TypeBuilder<AICharacterControl>& t) {
    t.field("target", &AICharacterControl::target);
    t.field("walkingParameter", &AICharacterControl::walkingParameter);
    t.op<SceneObject*>("SetTarget", &AICharacterControl::SetTarget);
}

void AICharacterControl::onCreate() { agent_ = object().getComponent<NavMeshAgent>(); }

void AICharacterControl::onFrame() {
    NavMeshAgent* agent = agent_.get();
    if (!agent) {
        // Fetched again in case the agent was added after this control.
        agent_ = object().getComponent<NavMeshAgent>();
        agent = agent_.get();
        if (!agent) {
            // Logged once per component, though the lookup repeats each frame.
            if (!missingAgentLogged_)
                logError("AICharacterControl on '" + object().path() +
                         "': needs a NavMeshAgent on the same object");
            missingAgentLogged_ = true;
            return;
        }
    }
    if (!agent->isActiveAndEnabled()) {
        setWalking(false);
        return;
    }
    // Without a target the agent keeps its last destination.
    if (SceneObject* t = target.get()) agent->setDestination(t->transform().position());
    // A pending path already counts as walking; an arrived agent that still has its path does not.
    setWalking(!agent->isStopped &&
               (agent->pathPending() || (agent->hasPath() && !agent->arrived())));
}

void AICharacterControl::onDisable() {
    if (walking_) setWalking(false);
}

void AICharacterControl::setWalking(bool walking) {
    // Stored before the early return, so walking() is right even with no parameter or animator.
    walking_ = walking;
    if (walkingParameter.empty()) return;  // a character whose animator is told nothing
    if (Animator* animator = object().getComponentInChildren<Animator>())
        animator->setBool(walkingParameter, walking);
}

}  // namespace sp
