#include "platform/core/World.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace sp {

namespace {
World* g_current = nullptr;
}

World::World() { g_current = this; }

World::~World() {
    // Everything goes with its disable and destroy hooks, as in a scene change.
    while (!roots_.empty()) destroyNow(*roots_.back());
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }
void World::makeCurrent() { g_current = this; }

// Objects ------------------------------------------------------------------------------------

SceneObject* World::createObject(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = o.get();
    if (!parent) raw->attachedRoot_ = true;
    adopt(std::move(o), parent);
    refreshActivation(*raw);
    return raw;
}

SceneObject* World::createDetached(std::string name) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = o.get();
    adopt(std::move(o), nullptr);
    return raw;
}

void World::attach(SceneObject& root) {
    if (root.parent_ || root.attachedRoot_) return;
    root.attachedRoot_ = true;
    refreshActivation(root);
}

std::unique_ptr<SceneObject> World::detach(SceneObject& o) {
    ObjectList& list = o.parent_ ? o.parent_->children_ : roots_;
    std::unique_ptr<SceneObject> owned = list.take(o);
    o.parent_ = nullptr;
    return owned;
}

void World::adopt(std::unique_ptr<SceneObject> o, SceneObject* parent) {
    o->parent_ = parent;
    if (parent) {
        o->setSceneId(parent->sceneId_);
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
}

SceneObject* World::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name_ != head || r->destroyPending_ || !r->attachedRoot_) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* found = r->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
// Copies one object, its components' scene fields and its children, remembering what became
// of every original so references can be re-pointed afterwards.
struct CopyMap : RefRemap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    SceneObject* object(SceneObject* o) const override {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* component(Component* c) const override {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

void copyTree(const SceneObject& from, SceneObject& to, World& world, CopyMap& map) {
    map.objects[&from] = &to;
    to.setTag(from.tag());
    to.setActive(from.activeSelf());
    Transform& t = to.transform();
    t.setLocalPosition(from.transform().localPosition());
    t.setLocalRotation(from.transform().localRotation());
    t.setLocalScale(from.transform().localScale());
    for (const auto& c : from.components()) {
        if (c->destroyPending()) continue;
        Component* copy = to.addComponent(c->type());
        if (!copy) continue;
        map.components[c.get()] = copy;
        for (const FieldInfo& f : c->type().fields)
            f.type->copy(f.address(*copy), f.address(const_cast<Component&>(*c)));
        copy->setEnabled(c->enabled());
    }
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        const SceneObject& child = *from.child(i);
        if (child.destroyPending()) continue;
        SceneObject* childCopy = world.createObject(child.name(), &to);
        copyTree(child, *childCopy, world, map);
    }
}
}  // namespace

SceneObject* World::copyDormant(const SceneObject& original, SceneObject* parent) {
    // Built dormant so no hook sees a half-copied tree or a reference still into the original.
    SceneObject* copy = createDetached(original.name());
    CopyMap map;
    copyTree(original, *copy, *this, map);
    for (const auto& entry : map.components) {
        Component* to = entry.second;
        for (const FieldInfo& f : to->type().fields)
            if (f.type->remap) f.type->remap(f.address(*to), map);
    }
    if (parent) adopt(detach(*copy), parent);
    return copy;
}

void World::wake(SceneObject& copy) {
    if (copy.parent_)
        refreshActivation(copy);
    else
        attach(copy);
}

SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject* copy = copyDormant(original, parent);
    wake(*copy);
    return copy;
}

SceneObject* World::instantiate(const SceneObject& original, const glm::vec3& position,
                                const glm::quat& rotation, SceneObject* parent) {
    SceneObject* copy = copyDormant(original, parent);
    // Placed before its hooks run, as a freshly spawned object would be.
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    wake(*copy);
    return copy;
}

void World::destroy(SceneObject& object, float delay) {
    if (object.destroyPending_) return;
    if (delay > 0) {
        pendingDestroy_.push({time_.time() + delay, destroySeq_++, &object});
        return;
    }
    // Most destroys are for this frame's end; they queue in order, no heap needed.
    object.destroyPending_ = true;
    destroyAtFrameEnd_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingComponentDestroy_.push_back(&component);
}

