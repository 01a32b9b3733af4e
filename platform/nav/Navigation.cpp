/*
 * Keeps a navigation mesh in step with the live surfaces and steers agents over it with a Detour
 * crowd. Surface changes only set a dirty flag; the next frame() or mesh() call gathers the
 * shapes, hashes them and loads or builds the mesh, and a new mesh means a new crowd. A frame then
 * places agents and obstacles, caps speeds for braking, updates the crowd and writes the results
 * to the transforms. Agents hold their crowd index, -1 without a slot, and keep their destination
 * across a crowd reset.
 */
#include "platform/nav/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshInternal.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"

namespace sp {

namespace {
// The crowd brakes in proportion to the distance left, so an agent creeps the last
// centimetres; closer than this it counts as there.
constexpr float kArriveEpsilon = 0.05f;
// A destination that moved less than this keeps the path already planned (followers ask
// every frame).
constexpr float kRetargetEpsilon = 0.01f;
// An agent whose transform was moved by code further than this is picked up where it now is.
constexpr float kTeleportEpsilon = 1e-3f;
// Metres between an obstacle's object and the mesh below it beyond which it is off the mesh.
constexpr float kObstacleReach = 1.2f;
constexpr int kMinCapacity = 64;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// NaN and infinity fall back to `lo` like values that are too small, so an infinite speed becomes
// 0, not unlimited.
float atLeast(float v, float lo) { return std::isfinite(v) && v > lo ? v : lo; }

glm::vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

dtCrowdAgentParams paramsFor(NavMeshAgent& a, float speedCap) {
    dtCrowdAgentParams p{};
    p.radius = atLeast(a.radius, 0);
    p.height = atLeast(a.height, 0.01f);
    p.maxAcceleration = atLeast(a.acceleration, 0);
    p.maxSpeed = a.isStopped ? 0 : std::min(atLeast(a.speed, 0), speedCap);
    // Both ranges grow with the radius: 0.5 m looks 6 m around for neighbours and 15 m along the
    // path for shortcuts. The 0.1 floor keeps them at 1.2 m and 3 m for tiny agents.
    p.collisionQueryRange = std::max(p.radius, 0.1f) * 12;
    p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = &a;
    return p;
}
}  // namespace

Navigation::Navigation(World& world, NavBuildSettings s) : settings(s), world_(world) {}

// Clears the back pointers so a component disabled after this does not call into a dead service.
// The crowd is freed here, before the `mesh_` member it was set up on.
Navigation::~Navigation() {
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->nav_ = nullptr;
    }
    for (NavMeshObstacle* o : obstacles_) {
        o->crowdIndex_ = -1;
        o->nav_ = nullptr;
    }
    dtFreeCrowd(crowd_);
}

// The mesh ------------------------------------------------------------------------------------

