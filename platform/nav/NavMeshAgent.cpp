/*
 * Forwards an agent's requests to the world's Navigation and reads its progress back. Enabling
 * hands the agent to Navigation and disabling takes it out again; between the two, nav_ leads to
 * the system. A null nav_ means the agent is not taking part, and each method has an answer for
 * that.
 */
#include "platform/nav/NavMeshAgent.h"
#include "platform/core/ValueLimits.h"

#include <DetourCrowd.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"

namespace sp {

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed).within(0, kMaxWorldSpeed);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed).within(0, kMaxWorldSpeed);
    t.field("acceleration", &NavMeshAgent::acceleration).within(0, kMaxWorldSpeed);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("radius", &NavMeshAgent::radius);
    t.field("height", &NavMeshAgent::height);
    t.field("baseOffset", &NavMeshAgent::baseOffset);
    t.field("updateRotation", &NavMeshAgent::updateRotation);
    t.field("isStopped", &NavMeshAgent::isStopped);
    t.op("ResetPath", &NavMeshAgent::resetPath);
}

Navigation* NavMeshAgent::navigation() const { return world().system<Navigation>(); }

void NavMeshAgent::onEnable() {
    Navigation* nav = navigation();
    if (!nav) {
        logError("NavMeshAgent on '" + object().path() + "': this world has no navigation");
        return;
    }
    nav->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    // An agent enabled in a world without navigation was never added, so there is nothing to
    // remove.
    if (nav_) nav_->removeAgent(*this);
}

bool NavMeshAgent::setDestination(const glm::vec3& target) {
    if (!nav_) {
        logError("NavMeshAgent on '" + object().path() +
                 "': a destination was set while the agent is disabled");
        return false;
    }
    return nav_->setDestination(*this, target);
}

void NavMeshAgent::resetPath() {
    if (nav_) nav_->resetPath(*this);
}

// Without navigation this fails silently, unlike setDestination, which logs.
bool NavMeshAgent::warp(const glm::vec3& position) { return nav_ && nav_->warp(*this, position); }

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_) return false;
    // The destination is known but not yet passed on, which already counts as pending.
    if (!requested_) return true;
    // -1 matches none of the states below, so an agent without navigation is not pending. The
    // three states are those before Detour has a path; a valid or failed target ends the wait.
    const int state = nav_ ? nav_->crowdTargetState(*this) : -1;
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    // Never true together with pathPending. A partial path counts as a path.
    return hasDestination_ && requested_ && status_ != NavPathStatus::Invalid && !pathPending();
}

// 0 is also the answer without navigation, so it does not prove arrival by itself.
float NavMeshAgent::remainingDistance() const { return nav_ ? nav_->measureRemaining(*this) : 0; }

}  // namespace sp
