/*
 * Turns a target written in YAML into a live object or component. Reading checks the type and the
 * field against the registry once; resolving searches the loaded world on each call, so a spec
 * keeps names and type records but no pointer into the scene. A path gives just an object. A
 * component target finds its component first and may then follow one of its fields, and what that
 * field refers to replaces the component as the result.
 */
#include "app/scenario/ScenarioTargets.h"

#include "app/scenario/ScenarioValues.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace sp {

namespace {
// Searches depth first: an object is tried before its children, and the first match wins. An
// object waiting to be destroyed hides everything below it as well.
Component* firstOfType(const SceneObject& o, const TypeInfo& type) {
    if (o.destroyPending()) return nullptr;
    if (Component* c = o.getComponent(type)) return c;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (Component* c = firstOfType(*o.child(i), type)) return c;
    return nullptr;
}
}  // namespace

TargetSpec TargetSpec::read(const YAML::Node& t) {
    TargetSpec spec;
    if (t.IsScalar()) {
        spec.path_ = t.Scalar();
        if (spec.path_.empty()) refuse(t, "a target wants an object path, not an empty value");
        return spec;
    }
    onlyKeys(t, {"component", "field", "object", "index"}, "a target");
    if (!t["component"])
        refuse(t, "a target is an object path or {component: T, ...}, not " + show(t));
    const std::string type = text(t["component"], "component");
    spec.type_ = registry().find(type);
    if (!spec.type_) refuse(t["component"], "no component type named '" + type + "'");
    if (t["object"]) spec.object_ = text(t["object"], "object");
    if (t["field"]) {
        const std::string f = text(t["field"], "field");
        spec.field_ = spec.type_->field(f);
        if (!spec.field_) refuse(t["field"], type + " has no field '" + f + "'");
        FieldKind kind = spec.field_->type->kind;
        // A list is judged by what its elements hold, so a list of objects passes and a list of
        // numbers is refused.
        if (kind == FieldKind::Array) kind = spec.field_->type->element->kind;
        if (kind != FieldKind::Object && kind != FieldKind::Component)
            refuse(t["field"], type + "." + f + " holds no object or component");
        if (spec.field_->type->kind == FieldKind::Array && !t["index"])
            refuse(t, type + "." + f + " is a list: give `index:`");
    }
    if (t["index"]) {
        if (!spec.field_ || spec.field_->type->kind != FieldKind::Array)
            refuse(t["index"], "`index:` picks an element of a list field");
        spec.index_ = whole(t["index"], "index");
        if (spec.index_ < 0) refuse(t["index"], "index wants 0 or more");
    }
    return spec;
}

std::optional<Target> TargetSpec::resolve(const World& world, std::string& why) const {
    Target out;
    if (!type_) {
        out.object = world.find(path_);
        if (!out.object) {
            why = "no object at path '" + path_ + "'";
            return std::nullopt;
        }
        return out;
    }
    Component* c = nullptr;
    if (!object_.empty()) {
        SceneObject* o = world.find(object_);
        if (!o) {
            why = "no object at path '" + object_ + "'";
            return std::nullopt;
        }
        c = o->getComponent(*type_);
        if (!c) {
            why = "'" + object_ + "' has no " + type_->name;
            return std::nullopt;
        }
    } else {
        for (const auto& r : world.roots())
            if (r->attached() && (c = firstOfType(*r, *type_))) break;
        if (!c) {
            why = "no live " + type_->name + " in the loaded scenes";
            return std::nullopt;
        }
    }
    out.component = c;
    out.object = &c->object();
    if (!field_) return out;
    const FieldType* ft = field_->type;
    void* addr = field_->address(*c);
    const std::string name = type_->name + "." + field_->name;
    if (ft->kind == FieldKind::Array) {
        // Reading has made sure that a list field comes with an index of 0 or more, so the cast
        // never meets the -1 that stands for none. The size is asked on each call, as the list may
        // have changed: with 3 elements, index 2 passes and index 3 fails.
        if (std::size_t(index_) >= ft->size(addr)) {
            why = name + " has " + std::to_string(ft->size(addr)) + " elements, no index " +
                  std::to_string(index_);
            return std::nullopt;
        }
        addr = ft->at(addr, std::size_t(index_));
        ft = ft->element;
    }
    // Starts afresh so that the component holding the field does not stay in the result: an object
    // field gives an object and no component.
    out = Target{};
    if (ft->kind == FieldKind::Object) {
        out.object = static_cast<Ref<SceneObject>*>(addr)->get();
    } else {
        out.component = ft->readComponent(addr);
        out.object = out.component ? &out.component->object() : nullptr;
    }
    if (!out.object) {
        why = name + " refers to nothing";
        return std::nullopt;
    }
    return out;
}

Component* componentWithField(const Target& t, const std::string& field) {
    if (t.component && t.component->type().field(field)) return t.component;
    // Reached when the target names no component or its component lacks the field. The first match
    // in the object's order wins, and null means that none has it, so callers must check.
    for (const auto& k : t.object->components())
        if (k->type().field(field)) return k.get();
    return nullptr;
}

}  // namespace sp
