/*
 * Binds named operations to components or objects, and later calls them in order with their stored
 * arguments. Adding resolves the name once to an OpInfo pointer, so firing does no lookup by name.
 * Component operations run through that pointer's own call, while object operations go through a
 * small local table. When a template is copied, the remap functions redirect the references a list
 * holds.
 */
#include "platform/core/EventList.h"

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace sp {

namespace {
// Object operations have no component; their call receives the object through the entry.
struct ObjectOp {
    OpInfo info;
    void (*apply)(SceneObject&, const Arg&);
};
const std::vector<ObjectOp>& objectOps() {
    // Entries keep pointers into this vector and applyObjectOp compares those addresses, so it
    // must not change once built.
    static const std::vector<ObjectOp> ops = {
        {{"SetActive", ArgKind::Bool, nullptr, nullptr},
         [](SceneObject& o, const Arg& a) { o.setActive(a.b); }},
    };
    return ops;
}
void applyObjectOp(const OpInfo* op, SceneObject& o, const Arg& a) {
    for (const auto& e : objectOps())
        if (&e.info == op) e.apply(o, a);
}
}  // namespace

// Name and argument kind must both match: "SetActive" with an Int argument gives null.
const OpInfo* objectOp(std::string_view name, ArgKind arg) {
    for (const auto& e : objectOps())
        if (e.info.name == name && e.info.arg == arg) return &e.info;
    return nullptr;
}

bool EventList::add(Component& target, std::string_view op, const Arg& arg, std::string* error) {
    OpMatch m = matchOp(target.type(), op, arg);
    if (!m) {
        if (error) *error = m.error;
        return false;
    }
    entries_.push_back({&target, nullptr, m.op, m.arg});
    return true;
}

bool EventList::add(SceneObject& target, std::string_view op, const Arg& arg, std::string* error) {
    const OpInfo* o = objectOp(op, arg.kind);
    if (!o) {
        if (error)
            *error = "an object has no operation " + std::string(op) + " taking " +
                     argKindName(arg.kind);
        return false;
    }
    entries_.push_back({nullptr, &target, o, arg});
    return true;
}

void EventList::addListener(std::function<void()> fn, Component* owner) {
    // Without an owner the token is null, so fire() never skips the listener and
    // removeListenersOf() never matches it.
    listeners_.push_back({std::move(fn), owner ? owner->lifeToken() : nullptr});
}

void EventList::removeListenersOf(const Component& owner) {
    // Comparing addresses is enough: each listener shares its owner's token, so that address
    // cannot be reused while the listener exists.
    const LifeToken* token = owner.lifeToken().get();
    std::erase_if(listeners_, [token](const Listener& l) { return l.owner.get() == token; });
}

void EventList::fire() const {
    // Copies first: a call may add to or clear this very list (a button rebinding itself).
    std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) {
        if (!e.op) continue;
        // Checked just before each call, so a target destroyed by an earlier entry is skipped.
        if (SceneObject* o = e.targetObject.get()) {
            applyObjectOp(e.op, *o, e.arg);
        } else if (Component* c = e.target.get()) {
            e.op->call(*c, e.arg);
        }
    }
    // Copied only after the entries ran, so a listener added by an entry is called in this same
    // pass, but one added by a listener waits for the next.
    std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        if (l.owner && !l.owner->alive) continue;
        if (l.fn) l.fn();
    }
}

namespace detail {

void remapObject(void* field, const RefRemap& map) {
    auto& r = *static_cast<Ref<SceneObject>*>(field);
    if (SceneObject* o = r.get()) r = map.object(o);
}

void remapEventList(void* field, const RefRemap& map) {
    auto& list = *static_cast<EventList*>(field);
    for (auto& e : list.entries()) {
        if (SceneObject* o = e.targetObject.get()) e.targetObject = map.object(o);
        if (Component* c = e.target.get()) e.target = map.component(c);
        // Arguments can hold references too; left alone, the copy would pass the template's own
        // object.
        if (SceneObject* o = e.arg.object.get()) e.arg.object = map.object(o);
        if (Component* c = e.arg.component.get()) e.arg.component = map.component(c);
    }
}

}  // namespace detail
}  // namespace sp
