#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

namespace {

// Which Bullet objects may meet. Bullet's own groups put kinematic bodies with the statics,
// where static triggers would never see them, so the world uses its own.
enum Group : int {
    kStatic = 1 << 6,
    kStaticTrigger = 1 << 7,
    kDynamic = 1 << 8,
    kKinematic = 1 << 9,
    kBodyTrigger = 1 << 10,
    kAll = kStatic | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger,
    kTriggers = kStaticTrigger | kBodyTrigger,
};

int maskOf(int group) {
    switch (group) {
        case kStatic: return kDynamic | kBodyTrigger;
        case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger;
        case kKinematic: return kDynamic | kStaticTrigger | kBodyTrigger;
        default: return kAll;
    }
}

// Tags in btCollisionObject::userIndex saying what userPointer points at. userIndex2 holds
// the id of the one collider the object stands for (0 for a body of several solids or none)
// and userIndex3 is 1 for a trigger, so contacts can be sorted without touching components.
constexpr int kProxyTag = 1;  // a Collider with its own collision object
constexpr int kBodyTag = 2;   // a Rigidbody

// A collision counts from this separation on, so resting contacts do not flicker.
constexpr float kContactOffset = 0.01f;

// A scene writes the field directly; an unusable value slides as the default does.
float frictionOf(const Collider& c) {
    const float f = c.friction();
    return std::isfinite(f) && f >= 0 ? f : 0.5f;
}

float restitutionOf(const Collider& c) {
    return bt::restitution(c.restitution()) ? c.restitution() : 0.0f;
}

std::uint64_t pairKey(std::uint32_t ia, std::uint32_t ib) { return (std::uint64_t(ia) << 32) | ib; }

bool samePose(const glm::vec3& p, const glm::quat& q, const glm::vec3& lp, const glm::quat& lq) {
    return p == lp && q == lq;
}

// Bullet keeps a rotation as a matrix and gives back a quaternion a rounding away from the one
// put in (or its negative); two of those are one rotation, and drawn as the simulation's own.
bool roundingApart(const glm::quat& a, const glm::quat& b) {
    float same = 0, opposite = 0;
    for (int i = 0; i < 4; ++i) {
        same = std::max(same, std::abs(a[i] - b[i]));
        opposite = std::max(opposite, std::abs(a[i] + b[i]));
    }
    return std::min(same, opposite) <= 1e-6f;
}

// Calls `fn` on every component of `o` while `o` stays active; a hook may add or remove
// components, so it walks a snapshot of references.
template <class F>
void forEachComponent(SceneObject& o, F&& fn) {
    if (!o.activeInHierarchy()) return;
    std::vector<Ref<Component>> comps;
    comps.reserve(o.components().size());
    for (const auto& c : o.components()) comps.emplace_back(c.get());
    Ref<SceneObject> self(&o);
    for (auto& r : comps) {
        if (!self || !self->activeInHierarchy()) return;
        if (Component* c = r.get()) fn(*c);
    }
}

}  // namespace

struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        // A body never touches its own colliders or triggers.
        Rigidbody* b0 = ownerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        return !b0 || b0 != ownerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

Rigidbody* PhysicsWorld::ownerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(o->getUserPointer());
    return static_cast<Collider*>(o->getUserPointer())->body_;
}

Collider* PhysicsWorld::resolve(const btCollisionObject* o, int child) {
    if (o->getUserIndex() == kProxyTag) return static_cast<Collider*>(o->getUserPointer());
    const auto& solids = static_cast<Rigidbody*>(o->getUserPointer())->solids_;
    if (solids.empty()) return nullptr;
    return child >= 0 && std::size_t(child) < solids.size() ? solids[std::size_t(child)]
                                                            : solids.front();
}

int& PhysicsWorld::worldSlot(Collider& c) { return c.worldSlot_; }
int& PhysicsWorld::worldSlot(Rigidbody& b) { return b.worldSlot_; }
int& PhysicsWorld::dirtySlot(Collider& c) { return c.dirtySlot_; }
int& PhysicsWorld::dirtySlot(Rigidbody& b) { return b.dirtySlot_; }

