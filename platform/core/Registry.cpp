/*
 * Looks up the type descriptions that typeOf<T>() builds, and turns an operation name plus an
 * argument into a call on a component. callOp has matchOp choose an overload from the target's
 * type, then runs it with the argument matchOp may have converted. Both lookups by name and by
 * type id give null for a type that was not registered first.
 */
#include "platform/core/Registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sp {

Registry& registry() {
    static Registry instance;
    return instance;
}

// Doesn't climb to the base type: TypeBuilder::base() has already copied the inherited fields into
// this list. With a repeated name the earliest entry wins.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const RoutineInfo* TypeInfo::routine(std::string_view n) const {
    for (const auto& r : routines)
        if (r.name == n) return &r;
    return nullptr;
}

bool TypeInfo::hasOp(std::string_view n) const {
    return std::any_of(ops.begin(), ops.end(), [&](const OpInfo& o) { return o.name == n; });
}

bool TypeInfo::isA(const TypeInfo& other) const {
    // Comparing addresses is enough because the registry keeps one heap-allocated TypeInfo per
    // type, which stays put as types_ grows. A type counts as itself.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

namespace {
std::string readableName(std::type_index id) {
    int status = 0;
    char* plain = abi::__cxa_demangle(id.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : id.name();
    // The demangler allocates with malloc, so its buffer is freed here, after name has copied it;
    // on failure it is null and free does nothing.
    std::free(plain);
    return name;
}
}  // namespace

void Registry::refuseSecondName(const TypeInfo& taken, std::type_index second) {
    throw std::logic_error("two component types are named '" + taken.name +
                           "': " + readableName(taken.id) + " and " + readableName(second));
}

void Registry::addTag(std::string tag) {
    if (!hasTag(tag)) tags_.push_back(std::move(tag));
}

bool Registry::hasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

OpMatch matchOp(const TypeInfo& type, std::string_view name, const Arg& arg) {
    OpMatch m;
    const OpInfo* exact = nullptr;
    const OpInfo* converted = nullptr;
    Arg conv = arg;
    bool named = false;
    for (const OpInfo& op : type.ops) {
        if (op.name != name) continue;
        named = true;
        if (op.arg == arg.kind) {
            // A component of the wrong class rules out just this overload; a later one may take
            // it. An empty component argument skips the test and fits the first component
            // overload.
            if (op.arg == ArgKind::Component && op.accepts && arg.component &&
                !op.accepts(arg.component.get()))
                continue;
            exact = &op;
            break;
        }
        // The first convertible overload is kept, but the loop goes on because an exact one may
        // still follow.
        if (converted) continue;
        if (op.arg == ArgKind::Float && arg.kind == ArgKind::Int) {
            converted = &op;
            conv = Arg::ofFloat(static_cast<float>(arg.i));
        } else if (op.arg == ArgKind::Int && arg.kind == ArgKind::Float &&
                   std::floor(arg.f) == arg.f && arg.f >= -2147483648.0f &&
                   arg.f < 2147483648.0f) {  // whole and within int
            // 2.0 becomes 2, while 2.5 and NaN fail the floor test. The upper bound is exclusive
            // because 2147483648 would overflow the int cast.
            converted = &op;
            conv = Arg::ofInt(static_cast<int>(arg.f));
        } else if (op.arg == ArgKind::Component && arg.kind == ArgKind::Object && arg.object) {
            for (const auto& c : arg.object->components())
                if (!op.accepts || op.accepts(c.get())) {
                    converted = &op;
                    conv = Arg::ofComponent(c.get());
                    break;
                }
        }
    }
    if (exact) {
        m.op = exact;
        m.arg = arg;
    } else if (converted) {
        m.op = converted;
        m.arg = conv;
    } else if (!named) {
        m.error = type.name + " has no operation " + std::string(name);
    } else {
        m.error = type.name + "." + std::string(name) + " takes no " + argKindName(arg.kind) +
                  " argument";
    }
    return m;
}

bool callOp(Component& target, std::string_view name, const Arg& arg) {
    OpMatch m = matchOp(target.type(), name, arg);
    if (!m) {
        logError(m.error);
        return false;
    }
    // The operation casts the component to its own class unchecked, so it must come from
    // target.type().
    m.op->call(target, m.arg);
    return true;
}

}  // namespace sp
