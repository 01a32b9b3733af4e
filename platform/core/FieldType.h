#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Lifetime.h"

namespace sp {

class Component;
class SceneObject;
class EventList;

// How an enumeration is written in scene files. Every enumeration used as a field declares its
// names beside it, so a file can say `type: Point` and a number outside the set is refused:
//   template <> struct EnumNames<LightType> {
//       static constexpr const char* type = "LightType";
//       static constexpr EnumName values[] = {{"Directional", 0}, {"Point", 1}};
//   };
// A bit set adds `static constexpr bool flags = true;` and is written as a list of names; its
// names may include ones for several bits together.
struct EnumName {
    const char* name;
    int value;
};
template <class E>
struct EnumNames;

// What a scene field holds. The scene loader, template copies and the scenario runner read
// and write fields through these descriptors, one per C++ type, never through a variant.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Enum,
    Object,     // Ref<SceneObject>
    Component,  // Ref<C>
    EventList,
    Asset,  // std::shared_ptr<A> of a type with kAssetType
    Array,  // std::vector<E>
};

// Maps references that pointed inside a copied template to the copy.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual SceneObject* object(SceneObject* original) const = 0;
    virtual Component* component(Component* original) const = 0;
};

struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::string name;
    const FieldType* element = nullptr;  // arrays
    // Component references: is `c` of the referred type, store it, read it back.
    bool (*accepts)(const Component* c) = nullptr;
    void (*assignComponent)(void* field, Component* c) = nullptr;
    Component* (*readComponent)(const void* field) = nullptr;
    // Enums as ints, and their names.
    void (*setInt)(void* field, int v) = nullptr;
    int (*getInt)(const void* field) = nullptr;
    const EnumName* enumNames = nullptr;
    std::size_t enumCount = 0;
    bool flags = false;
    // Assets: the asset type name and a typed store of a loaded asset.
    std::string assetType;
    void (*assignAsset)(void* field, const std::shared_ptr<void>& asset) = nullptr;
    // Arrays.
    std::size_t (*size)(const void* field) = nullptr;
    void (*resize)(void* field, std::size_t n) = nullptr;
    void* (*at)(void* field, std::size_t i) = nullptr;
    // Every kind.
    void (*copy)(void* dst, const void* src) = nullptr;
    void (*remap)(void* field, const RefRemap& map) = nullptr;  // null: holds no references
};

namespace detail {
template <class T>
void copyValue(void* d, const void* s) {
    *static_cast<T*>(d) = *static_cast<const T*>(s);
}
template <class T>
FieldType plain(FieldKind kind, const char* name) {
    FieldType t;
    t.kind = kind;
    t.name = name;
    t.copy = &copyValue<T>;
    return t;
}
void remapObject(void* field, const RefRemap& map);
void remapEventList(void* field, const RefRemap& map);

template <class E>
constexpr bool enumIsFlags() {
    if constexpr (requires { EnumNames<E>::flags; })
        return EnumNames<E>::flags;
    else
        return false;
}

// An enumeration's descriptor over storage of type S (the enumeration itself, or an int that
// holds its bits).
template <class E, class S>
FieldType enumField() {
    static_assert(
        requires { EnumNames<E>::values; }, "an enumeration used as a field needs its EnumNames");
    FieldType f = plain<S>(FieldKind::Enum, EnumNames<E>::type);
    f.setInt = [](void* p, int v) { *static_cast<S*>(p) = static_cast<S>(v); };
    f.getInt = [](const void* p) { return static_cast<int>(*static_cast<const S*>(p)); };
    f.enumNames = EnumNames<E>::values;
    f.enumCount = std::size(EnumNames<E>::values);
    f.flags = enumIsFlags<E>();
    return f;
}
}  // namespace detail

// Whether `v` is one of the enumeration's values (for a bit set: made of its bits only).
bool enumValueKnown(const FieldType& t, int v);
// The value written as `name`, if the enumeration has that name.
bool enumValueOf(const FieldType& t, std::string_view name, int& v);
// The name of a value ("" if it has none); a bit set's value as "A, B".
std::string enumNameOf(const FieldType& t, int v);
// "Directional or Point", for messages.
std::string enumChoices(const FieldType& t);