SceneObject* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>()) {
    world_->setGravity(bt::vec(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Statics are moved only by code, and their bounds are refreshed then; refreshing every
    // one every step would cost most of a scene full of trigger volumes.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world goes; any still here are unhooked quietly.
    for (Collider* c : colliders_.take()) removeCollider(*c, false);
    for (Rigidbody* b : bodies_.take()) removeBody(*b);
}

PhysicsWorld* PhysicsWorld::of(const World& world) { return world.system<PhysicsWorld>(); }

void PhysicsWorld::setGravity(const glm::vec3& g) {
    if (!bt::finite(g)) {
        logError("gravity refused: it is not finite");
        return;
    }
    gravity_ = g;
    world_->setGravity(bt::vec(g));
    // Bullet updates only awake bodies; a sleeping one would wake up under the old gravity.
    for (Rigidbody* b : bodies_) {
        if (b->useGravity_) b->body_->setGravity(bt::vec(g));
        b->wakeUp();
    }
}

// Registration ----------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.inWorld_) return;
    if (c.id_ == 0) c.id_ = nextColliderId_++;
    c.inWorld_ = true;
    c.physics_ = this;
    colliders_.add(c);
    markDirty(c);
}

void PhysicsWorld::removeCollider(Collider& c, bool deliverExits) {
    if (!c.inWorld_) return;
    c.inWorld_ = false;
    colliders_.remove(c);
    dirtyColliders_.remove(c);
    c.dirty_ = false;
    detachCollider(c);
    c.shape_.reset();
    // Last, since exit hooks may switch things on and off again.
    endPairsOf(c, deliverExits);
}

void PhysicsWorld::markDirty(Collider& c) {
    if (c.dirty_) return;
    c.dirty_ = true;
    dirtyColliders_.add(c);
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.inWorld_) return;
    b.inWorld_ = true;
    b.physics_ = this;
    bodies_.add(b);
    markDirty(b);
    // Colliders on this object and below may now belong to it.
    for (Collider* c : b.object().getComponentsInChildren<Collider>())
        if (c->inWorld_) markDirty(*c);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (!b.inWorld_) return;
    b.inWorld_ = false;
    bodies_.remove(b);
    dirtyBodies_.remove(b);
    b.dirty_ = false;
    if (b.added_) world_->removeRigidBody(b.body_.get());
    b.added_ = false;
    b.dropShapes();
    // Its colliders become static or join a body further up.
    std::vector<Collider*> bound;
    bound.swap(b.bound_);
    b.solids_.clear();
    for (Collider* c : bound) {
        c->body_ = nullptr;
        if (c->proxy_) {
            world_->removeCollisionObject(c->proxy_.get());
            c->proxy_.reset();
        }
        markDirty(*c);
    }
}

void PhysicsWorld::markDirty(Rigidbody& b) {
    if (b.dirty_) return;
    b.dirty_ = true;
    dirtyBodies_.add(b);
}

// Rebuilding --------------------------------------------------------------------------------

void PhysicsWorld::detachCollider(Collider& c) {
    if (c.proxy_) {
        world_->removeCollisionObject(c.proxy_.get());
        c.proxy_.reset();
    }
    if (Rigidbody* b = c.body_) {
        std::erase(b->bound_, &c);
        if (std::find(b->solids_.begin(), b->solids_.end(), &c) != b->solids_.end()) {
            std::erase(b->solids_, &c);
            // The compound points at this collider's shape, which is about to go.
            if (b->added_) world_->removeRigidBody(b->body_.get());
            b->added_ = false;
            b->dropShapes();
            markDirty(*b);
        }
        c.body_ = nullptr;
    }
}

