/*
 * Folds the state of a world into one 64-bit number. stateChecksum feeds in the clocks, then
 * visits the roots in order; object adds an object with its components and goes down into its
 * children, and field picks the bytes to add by the field's kind. All of them write to one Hasher,
 * whose result depends on order, so adding, dropping or moving a single call changes the
 * checksums. Counts go in ahead of lists to keep their boundaries distinct.
 */
#include "app/scenario/StateChecksum.h"

#include <cstdio>
#include <cstring>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace sp {

namespace {

// FNV-1a over the bytes of each value, in the order the walk meets them.
class Hasher {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // The product wraps modulo 2^64, which is well defined for unsigned numbers. Zero bytes
        // leave the hash as it was.
        for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
    // Takes the raw bytes of v, so T must hold no pointers and no padding, whose content could
    // differ between equal values. Floats count by their bits: 0.0 and -0.0 hash differently.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(const std::string& s) {
        // With the length first, "ab" then "c" differs from "a" then "bc", though the characters
        // run together the same.
        value(s.size());
        bytes(s.data(), s.size());
    }
    // An object by its place, never its address: addresses differ from run to run.
    void object(const SceneObject* o) { text(o ? o->path() : std::string("(none)")); }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void field(Hasher& h, const FieldType& t, const void* addr) {
    // The kind goes in too, as an int 0 and a float 0 have the same four zero bytes.
    h.value(t.kind);
    switch (t.kind) {
        case FieldKind::Bool: h.value(*static_cast<const bool*>(addr)); break;
        case FieldKind::Int: h.value(*static_cast<const int*>(addr)); break;
        case FieldKind::Float: h.value(*static_cast<const float*>(addr)); break;
        case FieldKind::String: h.text(*static_cast<const std::string*>(addr)); break;
        case FieldKind::Vec2: h.value(*static_cast<const glm::vec2*>(addr)); break;
        case FieldKind::Vec3: h.value(*static_cast<const glm::vec3*>(addr)); break;
        case FieldKind::Vec4: h.value(*static_cast<const glm::vec4*>(addr)); break;
        case FieldKind::Quat: h.value(*static_cast<const glm::quat*>(addr)); break;
        case FieldKind::Enum: h.value(t.getInt(addr)); break;
        case FieldKind::Object: h.object(static_cast<const Ref<SceneObject>*>(addr)->get()); break;
        case FieldKind::Component: {
            // A component is known by its owner's path and its type name; an empty reference gives
            // "(none)" and an empty name.
            const Component* c = t.readComponent(addr);
            h.object(c ? &c->object() : nullptr);
            h.text(c ? c->type().name : "");
            break;
        }
        case FieldKind::EventList: {
            const auto& list = *static_cast<const EventList*>(addr);
            h.value(list.entries().size());
            h.value(list.listenerCount());
            for (const auto& e : list.entries()) {
                // An entry aimed at a component counts by that component's object; otherwise the
                // object it holds directly is used, which may be null.
                h.object(e.target ? &e.target->object() : e.targetObject.get());
                h.text(e.op ? e.op->name : "");
            }
            break;
        }
        // Which asset is held has no name here; that one is held does.
        case FieldKind::Asset:
            h.value(static_cast<const std::shared_ptr<void>*>(addr)->get() != nullptr);
            break;
        case FieldKind::Array: {
            const std::size_t n = t.size(addr);
            h.value(n);
            // Calls field again for each element, so arrays of arrays work too. The const_cast is
            // there only to call t.at; the elements are just read.
            for (std::size_t i = 0; i < n; ++i)
                field(h, *t.element, t.at(const_cast<void*>(addr), i));
            break;
        }
    }
}

void object(Hasher& h, const SceneObject& o, StateChecksum& out) {
    ++out.objects;
    h.text(o.name());
    h.text(o.tag());
    h.value(o.activeSelf());
    h.value(o.destroyPending());
    h.value(o.transform().localPosition());
    h.value(o.transform().localRotation());
    h.value(o.transform().localScale());
    h.value(o.components().size());
    for (const auto& c : o.components()) {
        ++out.components;
        h.text(c->type().name);
        h.value(c->enabled());
        for (const FieldInfo& f : c->type().fields) field(h, *f.type, f.address(*c));
    }
    // The child count records the shape of the tree. Without it, B holding C and B followed by its
    // sibling C would feed in the same values in the same order.
    h.value(o.childCount());
    for (std::size_t i = 0; i < o.childCount(); ++i) object(h, *o.child(i), out);
}

}  // namespace

std::string StateChecksum::text() const {
    char buf[96];
    // The hash is padded to 16 digits, so texts line up. Even with two ints of 11 characters the
    // text takes 62, well inside the buffer.
    std::snprintf(buf, sizeof buf, "%016llx (%d objects, %d components)",
                  static_cast<unsigned long long>(hash), objects, components);
    return buf;
}

StateChecksum stateChecksum(const World& world) {
    Hasher h;
    StateChecksum out;
    h.value(world.time().frameCount());
    h.value(world.time().time());
    h.value(world.time().unscaledTime());
    h.value(world.time().timeScale());
    h.value(world.roots().size());
    for (const auto& root : world.roots()) {
        h.value(root->attached());
        object(h, *root, out);
    }
    out.hash = h.hash();
    return out;
}

}  // namespace sp
