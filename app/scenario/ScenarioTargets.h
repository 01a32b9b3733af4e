#pragma once
// What a step acts on or looks at: an object by scene path, or a component found by type
// (on a named object, or the first live one), optionally followed through one of its fields.
#include <yaml-cpp/yaml.h>

#include <optional>
#include <string>

namespace sp {

class Component;
class SceneObject;
class World;
struct FieldInfo;
struct TypeInfo;

struct Target {
    SceneObject* object = nullptr;
    Component* component = nullptr;  // set when the target names a component
};

// A target as the file wrote it, checked once; resolved afresh every time it is used, since
// the scene changes under it.
class TargetSpec {
public:
    // `path` or {component: T, object: PATH, field: F, index: I}; refuses a bad one.
    static TargetSpec read(const YAML::Node& n);

    std::optional<Target> resolve(const World& world, std::string& why) const;
    // A plain object path, naming no component.
    bool isPath() const { return !type_; }
    // The component type named, when the target ends at one of that type.
    const TypeInfo* componentType() const { return field_ ? nullptr : type_; }

private:
    std::string path_;
    const TypeInfo* type_ = nullptr;
    std::string object_;
    const FieldInfo* field_ = nullptr;
    int index_ = -1;
};

// The target's component if it has `field`, else the first component of its object that does.
Component* componentWithField(const Target& t, const std::string& field);

// The target's component if it is a T, else the object's first T.
template <class T>
T* targetComponent(const Target& t);

}  // namespace sp

#include "platform/core/SceneObject.h"

template <class T>
T* sp::targetComponent(const Target& t) {
    if (auto* c = dynamic_cast<T*>(t.component)) return c;
    return t.object->getComponent<T>();
}