void PhysicsWorld::rebuildCollider(Collider& c) {
    detachCollider(c);
    c.shape_.reset();  // before makeShape: a mesh reuses the arrays the old shape pointed into
    SceneObject& o = c.object();
    c.shape_ = c.makeShape(o.transform().lossyScale());
    if (!c.shape_) return;  // refused: the collider stays inert until its size is fixed

    Rigidbody* body = nullptr;
    for (SceneObject* p = &o; p && !body; p = p->parent())
        if (auto* rb = p->getComponent<Rigidbody>(); rb && rb->inWorld_) body = rb;

    if (body && !c.isTrigger_) {
        if (c.isConcave() && !body->isKinematic_) {
            c.refuse(std::string(c.type().name), "a dynamic body needs convex colliders");
            c.shape_.reset();
            return;
        }
        c.body_ = body;
        body->bound_.push_back(&c);
        body->solids_.push_back(&c);
        if (body->added_) world_->removeRigidBody(body->body_.get());
        body->added_ = false;
        markDirty(*body);
        return;
    }

    auto proxy = std::make_unique<btCollisionObject>();
    proxy->setCollisionShape(c.shape_.get());
    proxy->setFriction(frictionOf(c));
    proxy->setRestitution(restitutionOf(c));
    proxy->setUserPointer(&c);
    proxy->setUserIndex(kProxyTag);
    proxy->setUserIndex2(int(c.id_));
    proxy->setUserIndex3(c.isTrigger_ ? 1 : 0);
    int group = kStatic;
    if (c.isTrigger_) {
        group = body ? kBodyTrigger : kStaticTrigger;
        proxy->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
    } else {
        proxy->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    // Statics sleep so the world leaves them alone; a body's trigger moves every step.
    proxy->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const glm::vec3 p = o.transform().position();
    const glm::quat q = o.transform().rotation();
    if (bt::finite(p) && bt::finite(q))
        proxy->setWorldTransform(bt::pose(p + q * (c.center_ * o.transform().lossyScale()), q));
    c.lastPos_ = p;
    c.lastRot_ = q;
    c.lastChange_ = o.transform().changeCount();
    if (body) {
        c.body_ = body;
        body->bound_.push_back(&c);
    }
    world_->addCollisionObject(proxy.get(), group, maskOf(group));
    c.proxy_ = std::move(proxy);
}

void PhysicsWorld::rebuildBody(Rigidbody& b) {
    btRigidBody& rb = *b.body_;
    rb.setUserIndex(kBodyTag);
    if (b.added_) world_->removeRigidBody(&rb);
    b.added_ = false;
    // Rebuilt where the simulation had it (or where code moved it), never where it was drawn.
    settle(b);
    b.glide_ = false;  // restarted where it stands: nothing to glide from
    Transform& t = b.transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    b.fromPos_ = b.truePos_ = t.localPosition();
    b.fromRot_ = b.trueRot_ = t.localRotation();
    if (!bt::finite(p) || !bt::finite(q)) {
        logError("Rigidbody of " + b.object().path() + " not simulated: its pose is not finite");
        return;  // tried again when something changes
    }

    b.dropShapes();
    if (b.solids_.size() == 1 && &b.solids_[0]->object() == &b.object() &&
        b.solids_[0]->center_ == glm::vec3(0)) {
        rb.setCollisionShape(b.solids_[0]->shape_.get());  // no compound around one centred solid
    } else if (!b.solids_.empty()) {
        if (!b.compound_) b.compound_ = std::make_unique<btCompoundShape>();
        const glm::quat inv = glm::inverse(q);
        for (Collider* c : b.solids_) {
            Transform& ct = c->transform();
            const glm::quat cq = ct.rotation();
            const glm::vec3 centre = ct.position() + cq * (c->center_ * ct.lossyScale());
            b.compound_->addChildShape(bt::pose(inv * (centre - p), inv * cq), c->shape_.get());
        }
        rb.setCollisionShape(b.compound_.get());
    }
    // The one collider this body is, when it is one (see gatherContacts).
    rb.setUserIndex2(b.solids_.size() == 1 ? int(b.solids_.front()->id_) : 0);
    rb.setUserIndex3(0);
    const btTransform pose = bt::pose(p, q);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    if (b.wasKinematic_ && !b.isKinematic_) {
        // Leaving a rig: the body starts from rest rather than with the rig's speed.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    b.applyProperties();
    const int group = b.isKinematic_ ? kKinematic : kDynamic;
    world_->addRigidBody(&rb, group, b.solids_.empty() ? 0 : maskOf(group));
    b.added_ = true;
    b.wasKinematic_ = b.isKinematic_;
    b.lastChange_ = t.changeCount();
    b.lastPos_ = p;
    b.lastRot_ = q;
    b.wakeUp();
}

void PhysicsWorld::prepare(bool beforeStep) {
    // Colliders first: they decide which bodies need their compound rebuilt.
    // Nothing walks these lists here, so the holes left by removals can go.
    colliders_.compact();
    bodies_.compact();
    while (!dirtyColliders_.empty()) {
        for (Collider* c : dirtyColliders_.take()) {
            c->dirty_ = false;
            if (c->inWorld_) rebuildCollider(*c);
        }
    }
    for (Rigidbody* b : dirtyBodies_.take()) {
        b->dirty_ = false;
        if (b->inWorld_) rebuildBody(*b);
    }
    syncIn(beforeStep);
}

// Poses -----------------------------------------------------------------------------------

void PhysicsWorld::syncIn(bool beforeStep) {
    for (Rigidbody* b : bodies_) {
        if (!b->added_) continue;
        // Read here, on the one walk over the bodies before the step, rather than on a walk
        // of its own: a thousand bodies do not all stay in the cache between two walks.
        if (beforeStep) b->preStepVelocity_ = bt::vec(b->body_->getLinearVelocity());
        syncBody(*b);
    }
    for (Collider* c : colliders_) {
        if (!c->proxy_) continue;
        Transform& t = c->transform();
        if (t.parent() == nullptr && t.changeCount() == c->lastChange_) continue;
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        c->lastChange_ = t.changeCount();
        if (samePose(p, q, c->lastPos_, c->lastRot_)) continue;
        if (!bt::finite(p) || !bt::finite(q)) {
            if (!c->warnedPose_)
                logError("position of " + c->object().path() +
                         " refused: it is not finite; its collider stays where it was");
            c->warnedPose_ = true;
            continue;
        }
        c->warnedPose_ = false;
        c->proxy_->setWorldTransform(bt::pose(p + q * (c->center_ * t.lossyScale()), q));
        world_->updateSingleAabb(c->proxy_.get());
        c->lastPos_ = p;
        c->lastRot_ = q;
    }
}

void PhysicsWorld::syncBody(Rigidbody& b) {
    Transform& t = b.transform();
    const bool rooted = t.parent() == nullptr;
    if (!b.isKinematic_ && rooted && t.changeCount() == b.lastChange_) return;
    glm::vec3 p, lp;
    glm::quat q, lq;
    if (b.drawn_) {
        // A drawn pose is no move: only what code changed since the drawing counts.
        simulatedLocal(b, lp, lq);
        const Transform* parent = t.parent();
        p = parent ? parent->transformPoint(lp) : lp;
        q = parent ? glm::normalize(parent->rotation() * lq) : lq;
    } else {
        p = t.position();
        q = t.rotation();
    }
    if (!b.isKinematic_ && samePose(p, q, b.lastPos_, b.lastRot_)) {
        b.lastChange_ = t.changeCount();
        return;
    }
    if (!bt::finite(p) || !bt::finite(q)) {
        if (!b.warnedPose_)
            logError("position of " + b.object().path() +
                     " refused: it is not finite; the body stays where it was");
        b.warnedPose_ = true;
        return;
    }
    b.warnedPose_ = false;
    btRigidBody& rb = *b.body_;
    const btTransform pose = bt::pose(p, q);
    rb.setWorldTransform(pose);
    if (!b.isKinematic_) {
        // Moved from code: a teleport, with no sweep between the old and new places.
        rb.setInterpolationWorldTransform(pose);
        b.wakeUp();
        if (b.interpolate_) {
            // Nor any drawing between them: what code moved is shown where it put it.
            if (!b.drawn_) {
                lp = t.localPosition();
                lq = t.localRotation();
            }
            if (lp != b.truePos_) b.truePos_ = b.fromPos_ = lp;
            if (lq != b.trueRot_) b.trueRot_ = b.fromRot_ = lq;
        }
    }
    world_->updateSingleAabb(&rb);
    b.lastChange_ = t.changeCount();
    b.lastPos_ = p;
    b.lastRot_ = q;
}

void PhysicsWorld::simulatedLocal(const Rigidbody& b, glm::vec3& p, glm::quat& q) {
    const Transform& t = b.transform();
    p = t.localPosition();
    q = t.localRotation();
    if (!b.drawn_) return;
    if (p == b.drawnPos_) p = b.truePos_;
    if (q == b.drawnRot_) q = b.trueRot_;
}

void PhysicsWorld::settle(Rigidbody& b) {
    if (!b.drawn_) return;
    Transform& t = b.transform();
    glm::vec3 p;
    glm::quat q;
    simulatedLocal(b, p, q);
    b.drawn_ = false;
    if (p == t.localPosition() && q == t.localRotation()) return;
    // Untouched since the drawing, it is back where the simulation last left it.
    const bool untouched = t.changeCount() == b.lastChange_;
    t.setLocalPose(p, q);
    if (untouched) b.lastChange_ = t.changeCount();
}

void PhysicsWorld::settleAll() {
    if (!anyDrawn_) return;
    anyDrawn_ = false;
    for (Rigidbody* b : bodies_) settle(*b);
}

void PhysicsWorld::beforePhysicsStep() {
    settleAll();
    // A kinematic body is moved by the step's hooks, so its drawing starts from before them;
    // so does a free one's that the hooks glide.
    for (Rigidbody* b : bodies_) {
        if (!b->interpolate_) continue;
        const Transform& t = b->transform();
        b->glide_ = false;
        b->hookPos_ = t.localPosition();
        b->hookRot_ = t.localRotation();
        if (!b->isKinematic_) continue;
        b->fromPos_ = b->hookPos_;
        b->fromRot_ = b->hookRot_;
    }
}

void PhysicsWorld::afterPhysicsSteps(float fraction) {
    for (Rigidbody* b : bodies_) {
        if (!b->interpolate_ || !b->added_) continue;
        // What code moved since the last drawing reaches the simulation before it is drawn.
        syncBody(*b);
        glm::vec3 p;
        glm::quat q;
        simulatedLocal(*b, p, q);
        if (!bt::finite(p) || !bt::finite(q)) continue;  // refused above: left as code put it
        if (p != b->truePos_) b->truePos_ = b->fromPos_ = p;
        if (q != b->trueRot_) b->trueRot_ = b->fromRot_ = q;
        // A body at rest is drawn exactly where it rests, not a rounding away.
        const glm::vec3 dp =
            b->fromPos_ == b->truePos_ ? b->truePos_ : glm::mix(b->fromPos_, b->truePos_, fraction);
        const glm::quat dq = roundingApart(b->fromRot_, b->trueRot_)
                                 ? b->trueRot_
                                 : glm::normalize(glm::slerp(b->fromRot_, b->trueRot_, fraction));
        Transform& t = b->transform();
        if (dp != t.localPosition() || dq != t.localRotation()) t.setLocalPose(dp, dq);
        b->drawnPos_ = dp;
        b->drawnRot_ = dq;
        b->drawn_ = true;
        b->lastChange_ = t.changeCount();
        anyDrawn_ = true;
    }
}

void PhysicsWorld::writeBack() {
    for (Rigidbody* b : bodies_) {
        if (!b->added_ || b->isKinematic_ || !b->body_->isActive()) continue;
        const btTransform& pose = b->body_->getWorldTransform();
        Transform& t = b->transform();
        t.setPositionAndRotation(bt::vec(pose.getOrigin()), bt::quat(pose.getRotation()));
        b->lastChange_ = t.changeCount();
        if (t.parent()) {
            b->lastPos_ = t.position();
            b->lastRot_ = t.rotation();
        }
        if (b->interpolate_) {
            b->truePos_ = t.localPosition();
            b->trueRot_ = t.localRotation();
        }
    }
}

// The step ----------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    settleAll();  // stepped on its own, with no world around it
    prepare(true);
    if (dt != dragStep_) {
        dragStep_ = dt;
        for (Rigidbody* b : bodies_) b->applyDrag();
    }
    // A dynamic body's drawing runs from where it starts this step to where the step leaves
    // it; a kinematic one's from before the step's hooks to where they have put it now.
    for (Rigidbody* b : bodies_) {
        if (!b->interpolate_) continue;
        const Transform& t = b->transform();
        b->truePos_ = t.localPosition();
        b->trueRot_ = t.localRotation();
        if (b->isKinematic_) continue;
        b->fromPos_ = b->glide_ ? b->hookPos_ : b->truePos_;
        b->fromRot_ = b->glide_ ? b->hookRot_ : b->trueRot_;
        b->glide_ = false;
    }
    // One substep of exactly dt: the world already slices time into physics steps.
    world_->stepSimulation(dt, 0, dt);
    writeBack();
    std::vector<Event> events;
    gatherContacts(events);
    deliver(events);
}

// Contacts --------------------------------------------------------------------------------

std::size_t PhysicsWorld::contactCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) n += pairs_.at(i).touching;
    return n;
}