namespace {
void hashBytes(std::uint64_t& h, const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}
// The length goes in first, so {1, 2} then {3} feeds other bytes than {1} then {2, 3}. Elements
// are hashed as raw memory, which needs a T without padding.
template <class T>
void hashAll(std::uint64_t& h, const std::vector<T>& v) {
    const std::uint64_t n = v.size();
    hashBytes(h, &n, sizeof n);
    if (!v.empty()) hashBytes(h, v.data(), v.size() * sizeof(T));
}

// Fields go in one at a time, which keeps struct padding out. A new build setting must be added
// here too, or a stale bake would pass as current.
std::uint64_t hashOf(const NavGeometry& g, const NavBuildSettings& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (float f :
         {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
        hashBytes(h, &f, sizeof f);
    hashBytes(h, &s.tileCells, sizeof s.tileCells);
    hashAll(h, g.vertices);
    hashAll(h, g.indices);
    hashAll(h, g.walkable);
    for (const NavGeometry::Volume& v : g.volumes) {
        hashAll(h, v.footprint);
        for (float f : {v.minY, v.maxY}) hashBytes(h, &f, sizeof f);
        const unsigned char top = v.walkableTop;
        hashBytes(h, &top, 1);
    }
    return h;
}
}  // namespace

// An unusable surface appends nothing and the others still count. Shapes follow registration order
// and the hash depends on it, so the same surfaces enabled in another order can fail to match an
// earlier bake.
NavGeometry Navigation::gather() const {
    NavGeometry geometry;
    for (NavMeshSurface* s : surfaces_) s->collect(geometry);
    return geometry;
}

std::uint64_t Navigation::sourceHash() const { return hashOf(gather(), settings); }

void Navigation::setBakeFile(std::string path) {
    bakeFile_ = std::move(path);
    dirty_ = true;
    baked_ = false;
}

bool Navigation::build() {
    // Cleared before the outcome is known, so a failed build is not repeated every frame; the next
    // surface change or setBakeFile() sets it again.
    dirty_ = false;
    const NavGeometry geometry = gather();
    const std::uint64_t hash = hashOf(geometry, settings);
    // A bake of exactly these surfaces is taken as it is; a missing or stale one is made anew.
    if (!bakeFile_.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(bakeFile_, ec)) {
            std::unique_ptr<NavMesh> loaded = NavMesh::load(bakeFile_);
            if (loaded && loaded->sourceHash() == hash) {
                mesh_ = std::move(loaded);
                resetCrowd(capacity_);
                return true;
            }
            if (loaded)
                logInfo("Navigation: '" + bakeFile_ +
                        "' was baked from another park; baking it again");
        }
    }
    std::unique_ptr<NavMesh> built;
    if (geometry.triangleCount() > 0)
        built = NavMesh::build(geometry, settings);
    else if (!surfaces_.empty())
        logError("Navigation: the walkable surfaces hold no usable shapes");
    if (!built) {
        // A scene without surfaces has no mesh; a failed build keeps the last good one.
        if (surfaces_.empty() && mesh_) {
            mesh_.reset();
            resetCrowd(capacity_);
        }
        return false;
    }
    built->setSourceHash(hash);
    mesh_ = std::move(built);
    baked_ = false;
    resetCrowd(capacity_);
    if (!bakeFile_.empty()) {
        std::error_code ec;
        // Errors are dropped here, for instance for a bare file name with no parent; save()
        // decides whether the bake is written. A failed save still returns true, because the mesh
        // in memory is ready.
        std::filesystem::create_directories(std::filesystem::path(bakeFile_).parent_path(), ec);
        if (mesh_->save(bakeFile_)) logInfo("Navigation: wrote the bake '" + bakeFile_ + "'");
    }
    return true;
}

// A refused file changes nothing. After a good one, `baked_` holds back mesh() and frame() even
// when surfaces set `dirty_` again; setBakeFile() lifts that.
bool Navigation::loadBaked(const std::string& path) {
    std::unique_ptr<NavMesh> loaded = NavMesh::load(path);
    if (!loaded) return false;
    mesh_ = std::move(loaded);
    baked_ = true;
    dirty_ = false;
    resetCrowd(capacity_);
    return true;
}

bool Navigation::bake(const std::string& path) {
    const NavMesh* m = mesh();
    if (!m) {
        logError("Navigation: no navigation mesh to bake into '" + path + "'");
        return false;
    }
    return m->save(path);
}

// A query can trigger the rebuild here and with it a crowd reset, so crowd indices read before
// this call may be stale after it.
const NavMesh* Navigation::mesh() {
    if (dirty_ && !baked_) build();
    return mesh_.get();
}

NavPath Navigation::findPath(const glm::vec3& from, const glm::vec3& to) {
    const NavMesh* m = mesh();
    return m ? m->findPath(from, to) : NavPath{};
}

std::optional<glm::vec3> Navigation::nearestPoint(const glm::vec3& p) {
    const NavMesh* m = mesh();
    return m ? m->nearestPoint(p) : std::nullopt;
}

void Navigation::addSurface(NavMeshSurface& s) {
    surfaces_.push_back(&s);
    dirty_ = true;
}

void Navigation::removeSurface(NavMeshSurface& s) {
    std::erase(surfaces_, &s);
    dirty_ = true;
}

// The crowd -----------------------------------------------------------------------------------

void Navigation::resetCrowd(int capacity) {
    // These indices belong to the crowd about to be freed. `hasDestination_` is left alone, which
    // lets place() ask for the same destination in the new crowd.
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->requested_ = false;
    }
    for (NavMeshObstacle* o : obstacles_) o->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    if (!mesh_) return;
    // Agents and obstacles share the slots. The first call passes 0 and gets 64; with 90 agents
    // and 50 obstacles that doubles to 128 and then to 256.
    capacity_ = std::max(capacity, kMinCapacity);
    while (capacity_ < static_cast<int>(agents_.size() + obstacles_.size())) capacity_ *= 2;
    // The crowd sizes its neighbour grid and placement search from this one radius, fixed at
    // set-up, so the widest live agent or obstacle can raise it.
    float maxRadius = mesh_->settings().agentRadius;
    for (NavMeshAgent* a : agents_) maxRadius = std::max(maxRadius, atLeast(a->radius, 0));
    for (NavMeshObstacle* o : obstacles_) maxRadius = std::max(maxRadius, atLeast(o->radius, 0));
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity_, std::max(maxRadius, 0.1f), mesh_->detour())) {
        logError("Navigation: could not set up the agent crowd");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    crowd_->getEditableFilter(0)->setIncludeFlags(kNavWalkFlag);
    // A middle setting: smooth enough for walkers, cheap enough for a park full of them.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    // place() resets the crowd when it is full, and that inner call places the agents too. The
    // index check keeps this loop from adding them twice.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->crowdIndex_ < 0) place(*agents_[i], agents_[i]->transform().position());
}