void World::destroyImmediate(SceneObject& object) { destroyNow(object); }

// Activation -----------------------------------------------------------------------------------

void World::refreshActivation(SceneObject& o) {
    const bool want =
        o.activeSelf_ && (o.parent_ ? o.parent_->activeInHierarchy_ : o.attachedRoot_);
    if (want == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = want;
    // Indexes, not iterators: a hook may add components or children, or flip this object back.
    if (want) {
        for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i)
            createComponent(*o.components_[i]);
        for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
            Component& c = *o.components_[i];
            if (c.enabled_ && !c.live_ && !c.destroyPending_) goLive(c);
        }
    } else {
        for (std::size_t i = 0; i < o.components_.size() && !o.activeInHierarchy_; ++i) {
            Component& c = *o.components_[i];
            if (c.live_) goDormant(c);
            c.stopAllRoutines();
            c.cancelInvoke();
        }
    }
    for (std::size_t i = 0; i < o.children_.size() && o.activeInHierarchy_ == want; ++i)
        refreshActivation(*o.children_.at(i));
}

void World::createComponent(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.onCreate();
}

void World::goLive(Component& c) {
    c.live_ = true;
    registerHooks(c);
    c.onEnable();
}

void World::goDormant(Component& c) {
    c.live_ = false;
    for (auto& r : rosters_) r.remove(c);
    firstFrame_.remove(c);
    c.onDisable();
}

void World::registerHooks(Component& c) {
    const unsigned hooks = c.type_->hooks;
    if (!c.started_) {
        // Nothing runs before the first-frame hook, so a new component waits for the next
        // frame's first-frame phase before it joins any roster.
        if (hooks & (kHookFirstFrame | kHookFrame | kHookPhysicsStep | kHookAfterFrame))
            firstFrame_.add(c);
        else
            c.started_ = true;
        return;
    }
    if (hooks & kHookFrame) rosters_[int(HookList::Frame)].add(c);
    if (hooks & kHookPhysicsStep) rosters_[int(HookList::PhysicsStep)].add(c);
    if (hooks & kHookAfterFrame) rosters_[int(HookList::AfterFrame)].add(c);
}

// The frame -------------------------------------------------------------------------------------
//
// One frame, in this order (every game rule about "before" and "after" rests on it):
//  1. the clocks advance by the frame time times the time scale, then the systems' frame
//     start (input received since the last frame becomes this frame's presses and releases;
//     audio play time moves on);
//  2. first-frame hooks of components that went live since the last frame, in the order
//     they went live; each then joins the rosters of the hooks its type overrides;
//  3. the physics steps due: scaled time accumulates and every whole 0.02 s runs the
//     physics-step hooks, then each system's physicsStep (simulation, then contact hooks),
//     at most GameTime::maxStepsPerFrame times; at time scale 0 none run; then, steps or
//     none, bodies that interpolate are placed between their last two steps' poses by how
//     far time has gone toward the next one (everything after this sees the drawn pose,
//     up to one step behind the simulation; the physics-step hooks see the simulation's);
//  4. every-frame hooks, in roster order;
//  5. timed sequences and delayed calls that are due (next-frame waiters first);
//  6. the systems' frame work (animation, navigation agents);
//  7. after-frame hooks;
//  8. the systems' late-frame work (cameras, audio, what will be drawn);
//  9. destruction of objects and components whose destroy is due: disable hooks, then
//     destroy hooks, then references to them read as none;
// 10. the systems' end-of-frame work (a finished background load switches scenes here).
// Drawing follows, outside the world, from the state left by all of the above.
// Components that go live during a phase wait for the next frame's first-frame phase;
// components that go dormant are skipped from that moment on.
void World::step(float unscaledDt) {
    time_.beginFrame(unscaledDt);
    for (auto& s : systems_) s->beginFrame();
    runFirstFrames();
    runPhysicsSteps();
    runRoster(HookList::Frame, &Component::onFrame);
    scheduler_.runDue();
    for (auto& s : systems_) s->frame();
    runRoster(HookList::AfterFrame, &Component::onAfterFrame);
    for (auto& s : systems_) s->lateFrame();
    flushDestroys();
    for (auto& s : systems_) s->endOfFrame();
}

