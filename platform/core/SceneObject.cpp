/*
 * Keeps an object's place in the scene tree, its activation and its components. Each parent owns
 * its children, so setParent passes ownership through the world's detach and adopt and then
 * refreshes activation. Whether a tree is attached or survives is stored on its root and read by
 * climbing parent_. A new component is handed to the world at once only if the object is active.
 */
#include "platform/core/SceneObject.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace sp {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), sceneId_(world.currentScene()) {}

SceneObject::~SceneObject() {
    markDead();
    // Children first, then components, so nothing outlives what it may point into.
    children_.clear();
    components_.clear();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->refreshActivation(*this);
}

bool SceneObject::attached() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->attachedRoot_;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

int SceneObject::siblingIndex() const {
    const ObjectList& list = parent_ ? parent_->children_ : world_->roots();
    // With A taken out of A, B, C, B still holds slot 1 until indexOf squeezes out the hole and
    // gives 0.
    return static_cast<int>(list.indexOf(*this));
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Climbing from the new parent also catches an object parented to itself; a cycle would leave
    // the subtree owning itself.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            logError("cannot parent " + path() + " under its own descendant");
            return;
        }
    }
    // Read before the move, while the old parent chain still applies.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    const bool live = root().attachedRoot_;
    std::unique_ptr<SceneObject> self = world_->detach(*this);
    world_->adopt(std::move(self), parent);
    // Only a root's flag counts, so a child clears its own and a new root takes over the state of
    // the tree it left.
    attachedRoot_ = parent ? false : live;
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1);
        for (int i = 0; i < 3; ++i)
            if (std::abs(parentScale[i]) < 1e-6f) parentScale[i] = 1;  // a flat parent: keep local
        // World scale 6 under a parent of scale 2 gives local scale 3, axis by axis.
        transform_.setLocalScale(scale / parentScale);
    }
    world_->refreshActivation(*this);
}

// "Arm/Hand" looks for Arm among the direct children, then Hand below it. The first match is
// final: if a second Arm holds the Hand, the result is null. An empty path gives this object.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty() && o) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : o->children_)
            if (c->name_ == head && !c->destroyPending_) {
                next = c.get();
                break;
            }
        o = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void SceneObject::markSurvive() { root().survives_ = true; }
bool SceneObject::survives() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->survives_;
}

void SceneObject::setSceneId(int id) {
    sceneId_ = id;
    for (auto& c : children_) c->setSceneId(id);
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (!type.create) {
        logError(type.name + " cannot be added: it has no default construction");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    // Set before attaching, since getComponent reads type_ on every component in the list.
    c->type_ = &type;
    Component* raw = c.get();
    attachComponent(std::move(c));
    return raw;
}

void SceneObject::attachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        world_->createComponent(ref);
        // State is tested again because createComponent may have changed it or already made the
        // component live.
        if (ref.enabled_ && activeInHierarchy_ && !ref.live_) world_->goLive(ref);
    }
}

// Asking for a base type also finds derived ones, in the order they were attached.
Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->type_->isA(type) && !c->destroyPending_) return c.get();
    return nullptr;
}

}  // namespace sp