// Puts the agent on the mesh point nearest its feet and moves the transform to match. `position`
// is the transform's, `baseOffset` above the ground: with an offset of 1 and y = 1.1 the search
// starts at 0.1, and ground at 0 gives a final y of 1.
bool Navigation::place(NavMeshAgent& a, const glm::vec3& position) {
    if (!crowd_) return false;
    const auto onMesh = mesh_->nearestPoint(position - glm::vec3(0, a.baseOffset, 0));
    if (!onMesh) {
        if (!a.placeErrorLogged_)
            logError("NavMeshAgent on '" + a.object().path() +
                     "': not close enough to the navigation mesh to walk on it");
        a.placeErrorLogged_ = true;
        return false;
    }
    const dtCrowdAgentParams params = paramsFor(a, a.brakeSpeed_);
    const int index = crowd_->addAgent(&onMesh->x, &params);
    if (index < 0) {
        // Full: a crowd twice the size takes every agent again, this one included.
        resetCrowd(capacity_ * 2);
        // The reset has already tried this agent with the others, so its index tells the outcome.
        // That needs the agent to be in `agents_`.
        return a.crowdIndex_ >= 0;
    }
    a.crowdIndex_ = index;
    a.placeErrorLogged_ = false;
    // The clamped parameters are never negative, so -1 matches none of them and syncParameters()
    // is sure to send the full set.
    std::fill(std::begin(a.applied_), std::end(a.applied_), -1.0f);
    syncParameters(a);
    a.transform().setPosition(*onMesh + glm::vec3(0, a.baseOffset, 0));
    // Read back from the transform, so frame() compares two values from the same getter and
    // rounding on the way in does not look like a teleport.
    a.lastWritten_ = a.transform().position();
    if (a.hasDestination_) request(a);
    return true;
}

void Navigation::unplace(NavMeshAgent& a) {
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.requested_ = false;
    a.velocity_ = glm::vec3(0);
}

