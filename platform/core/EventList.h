#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/FieldType.h"
#include "platform/core/Lifetime.h"

namespace sp {

class Component;
class SceneObject;
struct OpInfo;

// A scene-configured, ordered list of calls with fixed arguments, plus listeners added from
// code (a button's click listeners). Entries whose target is gone are skipped.
class EventList {
public:
    struct Entry {
        Ref<Component> target;          // a component's operation...
        Ref<SceneObject> targetObject;  // ...or an operation of an object itself (SetActive)
        const OpInfo* op = nullptr;
        Arg arg;
    };

    // Adds an entry resolved through the registry; false with `error` set when nothing fits.
    bool add(Component& target, std::string_view op, const Arg& arg, std::string* error = nullptr);
    bool add(SceneObject& target, std::string_view op, const Arg& arg,
             std::string* error = nullptr);
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entries() { return entries_; }

    // Code listeners; one with an owner is skipped once the owner is gone.
    void addListener(std::function<void()> fn, Component* owner = nullptr);
    void removeAllListeners() { listeners_.clear(); }
    // Takes away only the listeners `owner` added, leaving everyone else's.
    void removeListenersOf(const Component& owner);
    std::size_t listenerCount() const { return listeners_.size(); }

    bool empty() const { return entries_.empty() && listeners_.empty(); }
    // Calls every entry in order, then every listener.
    void fire() const;

private:
    struct Listener {
        std::function<void()> fn;
        std::shared_ptr<LifeToken> owner;
    };
    std::vector<Entry> entries_;
    std::vector<Listener> listeners_;
};

// What an object itself offers to event lists and calls by name.
const OpInfo* objectOp(std::string_view name, ArgKind arg);

template <>
struct FieldTypeOf<EventList> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f = detail::plain<EventList>(FieldKind::EventList, "event list");
            f.remap = &detail::remapEventList;
            return f;
        }();
        return t;
    }
};

}  // namespace sp
