#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/nav/NavMesh.h"

namespace sp {

class Navigation;

// Walks its object along the navigation mesh to a destination, turning it to face its motion
// and keeping clear of the other agents. Moves on scaled time, in the navigation phase of the
// frame. Disabling it stops it and forgets its path.
class NavMeshAgent : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshAgent";
    static void describe(TypeBuilder<NavMeshAgent>& t);

    // Top speed in metres per second.
    float speed = 3.5f;
    // How fast the object turns to face its motion, degrees per second.
    float angularSpeed = 120;
    // Metres per second squared, speeding up and braking.
    float acceleration = 8;
    // Metres short of the destination at which the agent stops.
    float stoppingDistance = 0;
    // Metres; other agents keep this far from its centre.
    float radius = 0.5f;
    // Metres.
    float height = 2;
    // Height of the object's origin above the mesh, metres.
    float baseOffset = 0;
    // Whether the agent turns its object (off: something else turns it).
    bool updateRotation = true;
    // Holds the agent where it is (braking to a stop), keeping its path for later.
    bool isStopped = false;

    // Plans a path to the point on the mesh nearest `target`. False when the point is not
    // near the mesh (the agent keeps what it was doing). Before the mesh exists the request
    // waits for it.
    bool setDestination(const glm::vec3& target);
    // The destination last asked for.
    const glm::vec3& destination() const { return destination_; }
    // Drops the path; the agent brakes to a stop.
    void resetPath();
    // Moves the agent to the mesh point nearest `position` at once; false if none is near.
    bool warp(const glm::vec3& position);

    bool hasPath() const;
    // Whether it has come within its stopping distance of its path's end and stopped there.
    bool arrived() const { return arrived_; }
    bool pathPending() const;
    NavPathStatus pathStatus() const { return status_; }
    // Metres left along the path to its end (0 without a path).
    float remainingDistance() const;
    // Metres per second, as it moved in the last navigation update.
    glm::vec3 velocity() const { return velocity_; }
    // Whether the agent stands on the mesh and is steered by the crowd.
    bool onNavMesh() const { return crowdIndex_ >= 0; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    Navigation* navigation() const;

    Navigation* nav_ = nullptr;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;  // a destination is asked for (maybe still waiting)
    bool requested_ = false;       // the crowd has been given it
    bool arrived_ = false;
    NavPathStatus status_ = NavPathStatus::Invalid;
    glm::vec3 destination_{0};
    glm::vec3 pathEnd_{0};
    glm::vec3 lastWritten_{0};
    glm::vec3 velocity_{0};
    float brakeSpeed_ = INFINITY;
    float bestRemaining_ = INFINITY;  // closest it has come to the end of its path
    float stalled_ = 0;  // seconds without getting closer  // top speed that still stops at the
                         // stopping distance
    float applied_[6] = {-1, -1, -1, -1, -1, -1};  // crowd parameters last handed over
    bool placeErrorLogged_ = false;
    bool destinationErrorLogged_ = false;
};

}  // namespace sp