void Navigation::addAgent(NavMeshAgent& a) {
    a.nav_ = this;
    // Listed before place(), because a full crowd is refilled from this list.
    agents_.push_back(&a);
    if (crowd_) place(a, a.transform().position());
}

void Navigation::addObstacle(NavMeshObstacle& o) {
    o.nav_ = this;
    obstacles_.push_back(&o);
}

void Navigation::removeObstacle(NavMeshObstacle& o) {
    unplaceObstacle(o);
    std::erase(obstacles_, &o);
    o.nav_ = nullptr;
}

void Navigation::unplaceObstacle(NavMeshObstacle& o) {
    if (crowd_ && o.crowdIndex_ >= 0) crowd_->removeAgent(o.crowdIndex_);
    o.crowdIndex_ = -1;
}

// Needs a crowd, hence a mesh, and a dt above 0 to divide by; frame() checks both before calling.
void Navigation::syncObstacles(float dt) {
    for (NavMeshObstacle* o : obstacles_) {
        const glm::vec3 pos = o->transform().position();
        const auto onMesh = mesh_->nearestPoint(pos);
        // Up in the air (a lift, a slide) it is nobody's neighbour.
        if (!onMesh || std::abs(onMesh->y - pos.y) > kObstacleReach) {
            unplaceObstacle(*o);
            continue;
        }
        const glm::vec3 moved = *onMesh - o->placedAt_;
        if (o->crowdIndex_ < 0 || glm::length(moved) > kTeleportEpsilon) {
            // It never walks by itself: no speed, no steering, nothing pushes it.
            dtCrowdAgentParams p{};
            p.radius = atLeast(o->radius, 0);
            p.height = atLeast(o->height, 0.01f);
            p.collisionQueryRange = std::max(p.radius, 0.1f) * 12;
            p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30;
            // Read before unplaceObstacle() clears the index. A first placement has no earlier
            // mesh point to measure a speed from, so it starts at 0.
            const bool wasPlaced = o->crowdIndex_ >= 0;
            unplaceObstacle(*o);
            const int index = crowd_->addAgent(&onMesh->x, &p);
            if (index < 0) {
                resetCrowd(capacity_ * 2);
                return;  // every agent and obstacle is placed again next frame
            }
            o->crowdIndex_ = index;
            dtCrowdAgent* ag = crowd_->getEditableAgent(index);
            const glm::vec3 v = wasPlaced ? moved / dt : glm::vec3(0);
            for (float* to : {ag->vel, ag->nvel, ag->dvel}) {
                to[0] = v.x;
                to[1] = v.y;
                to[2] = v.z;
            }
        }
        o->placedAt_ = *onMesh;
    }
}

void Navigation::removeAgent(NavMeshAgent& a) {
    unplace(a);
    std::erase(agents_, &a);
    a.nav_ = nullptr;
    a.hasDestination_ = false;
    a.arrived_ = false;
    a.status_ = NavPathStatus::Invalid;
}

// Needs a placed agent. The destination is snapped to the nearest polygon; when none is in reach
// or the crowd refuses, it is dropped, and setDestination() then returns false through
// `hasDestination_`.
void Navigation::request(NavMeshAgent& a) {
    dtPolyRef ref = 0;
    glm::vec3 point;
    mesh_->query()->findNearestPoly(&a.destination_.x, &mesh_->searchExtents.x, &mesh_->filter(),
                                    &ref, &point.x);
    if (!ref || !crowd_->requestMoveTarget(a.crowdIndex_, ref, &point.x)) {
        a.hasDestination_ = false;
        a.requested_ = false;
        a.status_ = NavPathStatus::Invalid;
        return;
    }
    a.requested_ = true;
    a.arrived_ = false;
    a.bestRemaining_ = INFINITY;
    a.stalled_ = 0;
    a.pathEnd_ = point;
    a.status_ = NavPathStatus::Complete;
}

