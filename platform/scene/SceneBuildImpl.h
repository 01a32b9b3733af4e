#pragma once
// The insides of SceneBuild, shared by its two source files (the object tree and the field
// values). Not for use outside platform/scene.
#include <yaml-cpp/yaml.h>

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Lifetime.h"
#include "platform/scene/SceneBuild.h"

namespace sp {

class Component;
struct FieldInfo;
struct FieldType;
struct TypeInfo;

namespace scene {

// A node that tests false, unlike a default YAML::Node (a null value). Nodes here are
// rebound with reset(), never assigned: assigning a node writes through to what it refers to.
inline YAML::Node absent() { return YAML::Node(YAML::NodeType::Undefined); }

// Thrown inside the loader only; SceneBuild::step turns it into its error line.
struct LoadError {
    std::string file;
    YAML::Mark mark;
    std::string what;
};

// Where the paths written in one file are resolved from: the roots of the scene being built,
// or, inside a template, the root of that template's instance.
struct Scope {
    std::string file;
    bool isTemplate = false;
    SceneObject* templateRoot = nullptr;
    const std::vector<Ref<SceneObject>>* sceneRoots = nullptr;
};
using ScopePtr = std::shared_ptr<Scope>;

// A field value given from outside a template, on one of its instances.
struct Override {
    std::string path;  // object inside the instance, "" for its root
    std::string type;
    std::string field;
    YAML::Node value = absent();
    YAML::Node at = absent();  // the entry itself, for messages
    ScopePtr scope;
    bool used = false;
};

struct Layer {
    ScopePtr scope;  // the template's own scope; its templateRoot is the instance root
    std::string templateName;
    std::string rename;  // the instance's own name for the root, if it gives one
    std::vector<Override> overrides;
};

}  // namespace scene

struct SceneBuild::Impl {
    World& world;
    TemplateSource templates;
    std::string file;
    std::string text;
    bool fromDisk = false;

    YAML::Node doc = scene::absent();
    YAML::Node objects = scene::absent();  // the root object list
    std::size_t nextRoot = 0;
    std::vector<Ref<SceneObject>> roots;
    scene::ScopePtr sceneScope;

    std::vector<std::function<void()>> deferred;  // reference resolution, after the tree
    std::vector<scene::Layer> layers;             // template instances being built, outermost first
    std::map<std::string, std::pair<YAML::Node, std::string>, std::less<>> templateCache;
    std::set<std::string, std::less<>> instancing;  // template recursion guard
    std::size_t budget = 0;
    int depth = 0;  // of the object being built, templates included

    Impl(World& w, TemplateSource t) : world(w), templates(std::move(t)) {}

    // SceneBuild.cpp: the tree.
    void read(std::string& name);
    void buildRoot();
    SceneObject* buildObject(const YAML::Node& n, SceneObject* parent, const scene::ScopePtr& scope);
    SceneObject* buildInstance(const YAML::Node& n, SceneObject* parent, const scene::ScopePtr& scope);
    void buildComponents(const YAML::Node& list, SceneObject& o, const scene::ScopePtr& scope);
    void applyTransform(const std::string& key, const YAML::Node& v, SceneObject& o,
                        const scene::ScopePtr& scope);
    const YAML::Node& loadTemplate(const YAML::Node& at, const std::string& name,
                                   const scene::ScopePtr& scope, std::string& file);
    void spend(const YAML::Node& at, const scene::ScopePtr& scope);

    // SceneValues.cpp: field values and references.
    // `limits`: the field's declared range, checked on every number it holds (or null).
    void readValue(const FieldType& t, void* addr, const YAML::Node& n,
                   const scene::ScopePtr& scope, Component& owner, const FieldInfo* limits);
    void readEventList(void* addr, const YAML::Node& n, const scene::ScopePtr& scope,
                       Component& owner);
    SceneObject* resolveObject(const YAML::Node& pathNode, const scene::ScopePtr& scope);
    Component* resolveComponent(const YAML::Node& n, const scene::ScopePtr& scope,
                                bool (*accepts)(const Component*), const std::string& wanted);
};

namespace scene {
[[noreturn]] void fail(const Scope& s, const YAML::Node& at, std::string what);
[[noreturn]] void fail(const std::string& file, const YAML::Node& at, std::string what);
// A map's entries with plain-name keys, each checked against `allowed`; unknown or doubled
// keys are errors.
std::vector<std::pair<std::string, YAML::Node>> entries(const Scope& s, const YAML::Node& map,
                                                        std::initializer_list<const char*> allowed,
                                                        const char* what);
std::string scalar(const Scope& s, const YAML::Node& n, const char* what);
float number(const Scope& s, const YAML::Node& n);
glm::vec3 vec3(const Scope& s, const YAML::Node& n);
bool boolean(const Scope& s, const YAML::Node& n);
}  // namespace scene

}  // namespace sp
