#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/FieldType.h"
#include "platform/core/Routine.h"

namespace sp {

class SceneObject;

struct FieldInfo {
    std::string name;
    const FieldType* type;
    std::function<void*(Component&)> address;
    // The range a file may give a number in (each element of a list of numbers); outside it
    // the file is refused where the value is written.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool limited() const {
        return min > -std::numeric_limits<double>::infinity() ||
               max < std::numeric_limits<double>::infinity();
    }
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // For component arguments: does the operation take this component?
    bool (*accepts)(const Component*) = nullptr;
    std::function<void(Component&, const Arg&)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component&)> make;
};

// A field value a type cannot work with, found when a scene is loaded: the field and why.
// The scene still loads; the loader reports it with the file, line and column of the value.
struct FieldProblem {
    std::string field;
    std::string why;
};

// Which hooks a type overrides; the world keeps a component in a hook list only if it does.
enum HookBits : unsigned {
    kHookFrame = 1u << 0,
    kHookPhysicsStep = 1u << 1,
    kHookAfterFrame = 1u << 2,
    kHookFirstFrame = 1u << 3,
};

struct TypeInfo {
    std::string name;
    std::type_index id = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<RoutineInfo> routines;
    unsigned hooks = 0;
    // Looks over a loaded component's fields; unset for types that take any values.
    std::function<std::optional<FieldProblem>(const Component&)> check;

    const FieldInfo* field(std::string_view name) const;
    const RoutineInfo* routine(std::string_view name) const;
    bool hasOp(std::string_view name) const;
    bool isA(const TypeInfo& other) const;
};

// The outcome of picking an operation for a name and an argument: the operation and the
// argument converted to what it takes, or a message saying why nothing fits.
struct OpMatch {
    const OpInfo* op = nullptr;
    Arg arg;
    std::string error;
    explicit operator bool() const { return op != nullptr; }
};

// Picks the overload of `name` that `arg` fits: the same kind first, then an int for a float,
// a whole float for an int, and an object for a component it carries.
OpMatch matchOp(const TypeInfo& type, std::string_view name, const Arg& arg);
// Calls it; false (with an error line naming the type) when nothing fits.
bool callOp(Component& target, std::string_view name, const Arg& arg);

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Arg& a) { return a.b; }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Arg& a) { return a.i; }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Arg& a) { return a.f; }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& get(const Arg& a) { return a.s; }
};
template <>
struct ArgTraits<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* get(const Arg& a) { return a.object.get(); }
};
template <class C>
struct ArgTraits<C*> {
    static_assert(std::is_base_of_v<Component, C>, "operation argument type not supported");
    static constexpr ArgKind kind = ArgKind::Component;
    static C* get(const Arg& a) { return dynamic_cast<C*>(a.component.get()); }
};