template <class T, class Enable = void>
struct FieldTypeOf;

#define SP_PLAIN_FIELD(T, KIND, NAME)                                           \
    template <>                                                                 \
    struct FieldTypeOf<T> {                                                     \
        static const FieldType& get() {                                         \
            static const FieldType t = detail::plain<T>(FieldKind::KIND, NAME); \
            return t;                                                           \
        }                                                                       \
    };
SP_PLAIN_FIELD(bool, Bool, "bool")
SP_PLAIN_FIELD(int, Int, "int")
SP_PLAIN_FIELD(float, Float, "float")
SP_PLAIN_FIELD(std::string, String, "string")
SP_PLAIN_FIELD(glm::vec2, Vec2, "vec2")
SP_PLAIN_FIELD(glm::vec3, Vec3, "vec3")
SP_PLAIN_FIELD(glm::vec4, Vec4, "vec4")
SP_PLAIN_FIELD(glm::quat, Quat, "quat")
#undef SP_PLAIN_FIELD

template <class E>
struct FieldTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldType& get() {
        static const FieldType t = detail::enumField<E, E>();
        return t;
    }
};

// A bit set of E kept in an int member: `t.field("constraints", &Rigidbody::bits_,
// flagsOf<...>())`.
template <class E>
const FieldType& flagsOf() {
    static_assert(detail::enumIsFlags<E>(), "flagsOf is for bit sets");
    static const FieldType t = detail::enumField<E, int>();
    return t;
}

template <>
struct FieldTypeOf<Ref<SceneObject>> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f = detail::plain<Ref<SceneObject>>(FieldKind::Object, "object");
            f.remap = &detail::remapObject;
            return f;
        }();
        return t;
    }
};

template <class C>
struct FieldTypeOf<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f =
                detail::plain<Ref<C>>(FieldKind::Component, std::string(C::kTypeName).c_str());
            f.name = std::string(C::kTypeName);
            f.accepts = [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
            f.assignComponent = [](void* p, Component* c) {
                *static_cast<Ref<C>*>(p) = Ref<C>(dynamic_cast<C*>(c));
            };
            f.readComponent = [](const void* p) -> Component* {
                return static_cast<const Ref<C>*>(p)->get();
            };
            f.remap = [](void* p, const RefRemap& map) {
                auto& r = *static_cast<Ref<C>*>(p);
                if (C* c = r.get()) r = Ref<C>(dynamic_cast<C*>(map.component(c)));
            };
            return f;
        }();
        return t;
    }
};

template <class A>
struct FieldTypeOf<std::shared_ptr<A>, std::void_t<decltype(A::kAssetType)>> {
    static const FieldType& get() {
        static const FieldType t = [] {
            FieldType f = detail::plain<std::shared_ptr<A>>(FieldKind::Asset, "asset");
            f.assetType = std::string(A::kAssetType);
            f.name = f.assetType;
            f.assignAsset = [](void* p, const std::shared_ptr<void>& a) {
                *static_cast<std::shared_ptr<A>*>(p) = std::static_pointer_cast<A>(a);
            };
            return f;
        }();
        return t;
    }
};

template <class E>
struct FieldTypeOf<std::vector<E>> {
    static const FieldType& get() {
        static const FieldType t = [] {
            const FieldType& el = FieldTypeOf<E>::get();
            FieldType f = detail::plain<std::vector<E>>(FieldKind::Array, "");
            f.name = "array of " + el.name;
            f.element = &el;
            f.size = [](const void* p) { return static_cast<const std::vector<E>*>(p)->size(); };
            f.resize = [](void* p, std::size_t n) { static_cast<std::vector<E>*>(p)->resize(n); };
            f.at = [](void* p, std::size_t i) -> void* {
                return &(*static_cast<std::vector<E>*>(p))[i];
            };
            if (el.remap)
                f.remap = [](void* p, const RefRemap& map) {
                    for (auto& e : *static_cast<std::vector<E>*>(p))
                        FieldTypeOf<E>::get().remap(&e, map);
                };
            return f;
        }();
        return t;
    }
};

}  // namespace sp
