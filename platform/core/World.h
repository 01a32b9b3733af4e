#pragma once
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/HookRoster.h"
#include "platform/core/Lifetime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/WorldSystem.h"

namespace sp {

class Component;

// Everything that lives: the scene trees, the hook rosters, the clocks, the scheduler and the
// engine systems. One per running game (and one per test).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the running game (or test) made last; for the engine's static accessors.
    static World* current();
    void makeCurrent();

    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    // Objects ----------------------------------------------------------------------------
    // A new active object under `parent` (nullptr: a new root of the current scene).
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // A new root that stays dormant (no hooks run) until attach(); used to build whole trees.
    SceneObject* createDetached(std::string name);
    // Takes a dormant root in: its active objects get their create and enable hooks.
    void attach(SceneObject& root);
    // Copies a template tree, re-pointing references inside it to the copy, under `parent`.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& original, const glm::vec3& position,
                             const glm::quat& rotation, SceneObject* parent = nullptr);
    // Destroys at the end of this frame, or once `delay` seconds of scaled time have passed.
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Component& component);
    // Destroys at once; for the scene manager between frames, never from a hook.
    void destroyImmediate(SceneObject& object);

    const ObjectList& roots() const { return roots_; }
    // Finds an object by path from a root ("Canvas/PausePanel"), inactive ones included.
    SceneObject* find(std::string_view path) const;
    // The first live component of type T, in scene order, inactive objects included if asked.
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;

    int currentScene() const { return currentScene_; }
    void setCurrentScene(int id) { currentScene_ = id; }

    // Systems -----------------------------------------------------------------------------
    template <class T, class... A>
    T& addSystem(A&&... args);
    template <class T>
    T* system() const;

    // The frame ------------------------------------------------------------------------------
    void step(float unscaledDt);
    void stepFrames(int frames, float unscaledDt) {
        for (int i = 0; i < frames; ++i) step(unscaledDt);
    }

private:
    friend class SceneObject;
    friend class Component;

    void refreshActivation(SceneObject& o);
    void createComponent(Component& c);
    void goLive(Component& c);
    void goDormant(Component& c);
    void registerHooks(Component& c);
    void runFirstFrames();
    void runPhysicsSteps();
    void runRoster(HookList list, void (Component::*hook)());
    void flushDestroys();
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    void deliverDestroyHooks(SceneObject& o);
    std::unique_ptr<SceneObject> detach(SceneObject& o);
    void adopt(std::unique_ptr<SceneObject> o, SceneObject* parent);
    SceneObject* copyDormant(const SceneObject& original, SceneObject* parent);
    void wake(SceneObject& copy);

    GameTime time_;
    Scheduler scheduler_{time_};
    ObjectList roots_;
    HookRoster rosters_[static_cast<int>(HookList::Count)] = {HookRoster(0), HookRoster(1),
                                                              HookRoster(2)};
    HookRoster firstFrame_{static_cast<int>(HookList::Count)};
    double physicsAccumulator_ = 0;

    struct PendingDestroy {
        double due;
        std::uint64_t seq;
        Ref<SceneObject> object;
        bool operator>(const PendingDestroy& o) const {
            return due != o.due ? due > o.due : seq > o.seq;
        }
    };
    std::priority_queue<PendingDestroy, std::vector<PendingDestroy>, std::greater<PendingDestroy>>
        pendingDestroy_;
    std::vector<Ref<SceneObject>> destroyAtFrameEnd_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::uint64_t destroySeq_ = 0;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    int currentScene_ = 0;
};

template <class T, class... A>
T& World::addSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *s;
    systemsByType_[typeid(T)] = s.get();
    systems_.push_back(std::move(s));
    return ref;
}

template <class T>
T* World::system() const {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
        if (!r->attachedRoot_) continue;
        auto found = r->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

template <class T>
T* World::findComponent(bool includeInactive) const {
    for (const auto& r : roots_) {
        if (!r->attachedRoot_) continue;
        if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace sp