void PhysicsWorld::gatherContacts(std::vector<Event>& events) {
    ++stepCount_;
    auto velocityOf = [](const Collider& c) {
        return c.body_ ? c.body_->preStepVelocity_ : glm::vec3(0);
    };
    // One contact point of the pair `key` (a the lower id); `resolvePair` names the two
    // colliders when the pair is new.
    auto visit = [&](std::uint64_t key, Pair*& cached, auto&& resolvePair, bool trigger,
                     float separation, const glm::vec3& normal, const glm::vec3& onB) {
        if (!cached) {
            auto [found, fresh] = pairs_.tryEmplace(key);
            cached = found;
            if (fresh) {
                auto [a, b] = resolvePair();
                cached->a = a;
                cached->b = b;
                cached->trigger = trigger;
                // Bullet's solver already slows bodies on a point ahead of the touch, so the
                // speed of approach is the one from before that first point.
                cached->approach = velocityOf(*b) - velocityOf(*a);
            }
        }
        Pair& pair = *cached;
        if (pair.seenStep != stepCount_) {
            pair.seenStep = stepCount_;
            pair.event = kNoEvent;
        }
        const bool close = separation <= (trigger ? 0.0f : kContactOffset);
        if (!close) return;
        pair.closeStep = stepCount_;
        if (!pair.touching) {
            pair.touching = true;
            pair.event = events.size();
            events.push_back({key, true, pair.a, pair.b, trigger, {}, true, true, pair.approach});
        }
        if (!trigger && pair.event != kNoEvent)
            events[pair.event].contacts.push_back({onB, normal, separation});
    };
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const int id0 = o0->getUserIndex2(), id1 = o1->getUserIndex2();
        if (id0 > 0 && id1 > 0 && id0 != id1) {
            // Each side is one collider, known by the id on its Bullet object: the pair is
            // found once for the whole manifold, without reaching into the components.
            const bool trigger = (o0->getUserIndex3() | o1->getUserIndex3()) != 0;
            const bool swapped = id0 > id1;
            const std::uint64_t key = swapped ? pairKey(std::uint32_t(id1), std::uint32_t(id0))
                                              : pairKey(std::uint32_t(id0), std::uint32_t(id1));
            auto resolvePair = [&] {
                Collider* a = resolve(o0, -1);
                Collider* b = resolve(o1, -1);
                return swapped ? std::pair(b, a) : std::pair(a, b);
            };
            // Only the distances decide whether the pair is near or touching; the points'
            // places are read for a pair that begins to touch in this step, the one time
            // its event carries them.
            const float reach = trigger ? 0.0f : kContactOffset;
            int first = -1, firstClose = -1;
            for (int j = 0; j < points && firstClose < 0; ++j) {
                const float separation = m->getContactPoint(j).getDistance();
                if (trigger && separation > 0) continue;
                if (first < 0) first = j;
                if (separation <= reach) firstClose = j;
            }
            if (first < 0) continue;
            Pair* cached = nullptr;
            auto pointOf = [&](int j, float& separation, glm::vec3& normal, glm::vec3& onB) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                separation = pt.getDistance();
                // Bullet's normal points from body 1 toward body 0; events see b from a.
                normal = swapped ? -bt::vec(pt.m_normalWorldOnB) : bt::vec(pt.m_normalWorldOnB);
                onB = bt::vec(swapped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            };
            float separation;
            glm::vec3 normal, onB;
            pointOf(firstClose >= 0 ? firstClose : first, separation, normal, onB);
            visit(key, cached, resolvePair, trigger, separation, normal, onB);
            if (firstClose < 0 || trigger || cached->event == kNoEvent) continue;
            for (int j = firstClose + 1; j < points; ++j) {
                pointOf(j, separation, normal, onB);
                if (separation <= reach)
                    visit(key, cached, resolvePair, trigger, separation, normal, onB);
            }
            continue;
        }
        // A body of several solids: each point says which of them it is.
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        Pair* cached = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* a = resolve(o0, pt.m_index0);
            Collider* b = resolve(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            const bool trigger = a->isTrigger_ || b->isTrigger_;
            const float separation = pt.getDistance();
            if (trigger && separation > 0) continue;
            glm::vec3 normal = bt::vec(pt.m_normalWorldOnB);
            glm::vec3 onB = bt::vec(pt.getPositionWorldOnB());
            if (a->id_ > b->id_) {
                std::swap(a, b);
                normal = -normal;
                onB = bt::vec(pt.getPositionWorldOnA());
            }
            if (a != lastA || b != lastB) cached = nullptr;
            lastA = a;
            lastB = b;
            visit(
                pairKey(a->id_, b->id_), cached, [&] { return std::pair(a, b); }, trigger,
                separation, normal, onB);
        }
    }
    for (std::size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_.at(i);
        if (pair.touching && pair.closeStep != stepCount_) {
            if (pair.toldA || pair.toldB)
                events.push_back({pairs_.keyAt(i),
                                  false,
                                  pair.a,
                                  pair.b,
                                  pair.trigger,
                                  {},
                                  pair.toldA,
                                  pair.toldB,
                                  velocityOf(*pair.b) - velocityOf(*pair.a)});
            pair.touching = false;
            pair.toldA = pair.toldB = false;
            pair.approach = velocityOf(*pair.b) - velocityOf(*pair.a);
        }
        if (!pair.touching && pair.seenStep != stepCount_)
            pairs_.eraseAt(i);  // the last pair moves here, and is looked at next
        else
            ++i;
    }
    // Ends before beginnings, so a pair that swaps partners in one step reads in order.
    std::stable_partition(events.begin(), events.end(), [](const Event& e) { return !e.begin; });
}

