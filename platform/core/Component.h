#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Routine.h"

namespace sp {

class SceneObject;
class Transform;
class World;
class GameTime;
class Collider;
struct Collision;
struct TypeInfo;
struct RoutineSet;

// Lists a component can sit in while it is live; see World::step for the order they run in.
enum class HookList : int { Frame, PhysicsStep, AfterFrame, Count };

// The base of every behaviour. A component type declares
//   static constexpr std::string_view kTypeName = "Name";
//   static void describe(TypeBuilder<Name>&);
// and overrides only the hooks it needs; the world calls only the hooks a type overrides.
class Component : public Lifetime {
public:
    Component();
    ~Component() override;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const GameTime& time() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return destroyPending_; }

    // Hooks, in the order a component meets them.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionStart(Collision&) {}
    virtual void onCollisionEnd(Collision&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Timed sequences. A sequence runs at once up to its first wait. Several may share a name;
    // stopping a name stops all of them. All end when the object is deactivated or destroyed.
    void startRoutine(std::string_view name, Routine routine);
    // Starts the sequence this type registered under `name`; false (and an error line) if none.
    bool startRoutine(std::string_view name);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRunning(std::string_view name) const;

    // Delayed calls: runs this type's registered zero-argument operation `op` after `seconds`
    // of scaled time. False (and an error line) when the type has no such operation.
    bool invoke(std::string_view op, float seconds);
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;

    template <class T>
    T* getComponent() const;

private:
    friend class World;
    friend class SceneObject;
    friend class Scheduler;
    friend struct RosterAccess;
    void endRoutines(bool calls, bool sequences, std::string_view name);
    void forgetRoutine(RoutineRecord* r);
    void keepRoutine(std::shared_ptr<RoutineRecord> r);

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // onCreate has run
    bool live_ = false;     // onEnable has run without a matching onDisable
    bool started_ = false;  // onFirstFrame has run
    bool destroyPending_ = false;
    int slots_[static_cast<int>(HookList::Count) + 1] = {-1, -1, -1, -1};  // +1: first-frame list
    std::unique_ptr<RoutineSet> routines_;  // made by the first sequence or delayed call
};

}  // namespace sp
