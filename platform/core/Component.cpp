/*
 * Switches a component on and off and keeps its sequences and delayed calls. Both are
 * RoutineRecords in one RoutineSet, made on first use; a record with `call` set is a delayed call,
 * any other a sequence. The set shares ownership of the records, while the world's scheduler is
 * told to resume, delay or stop them. Starting either kind needs an active object with no
 * destruction pending, and stopping by name goes through endRoutines().
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

// A component's running sequences and delayed calls, in the order they started. Each record
// knows its place, so one that finishes leaves a hole instead of being searched for and
// erased: starting and finishing cost the same with one sequence or forty thousand.
struct RoutineSet {
    std::vector<std::shared_ptr<RoutineRecord>> items;
    std::size_t holes = 0;

    void add(std::shared_ptr<RoutineRecord> r) {
        r->slot = items.size();
        items.push_back(std::move(r));
    }
    void forget(RoutineRecord& r) {
        // A record squeezed out earlier keeps its old slot number, which may now lie past the end
        // or belong to another record. The check also keeps a second call from counting the same
        // hole twice.
        if (r.slot >= items.size() || items[r.slot].get() != &r) return;
        items[r.slot].reset();
        // Squeezes once more than half the places are holes: of 4 records, the second to finish
        // gives 2 * 2 > 4, false; the third gives 3 * 2 > 4, and the list shrinks to 1.
        if (++holes * 2 > items.size()) keepOnly([](const RoutineRecord&) { return true; });
    }
    // Squeezes out the holes and every record `keep` turns down.
    template <class F>
    void keepOnly(F&& keep) {
        std::size_t out = 0;
        for (auto& r : items) {
            if (!r || !keep(*r)) continue;
            r->slot = out;
            if (&items[out] != &r) items[out] = std::move(r);
            ++out;
        }
        items.resize(out);
        holes = 0;
    }
};

Component::Component() = default;

Component::~Component() {
    // Every record must be stopped before its owner goes: the scheduler never touches a
    // stopped record's owner, so this keeps queued entries harmless.
    if (routines_)
        for (auto& r : routines_->items)
            if (r && r->scheduler) r->scheduler->stop(*r);
}

void Component::keepRoutine(std::shared_ptr<RoutineRecord> r) {
    if (!routines_) routines_ = std::make_unique<RoutineSet>();
    routines_->add(std::move(r));
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const GameTime& Component::time() const { return owner_->world().time(); }
const std::string& Component::tag() const { return owner_->tag(); }

bool Component::isActiveAndEnabled() const { return live_; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& w = world();
    // Goes live only if onCreate has run and the object is active; otherwise just the flag
    // changes, which is why isActiveAndEnabled() reads live_ instead.
    if (enabled && created_ && owner_->activeInHierarchy() && !live_ && !destroyPending_)
        w.goLive(*this);
    else if (!enabled && live_)
        w.goDormant(*this);
}

void Component::startRoutine(std::string_view name, Routine routine) {
    // After release() the coroutine frame is this function's to destroy, so the refusal below must
    // do it or the frame would leak.
    auto handle = routine.release();
    if (!handle) return;
    if (!owner_->activeInHierarchy() || destroyPending_) {
        handle.destroy();
        logError("sequence " + std::string(name) + " of " + owner_->path() +
                 " not started: the object is inactive");
        return;
    }
    auto record = std::make_shared<RoutineRecord>();
    record->coroutine = handle;
    record->owner = this;
    record->scheduler = &world().scheduler();
    record->name = std::string(name);
    handle.promise().record = record.get();
    // Listed before it is resumed, since the sequence runs at once and may ask about or stop its
    // own name before its first wait.
    keepRoutine(record);
    record->scheduler->resumeNow(record);
}

bool Component::startRoutine(std::string_view name) {
    const RoutineInfo* info = type_->routine(name);
    if (!info) {
        logError(type_->name + " has no sequence named " + std::string(name));
        return false;
    }
    // True means only that the name was found: an inactive object still refuses the sequence, with
    // an error line.
    startRoutine(name, info->make(*this));
    return true;
}

void Component::endRoutines(bool calls, bool sequences, std::string_view name) {
    if (!routines_) return;
    // Takes matching records out first: stopping one may run code that starts another.
    std::vector<std::shared_ptr<RoutineRecord>> ending;
    auto matches = [&](const RoutineRecord& r) {
        bool kind = r.call ? calls : sequences;
        return kind && (name.empty() || r.name == name);
    };
    // These copies keep the records alive when keepOnly drops the set's own references, so the
    // stop() calls below still have them.
    for (auto& r : routines_->items)
        if (r && matches(*r)) ending.push_back(r);
    if (ending.empty()) return;
    routines_->keepOnly([&](const RoutineRecord& r) { return !matches(r); });
    for (auto& r : ending) r->scheduler->stop(*r);
}

// endRoutines() takes an empty name to mean every sequence, so an empty name is turned away here
// instead of stopping them all.
void Component::stopRoutine(std::string_view name) {
    if (!name.empty()) endRoutines(false, true, name);
}
void Component::stopAllRoutines() { endRoutines(false, true, {}); }

bool Component::isRunning(std::string_view name) const {
    return routines_ &&
           std::any_of(routines_->items.begin(), routines_->items.end(),
                       [&](const auto& r) { return r && !r->call && r->name == name; });
}

bool Component::invoke(std::string_view op, float seconds) {
    const OpInfo* info = nullptr;
    for (const auto& o : type_->ops)
        if (o.name == op && o.arg == ArgKind::None) info = &o;
    if (!info) {
        logError(type_->name + " has no operation " + std::string(op) + " to call later");
        return false;
    }
    // Refused without an error line, unlike an unknown operation.
    if (!owner_->activeInHierarchy() || destroyPending_) return false;
    auto record = std::make_shared<RoutineRecord>();
    // Holds a pointer into the type's list of operations, so that list must stay in place while
    // the call waits.
    record->call = [this, info] { info->call(*this, Arg{}); };
    record->owner = this;
    record->scheduler = &world().scheduler();
    record->name = std::string(op);
    keepRoutine(record);
    record->scheduler->scheduleAfter(record.get(), seconds);
    return true;
}

void Component::cancelInvoke(std::string_view op) {
    if (!op.empty()) endRoutines(true, false, op);
}
void Component::cancelInvoke() { endRoutines(true, false, {}); }

bool Component::isInvoking(std::string_view op) const {
    return routines_ && std::any_of(routines_->items.begin(), routines_->items.end(),
                                    [&](const auto& r) { return r && r->call && r->name == op; });
}

void Component::forgetRoutine(RoutineRecord* r) {
    if (routines_) routines_->forget(*r);
}

}  // namespace sp
