#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Lifetime.h"

namespace sp {

class Component;
class SceneObject;
class EventList;

// What a scene field holds. The scene loader, template copies and the scenario runner read
// and write fields through these descriptors, one per C++ type, never through a variant.
enum class FieldKind {
    Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Enum,
    Object,     // Ref<SceneObject>
    Component,  // Ref<C>
    EventList,
    Asset,      // std::shared_ptr<A> of a type with kAssetType
    Array,      // std::vector<E>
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
    // Enums as ints.
    void (*setInt)(void* field, int v) = nullptr;
    int (*getInt)(const void* field) = nullptr;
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
}  // namespace detail

template <class T, class Enable = void>
struct FieldTypeOf;

#define SP_PLAIN_FIELD(T, KIND, NAME)                                         \
    template <>                                                               \
    struct FieldTypeOf<T> {                                                   \
        static const FieldType& get() {                                       \
            static const FieldType t = detail::plain<T>(FieldKind::KIND, NAME); \
            return t;                                                         \
        }                                                                     \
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
        static const FieldType t = [] {
            FieldType f = detail::plain<E>(FieldKind::Enum, "enum");
            f.setInt = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
            f.getInt = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
            return f;
        }();
        return t;
    }
};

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
            FieldType f = detail::plain<Ref<C>>(FieldKind::Component, std::string(C::kTypeName).c_str());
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
            f.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<std::vector<E>*>(p))[i]; };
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