bool Navigation::setDestination(NavMeshAgent& a, const glm::vec3& target) {
    if (!finite(target)) {
        logError("NavMeshAgent on '" + a.object().path() + "': destination is not a finite point");
        return false;
    }
    // Fetched before the agent's index is looked at, as it may rebuild the mesh and the crowd.
    // Without a mesh the target is accepted and waits for place().
    const NavMesh* m = mesh();
    if (m && !m->nearestPoint(target)) {
        if (!a.destinationErrorLogged_)
            logError("NavMeshAgent on '" + a.object().path() +
                     "': destination is not near the navigation mesh");
        a.destinationErrorLogged_ = true;
        return false;
    }
    a.destinationErrorLogged_ = false;
    // `destination_` is not updated on this early return, so small moves add up: steps of 4 mm
    // pass twice, and the third, at 12 mm, plans anew.
    if (a.hasDestination_ && a.requested_ &&
        glm::distance(target, a.destination_) < kRetargetEpsilon)
        return true;
    a.destination_ = target;
    a.hasDestination_ = true;
    a.arrived_ = false;
    if (a.crowdIndex_ >= 0)
        request(a);
    else
        a.requested_ = false;  // asked of the crowd once the agent stands on a mesh
    return a.hasDestination_;
}

void Navigation::resetPath(NavMeshAgent& a) {
    a.hasDestination_ = false;
    a.requested_ = false;
    a.arrived_ = false;
    a.status_ = NavPathStatus::Invalid;
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
}

bool Navigation::warp(NavMeshAgent& a, const glm::vec3& position) {
    // mesh() comes before the crowd test because it may be what creates the crowd.
    if (!finite(position) || !mesh() || !crowd_) return false;
    // Tested before the slot is given up, so a target off the mesh leaves the agent where it was.
    if (!mesh_->nearestPoint(position - glm::vec3(0, a.baseOffset, 0))) return false;
    unplace(a);
    return place(a, position);
}

int Navigation::crowdTargetState(const NavMeshAgent& a) const {
    if (!crowd_ || a.crowdIndex_ < 0) return -1;
    return crowd_->getAgent(a.crowdIndex_)->targetState;
}

void Navigation::syncParameters(NavMeshAgent& a) {
    const dtCrowdAgentParams p = paramsFor(a, a.brakeSpeed_);
    const float now[6] = {p.radius, p.height, p.maxAcceleration, p.maxSpeed, 0, 0};
    if (std::equal(std::begin(now), std::end(now), std::begin(a.applied_))) return;
    std::copy(std::begin(now), std::end(now), std::begin(a.applied_));
    crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

float Navigation::measureRemaining(const NavMeshAgent& a) const {
    if (!a.hasDestination_) return 0;
    if (!crowd_ || a.crowdIndex_ < 0 || !a.requested_)
        return glm::distance(a.transform().position(), a.destination_);
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    const glm::vec3 pos = vec(ag->npos);
    // There are no corners to follow while the path is being planned, nor after arrival, when the
    // target was reset; the straight distance then shows how far the agent was pushed away.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return glm::distance(pos, a.pathEnd_);
    // Adds up the way along the corners. From (0,0,0) over (3,0,0) and (3,0,4) to a path end at
    // (3,0,10) it is 3 + 4, plus 6 beyond the last corner.
    float d = glm::distance(pos, vec(ag->cornerVerts));
    for (int i = 1; i < ag->ncorners; ++i)
        d += glm::distance(vec(ag->cornerVerts + 3 * (i - 1)), vec(ag->cornerVerts + 3 * i));
    // The crowd keeps only the next few corners; the rest of the way is counted straight.
    const int last = ag->ncorners - 1;
    if (!(ag->cornerFlags[last] & DT_STRAIGHTPATH_END))
        d += glm::distance(vec(ag->cornerVerts + 3 * last), a.pathEnd_);
    return d;
}

// The frame -----------------------------------------------------------------------------------

void Navigation::frame() {
    if (dirty_ && !baked_) build();
    if (!crowd_) return;
    const float dt = world_.time().deltaTime();
    if (dt <= 0) return;  // paused: nothing walks, nothing turns
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        const glm::vec3 pos = a.transform().position();
        if (a.crowdIndex_ < 0) {
            if (!place(a, pos)) continue;
        } else if (glm::distance(pos, a.lastWritten_) > kTeleportEpsilon) {
            unplace(a);
            if (!place(a, pos)) continue;
        }
        // Comes first, since syncParameters() sends the speed cap computed here.
        brake(a);
        syncParameters(a);
    }
    // After the agents, because placing one can reset the crowd, which would throw out obstacles
    // placed earlier in the frame.
    syncObstacles(dt);
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ >= 0) afterUpdate(*a, dt);
}

