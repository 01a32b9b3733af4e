#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Lifetime.h"
#include "platform/core/SlotList.h"
#include "platform/core/WorldSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PairTable.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btCollisionObject;

namespace sp {

class Collider;
class Component;
class Rigidbody;
class SceneObject;
class World;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;  // metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // none for static colliders
    SceneObject* object() const;
};

// The rigid-body world: owns the Bullet world, steps it every physics step and reports the
// contacts that began and ended. Components find it through their world.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* of(const World& world);

    // Metres per second squared; applies to every body that uses gravity. Default (0, -9.81, 0).
    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);

    // The closest collider along the ray within maxDistance; triggers only if asked. The
    // colliders of `ignore` are looked through (a character probing from inside itself).
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 QueryTriggers triggers = QueryTriggers::Ignore, const Rigidbody* ignore = nullptr);
    // A ball of `radius` swept along the ray: the first collider it would touch. The hit's
    // distance is how far the ball's centre travels before touching; a ball that starts
    // touching something reports distance 0.
    bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                    QueryTriggers triggers = QueryTriggers::Ignore,
                    const Rigidbody* ignore = nullptr);

    // Puts the simulation's own pose back on the bodies drawn between steps, so the step's
    // hooks and the step itself never start from a drawn one (and notes where the kinematic
    // ones that interpolate stand before the hooks move them).
    void beforePhysicsStep() override;
    // Syncs kinematic bodies and moved transforms in, steps Bullet by exactly dt, writes dynamic
    // poses back, then delivers the contacts that began and ended during the step.
    void physicsStep(float dt) override;
    // Draws each body that interpolates `fraction` of the way from its pose at the start of
    // the last step to the one the step left (a kinematic one: from before the step's hooks
    // to where they put it); a move from code since then lands as it is.
    void afterPhysicsSteps(float fraction) override;

    // Brings the simulation up to date with the colliders and bodies added or changed since
    // the last step (every step and query does this first anyway).
    void flushChanges() { prepare(); }
    // The step length drag is converted for (the last step's).
    float dragStep() const { return dragStep_; }

    // Trigger and collision pairs currently touching.
    std::size_t contactCount() const;
    btDiscreteDynamicsWorld& bullet() { return *world_; }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        // Whose begin hooks have run: only they hear the end, so no one hears an end alone.
        bool toldA = false, toldB = false;
        // A collision pair is kept from the first contact point Bullet reports, before the
        // bodies touch, so the approach speed is known when they do.
        bool touching = false;
        std::uint32_t seenStep = 0;    // last step with any contact point
        std::uint32_t closeStep = 0;   // last step with a touching point
        glm::vec3 approach{0};         // b's velocity relative to a at the first point
        std::size_t event = kNoEvent;  // its begin event in this step's list
    };
    static constexpr std::size_t kNoEvent = ~std::size_t(0);
    struct PairFilter;
    static Rigidbody* ownerOf(const btCollisionObject* o);
    static Collider* resolve(const btCollisionObject* o, int child);
    struct Event {
        std::uint64_t key;
        bool begin;
        Ref<Collider> a, b;
        bool trigger;
        std::vector<ContactPoint> contacts;  // on b, normals pointing from b toward a
        bool toA = true, toB = true;         // which sides hear an end
        glm::vec3 relative{0};               // b's velocity relative to a
    };

    void addCollider(Collider& c);
    // Ends the collider's contacts (delivering their exits when asked) and takes it out.
    void removeCollider(Collider& c, bool deliverExits);
    void markDirty(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void markDirty(Rigidbody& b);
    void refreshBodyInWorld(Rigidbody& b);

    // `beforeStep`: a step follows at once, so each body's velocity is kept as it was before it.
    void prepare(bool beforeStep = false);
    void rebuildCollider(Collider& c);
    void detachCollider(Collider& c);
    void rebuildBody(Rigidbody& b);
    void syncIn(bool beforeStep);
    void syncBody(Rigidbody& b);
    void writeBack();
    // The local pose a drawn body's transform would hold had it not been drawn: the
    // simulation's, except where code has moved it since.
    static void simulatedLocal(const Rigidbody& b, glm::vec3& p, glm::quat& q);
    // Takes a drawn body's transform back to the simulated pose.
    void settle(Rigidbody& b);
    void settleAll();
    void gatherContacts(std::vector<Event>& events);
    void deliver(std::vector<Event>& events);
    void endPairsOf(Collider& c, bool deliverExits);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    glm::vec3 gravity_{0, -9.81f, 0};
    static int& worldSlot(Collider& c);
    static int& worldSlot(Rigidbody& b);
    static int& dirtySlot(Collider& c);
    static int& dirtySlot(Rigidbody& b);
    SlotList<Collider> colliders_{&worldSlot};  // live colliders
    SlotList<Rigidbody> bodies_{&worldSlot};    // live bodies
    SlotList<Collider> dirtyColliders_{&dirtySlot};
    SlotList<Rigidbody> dirtyBodies_{&dirtySlot};
    PairTable<Pair> pairs_;
    std::uint32_t nextColliderId_ = 1;
    std::uint32_t stepCount_ = 0;
    float dragStep_ = 0.02f;  // the step length the bodies' damping was worked out for
    bool anyDrawn_ = false;   // some body's transform holds a drawn pose
};

}  // namespace sp