void World::runFirstFrames() {
    std::vector<Component*> starting = firstFrame_.take();
    for (Component* c : starting) {
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->onFirstFrame();
        if (c->live_) registerHooks(*c);
    }
}

void World::runPhysicsSteps() {
    const float step = time_.fixedDeltaTime;
    physicsAccumulator_ += time_.deltaTime_;
    int steps = 0;
    // The small tolerance keeps 50 frames of 0.02 s from losing a step to rounding.
    while (physicsAccumulator_ >= step - 1e-7 && steps < time_.maxStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        time_.inPhysicsStep_ = true;
        for (auto& s : systems_) s->beforePhysicsStep();
        runRoster(HookList::PhysicsStep, &Component::onPhysicsStep);
        for (auto& s : systems_) s->physicsStep(step);
        time_.inPhysicsStep_ = false;
    }
    if (steps == time_.maxStepsPerFrame && physicsAccumulator_ > step)
        physicsAccumulator_ = 0;  // dropped: catching up would only make the next frame slower
    const float fraction =
        step > 0 ? std::clamp(float(physicsAccumulator_ / step), 0.0f, 1.0f) : 0.0f;
    for (auto& s : systems_) s->afterPhysicsSteps(fraction);
}

void World::runRoster(HookList list, void (Component::*hook)()) {
    HookRoster& roster = rosters_[int(list)];
    const std::size_t n = roster.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = roster.at(i)) (c->*hook)();
    roster.compact();
}

// Destruction -------------------------------------------------------------------------------

void World::flushDestroys() {
    // Destroy hooks may destroy more; those go in the same flush, a bounded number of rounds.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        std::vector<Ref<Component>> comps;
        comps.swap(pendingComponentDestroy_);
        for (auto& r : comps)
            if (Component* c = r.get()) {
                destroyComponentNow(*c);
                any = true;
            }
        // Delayed ones that came due first (they were asked for earlier), then this frame's.
        std::vector<Ref<SceneObject>> due;
        while (!pendingDestroy_.empty() && time_.reached(pendingDestroy_.top().due)) {
            due.push_back(pendingDestroy_.top().object);
            pendingDestroy_.pop();
        }
        if (due.empty())
            due.swap(destroyAtFrameEnd_);
        else
            due.insert(due.end(), destroyAtFrameEnd_.begin(), destroyAtFrameEnd_.end());
        destroyAtFrameEnd_.clear();
        for (auto& r : due)
            if (SceneObject* o = r.get()) {
                destroyNow(*o);
                any = true;
            }
        if (!any) break;
    }
}

void World::deliverDestroyHooks(SceneObject& o) {
    o.destroyPending_ = true;
    for (std::size_t i = 0; i < o.children_.size(); ++i) deliverDestroyHooks(*o.children_.at(i));
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        c.destroyPending_ = true;
        c.stopAllRoutines();
        c.cancelInvoke();
        if (c.created_) c.onDestroy();
    }
}

void World::destroyNow(SceneObject& o) {
    Ref<SceneObject> self(&o);
    // Disable hooks first, exactly as a deactivation would deliver them.
    if (o.activeInHierarchy_) {
        o.activeSelf_ = false;
        refreshActivation(o);
    }
    if (!self) return;
    deliverDestroyHooks(o);
    if (!self) return;
    detach(o);  // the returned owner frees the tree here
}

void World::destroyComponentNow(Component& c) {
    SceneObject& o = *c.owner_;
    if (c.live_) goDormant(c);
    c.stopAllRoutines();
    c.cancelInvoke();
    if (c.created_) c.onDestroy();
    std::erase_if(o.components_, [&](const auto& p) { return p.get() == &c; });
}

}  // namespace sp