// The crowd only slows down over the last couple of radii before the path's end; this brakes
// at the agent's own deceleration so it comes to rest at its stopping distance instead of
// sliding through it.
void Navigation::brake(NavMeshAgent& a) {
    a.brakeSpeed_ = INFINITY;
    if (!a.requested_ || a.arrived_) return;
    const float left =
        measureRemaining(a) - std::max(atLeast(a.stoppingDistance, 0), kArriveEpsilon);
    // The speed from which this deceleration stops within the distance left, sqrt(2ad): 8 m/s²
    // with 1 m left gives 4.05 m/s. The extra 0.05 keeps the agent creeping when the root reaches
    // 0.
    a.brakeSpeed_ = std::sqrt(2 * atLeast(a.acceleration, 0) * std::max(left, 0.0f)) + 0.05f;
}

void Navigation::afterUpdate(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    a.velocity_ = vec(ag->vel);
    Transform& t = a.transform();
    t.setPosition(vec(ag->npos) + glm::vec3(0, a.baseOffset, 0));
    a.lastWritten_ = t.position();
    // Height is left out so an agent on a slope stays upright, and at 0.05 m/s or less it keeps
    // its heading.
    const glm::vec3 flat(a.velocity_.x, 0, a.velocity_.z);
    if (a.updateRotation && glm::length(flat) > 0.05f)
        t.setRotation(
            rotateTowards(t.rotation(), lookRotation(flat), atLeast(a.angularSpeed, 0) * dt));

    if (!a.requested_) return;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // A partial path's corridor ends where the way stops, not at the point asked for, so
        // distances are measured to the end the agent can reach.
        a.pathEnd_ = vec(ag->corridor.getTarget());
        a.status_ = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        a.status_ = NavPathStatus::Invalid;
        a.hasDestination_ = false;
        a.requested_ = false;
        return;
    }
    const float stopAt = std::max(atLeast(a.stoppingDistance, 0), kArriveEpsilon);
    const float remaining = measureRemaining(a);
    // Walls hold an agent a little off an end that lies against them (a partial path ends at
    // the mesh edge): near enough and no longer getting closer also counts as there.
    if (remaining < a.bestRemaining_ - 0.02f) {
        a.bestRemaining_ = remaining;
        a.stalled_ = 0;
    } else {
        a.stalled_ += dt;
    }
    // With a radius of 0.5 and no stopping distance, the agent counts as there within 0.55 m after
    // half a second without progress. Walking back starts beyond the same margin, so such an
    // arrival is not undone at once.
    const bool stuckNear = remaining <= stopAt + std::max(a.radius, 0.1f) && a.stalled_ > 0.5f;
    if (!a.arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        (remaining <= stopAt || stuckNear)) {
        a.arrived_ = true;
        // Ends the steering but leaves `requested_` set, so the check for being pushed away keeps
        // running on later frames.
        crowd_->resetMoveTarget(a.crowdIndex_);
    } else if (a.arrived_ && remaining > stopAt + std::max(a.radius, 0.1f)) {
        request(a);  // pushed away from where it stopped: walk back
    }
}

}  // namespace sp
