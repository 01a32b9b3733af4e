#pragma once
// The insides of SceneBuild, shared by its two source files (the object tree and the field
// values). Not for use outside platform/scene.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Lifetime.h"
#include "platform/scene/SceneBuild.h"
#include "platform/yaml/YamlDocument.h"

namespace sp {

class Component;
struct FieldInfo;
struct FieldType;
struct TypeInfo;

namespace scene {

// Thrown inside the loader only; SceneBuild::step turns it into its error line.
struct LoadError {
    std::string file;
    yaml::Mark mark;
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
    yaml::Node value;
    yaml::Node at;  // the entry itself, for messages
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
    std::string cacheDir;  // files read from disk are kept cooked here between runs

    // The scene's document and each template's, alive while nodes of them are in use.
    std::shared_ptr<const yaml::Document> doc;
    yaml::Node objects;  // the root object list
    std::size_t nextRoot = 0;
    std::vector<Ref<SceneObject>> roots;
    scene::ScopePtr sceneScope;

    std::vector<std::function<void()>> deferred;  // reference resolution, after the tree
    std::vector<std::string> warnings;
    std::vector<scene::Layer> layers;  // template instances being built, outermost first
    struct Template {
        std::shared_ptr<const yaml::Document> doc;
        std::string file;
    };
    std::map<std::string, Template, std::less<>> templateCache;
    std::set<std::string, std::less<>> instancing;  // template recursion guard
    std::size_t budget = 0;
    int depth = 0;  // of the object being built, templates included

    Impl(World& w, TemplateSource t) : world(w), templates(std::move(t)) {}

    // SceneBuild.cpp: the tree.
    void read(std::string& name);
    void buildRoot();
    SceneObject* buildObject(const yaml::Node& n, SceneObject* parent,
                             const scene::ScopePtr& scope);
    SceneObject* buildInstance(const yaml::Node& n, SceneObject* parent,
                               const scene::ScopePtr& scope);
    void buildComponents(const yaml::Node& list, SceneObject& o, const scene::ScopePtr& scope);
    // Once references are resolved, runs the type's own test of the component's values.
    void checkLater(Component& c, const yaml::Node& at, const scene::ScopePtr& scope,
                    std::map<std::string, std::pair<yaml::Node, scene::ScopePtr>> given);
    void applyTransform(const std::string& key, const yaml::Node& v, SceneObject& o,
                        const scene::ScopePtr& scope);
    yaml::Node loadTemplate(const yaml::Node& at, const std::string& name,
                            const scene::ScopePtr& scope, std::string& file);
    void spend(const yaml::Node& at, const scene::ScopePtr& scope);
    // Lets go of the documents once nothing reads them.
    void release();

    // SceneValues.cpp: field values and references.
    // `limits`: the field's declared range, checked on every number it holds (or null).
    void readValue(const FieldType& t, void* addr, const yaml::Node& n,
                   const scene::ScopePtr& scope, Component& owner, const FieldInfo* limits);
    void readEventList(void* addr, const yaml::Node& n, const scene::ScopePtr& scope,
                       Component& owner);
    SceneObject* resolveObject(const yaml::Node& pathNode, const scene::ScopePtr& scope);
    Component* resolveComponent(const yaml::Node& n, const scene::ScopePtr& scope,
                                bool (*accepts)(const Component*), const std::string& wanted);
};

namespace scene {
// Parses one file's text, through the cooked cache in `cacheDir` if one is given; a bad text
// throws its LoadError.
std::shared_ptr<const yaml::Document> parseFile(std::string_view text, const std::string& file,
                                                const std::string& cacheDir);
[[noreturn]] void fail(const Scope& s, const yaml::Node& at, std::string what);
[[noreturn]] void fail(const std::string& file, const yaml::Node& at, std::string what);
// A map's entries with plain-name keys, each checked against `allowed`; unknown or doubled
// keys are errors.
std::vector<std::pair<std::string, yaml::Node>> entries(const Scope& s, const yaml::Node& map,
                                                        std::initializer_list<const char*> allowed,
                                                        const char* what);
std::string scalar(const Scope& s, const yaml::Node& n, const char* what);
float number(const Scope& s, const yaml::Node& n);
glm::vec3 vec3(const Scope& s, const yaml::Node& n);
bool boolean(const Scope& s, const yaml::Node& n);
}  // namespace scene

}  // namespace sp