template <class T, class M>
constexpr bool overrides(M T::*, M Component::*) {
    return !std::is_same_v<T, Component>;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Takes over the fields, operations and sequences already declared by a base type.
    template <class Base>
    TypeBuilder& base();

    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            {std::move(name), &FieldTypeOf<M>::get(),
             [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }});
        return *this;
    }

    // A field whose descriptor is not the one of its C++ type: an int holding an enumeration's
    // bits (`flagsOf<E>()`).
    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member, const FieldType& type) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({std::move(name), &type, [member](Component& c) -> void* {
                                    return &(static_cast<T&>(c).*member);
                                }});
        return *this;
    }

    // A field inside a value the component holds (the board geometry of a dart game): files
    // and scenarios name it by a dotted path, "scoringValue.center". `access` returns the
    // member for a component: `[](Darts& d) -> glm::vec3& { return d.scoringValue.center; }`.
    template <class M, class F>
    TypeBuilder& fieldAt(std::string name, F access) {
        info_.fields.push_back(
            {std::move(name), &FieldTypeOf<M>::get(), [access](Component& c) -> void* {
                 M& member = access(static_cast<T&>(c));
                 return &member;
             }});
        return *this;
    }

    // Limits the field declared last to [min, max]: speeds, times and counts that files give.
    TypeBuilder& within(double min, double max) {
        info_.fields.back().min = min;
        info_.fields.back().max = max;
        return *this;
    }

    // Not a template, so `op("Name", &T::Name)` picks the zero-argument overload of a name
    // that also has one-argument forms (those are declared as `op<float>(...)`).
    TypeBuilder& op(std::string name, void (T::*m)()) {
        info_.ops.push_back({std::move(name), ArgKind::None, nullptr,
                             [m](Component& c, const Arg&) { (static_cast<T&>(c).*m)(); }});
        return *this;
    }

    template <class A, class C>
    TypeBuilder& op(std::string name, void (C::*m)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using D = std::remove_cvref_t<A>;
        OpInfo info{std::move(name), detail::ArgTraits<D>::kind, nullptr,
                    [m](Component& c, const Arg& a) {
                        (static_cast<T&>(c).*m)(detail::ArgTraits<D>::get(a));
                    }};
        if constexpr (std::is_pointer_v<D> && !std::is_same_v<D, SceneObject*>)
            info.accepts = [](const Component* c) {
                return dynamic_cast<const std::remove_pointer_t<D>*>(c) != nullptr;
            };
        info_.ops.push_back(std::move(info));
        return *this;
    }

    template <class C>
    TypeBuilder& routine(std::string name, Routine (C::*m)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.routines.push_back(
            {std::move(name), [m](Component& c) { return (static_cast<T&>(c).*m)(); }});
        return *this;
    }

    // Declares the test the scene loader runs over a component's fields once they are read.
    TypeBuilder& check(std::optional<FieldProblem> (*test)(const T&)) {
        info_.check = [test](const Component& c) { return test(static_cast<const T&>(c)); };
        return *this;
    }

private:
    TypeInfo& info_;
};

// The one reflection mechanism: every component type, its fields, operations and sequences.
class Registry {
public:
    // Registers T on first use (idempotent) and returns its description. A second type under a
    // name already taken is a programming error: std::logic_error naming both types.
    template <class T>
    const TypeInfo& typeOf();
    template <class T>
    const TypeInfo& add() {
        return typeOf<T>();
    }
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index id) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // The tags a scene may give its objects.
    void addTag(std::string tag);
    bool hasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return tags_; }

private:
    [[noreturn]] static void refuseSecondName(const TypeInfo& taken, std::type_index second);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byId_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::vector<std::string> tags_{"Untagged", "MainCamera"};
};

Registry& registry();

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::base() {
    static_assert(std::is_base_of_v<Base, T>);
    const TypeInfo& b = registry().typeOf<Base>();
    info_.base = &b;
    info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
    info_.ops.insert(info_.ops.end(), b.ops.begin(), b.ops.end());
    info_.routines.insert(info_.routines.end(), b.routines.begin(), b.routines.end());
    return *this;
}

template <class T>
const TypeInfo& Registry::typeOf() {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    if (auto it = byId_.find(typeid(T)); it != byId_.end()) return *it->second;
    if (auto it = byName_.find(std::string(T::kTypeName)); it != byName_.end())
        refuseSecondName(*it->second, typeid(T));
    auto info = std::make_unique<TypeInfo>();
    TypeInfo* raw = info.get();
    raw->name = std::string(T::kTypeName);
    raw->id = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        raw->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    using detail::overrides;
    if (overrides(&T::onFrame, &Component::onFrame)) raw->hooks |= kHookFrame;
    if (overrides(&T::onPhysicsStep, &Component::onPhysicsStep)) raw->hooks |= kHookPhysicsStep;
    if (overrides(&T::onAfterFrame, &Component::onAfterFrame)) raw->hooks |= kHookAfterFrame;
    if (overrides(&T::onFirstFrame, &Component::onFirstFrame)) raw->hooks |= kHookFirstFrame;
    types_.push_back(std::move(info));
    byId_[raw->id] = raw;
    byName_[raw->name] = raw;
    TypeBuilder<T> builder(*raw);
    T::describe(builder);
    return *raw;
}

}  // namespace sp