void PhysicsWorld::endPairsOf(Collider& c, bool deliverExits) {
    std::vector<Event> ending;
    for (std::size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_.at(i);
        if (pair.a.get() == &c || pair.b.get() == &c || !pair.a || !pair.b) {
            if (pair.touching && (pair.toldA || pair.toldB) && deliverExits)
                ending.push_back({pairs_.keyAt(i),
                                  false,
                                  pair.a,
                                  pair.b,
                                  pair.trigger,
                                  {},
                                  pair.toldA,
                                  pair.toldB,
                                  glm::vec3(0)});
            pairs_.eraseAt(i);
        } else {
            ++i;
        }
    }
    deliver(ending);
}

void PhysicsWorld::deliver(std::vector<Event>& events) {
    for (Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // A begin is delivered side by side only while the pair lasts: a hook on the first
        // side may switch a collider off, and then the second side hears nothing at all.
        auto tell = [&](bool sideA) {
            if (!e.begin) return sideA ? e.toA : e.toB;
            Pair* found = pairs_.find(e.key);
            if (!found || !found->touching || found->a != a || found->b != b) return false;
            bool& told = sideA ? found->toldA : found->toldB;
            if (told) return false;
            told = true;
            return true;
        };
        if (e.trigger) {
            if (tell(true))
                forEachComponent(a->object(), [&](Component& comp) {
                    e.begin ? comp.onTriggerEnter(*b) : comp.onTriggerExit(*b);
                });
            if (e.a && e.b && tell(false))
                forEachComponent(b->object(), [&](Component& comp) {
                    e.begin ? comp.onTriggerEnter(*a) : comp.onTriggerExit(*a);
                });
            continue;
        }
        if (tell(true)) {
            Collision toA;
            toA.collider = b;
            toA.rigidbody = b->body_;
            toA.contacts = e.contacts;
            toA.relativeVelocity = e.relative;
            forEachComponent(a->object(), [&](Component& comp) {
                e.begin ? comp.onCollisionStart(toA) : comp.onCollisionEnd(toA);
            });
        }
        if (!e.a || !e.b || !tell(false)) continue;
        Collision toB;
        toB.collider = a;
        toB.rigidbody = a->body_;
        toB.relativeVelocity = -e.relative;
        for (const ContactPoint& cp : e.contacts)
            toB.contacts.push_back(
                {cp.point + cp.normal * cp.separation, -cp.normal, cp.separation});
        forEachComponent(b->object(), [&](Component& comp) {
            e.begin ? comp.onCollisionStart(toB) : comp.onCollisionEnd(toB);
        });
    }
}

