#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Transform.h"

namespace sp {

class Component;
class World;
struct TypeInfo;

// A node of the scene tree. Owns its children and its components; the world owns the roots.
class SceneObject : public Lifetime {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // In the live scene tree (not a dormant tree being built or a template kept aside).
    bool attached() const;
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the disable hooks (deactivation) or the create and enable hooks (activation) of
    // this object and its children whose state changes, parents before children.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return children_.at(i); }
    const ObjectList& children() const { return children_; }
    int siblingIndex() const;
    // Re-parents under `parent` (nullptr: the scene root), keeping the world pose if asked.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // Finds a descendant by a path of child names ("Canvas/PausePanel").
    SceneObject* find(std::string_view path) const;
    // Path of names from the root ("Canvas/PausePanel").
    std::string path() const;

    // Keeps this object's tree alive across scene changes (the whole root is kept).
    void markSurvive();
    bool survives() const;
    // Scene the object belongs to; objects made from code belong to the world's current scene.
    int sceneId() const { return sceneId_; }
    void setSceneId(int id);
    bool destroyPending() const { return destroyPending_; }

    // Components -----------------------------------------------------------------------
    template <class T>
    T* addComponent();
    Component* addComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(const TypeInfo& type) const;

private:
    friend class World;
    friend class Component;
    friend class ObjectList;
    void attachComponent(std::unique_ptr<Component> c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    ObjectList children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool attachedRoot_ = false;  // a root the world has taken in (detached trees stay dormant)
    bool survives_ = false;
    bool destroyPending_ = false;
    int sceneId_ = 0;
    std::uint32_t listSlot_ = 0;  // place in its parent's children or the world's roots
};

}  // namespace sp

#include "platform/core/SceneObject.inl"