// Queries ---------------------------------------------------------------------------------

namespace {
// Whether a query should look at a broadphase entry: solids always, triggers if asked, and
// never the colliders of the body the query ignores.
// (A body's solid colliders are children of its one compound collision object.)
bool queryWants(btBroadphaseProxy* proxy, bool triggers, const btCollisionObject* ignore) {
    if (proxy->m_collisionFilterGroup & kTriggers) {
        if (!triggers) return false;
    } else if ((proxy->m_collisionFilterGroup & kAll) == 0) {
        return false;
    }
    return !ignore || static_cast<const btCollisionObject*>(proxy->m_clientObject) != ignore;
}

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, bool triggers,
               const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), triggers(triggers), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryWants(proxy, triggers, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    bool triggers;
    const btCollisionObject* ignore;
    int child = -1;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, bool triggers,
                 const btCollisionObject* ignore)
        : ClosestConvexResultCallback(from, to), triggers(triggers), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryWants(proxy, triggers, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int found = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btScalar kept = ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        if (m_hitCollisionObject == r.m_hitCollisionObject) child = found;
        return kept;
    }
    bool triggers;
    const btCollisionObject* ignore;
    int child = -1;
};

bool validQuery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    return bt::finite(origin) && bt::finite(direction) && glm::length(direction) > 0 &&
           !std::isnan(maxDistance) && maxDistance >= 0;
}
}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, QueryTriggers triggers, const Rigidbody* ignore) {
    if (!validQuery(origin, direction, maxDistance)) {
        logError(
            "ray cast refused: it needs a finite origin, a non-zero direction and a "
            "distance of 0 or more");
        return false;
    }
    // Bullet's ray is a segment; a very long one only loses precision.
    const float reach = std::min(maxDistance, 1.0e6f);
    if (reach == 0) return false;
    prepare();
    const glm::vec3 dir = glm::normalize(direction);
    const btVector3 from = bt::vec(origin);
    const btVector3 to = bt::vec(origin + dir * reach);
    ClosestHit cb(from, to, triggers == QueryTriggers::Collide,
                  ignore ? ignore->body_.get() : nullptr);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = resolve(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit.point = bt::vec(cb.m_hitPointWorld);
    hit.normal = glm::normalize(bt::vec(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = c;
    hit.rigidbody = c->body_;
    return true;
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, QueryTriggers triggers,
                              const Rigidbody* ignore) {
    if (!validQuery(origin, direction, maxDistance) || !(radius > 0) || !std::isfinite(radius)) {
        logError(
            "sphere cast refused: it needs a finite origin, a positive radius, a non-zero "
            "direction and a distance of 0 or more");
        return false;
    }
    const float reach = std::min(maxDistance, 1.0e5f);
    prepare();
    const glm::vec3 dir = glm::normalize(direction);
    btSphereShape ball(radius);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(bt::vec(origin));
    to.setOrigin(bt::vec(origin + dir * reach));
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), triggers == QueryTriggers::Collide,
                    ignore ? ignore->body_.get() : nullptr);
    world_->convexSweepTest(&ball, from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = resolve(cb.m_hitCollisionObject, cb.child);
    if (!c) return false;
    hit.point = bt::vec(cb.m_hitPointWorld);
    const glm::vec3 n = bt::vec(cb.m_hitNormalWorld);
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -dir;
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = c;
    hit.rigidbody = c->body_;
    return true;
}

}  // namespace sp
