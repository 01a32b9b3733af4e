/*
 * Turns a scene's YAML into a tree of objects through a small state machine: each step() reads the
 * document, builds one root, or runs the deferred work, and an error in any of these ends the
 * build as failed. Building is a recursion: an object node makes an object, its components and its
 * children, while a node with `template:` pushes a layer, builds the template's own root through
 * the same path, then pops the layer. The layers, depth, budget and root list live in Impl and are
 * shared by the whole recursion. Nodes point into parsed documents, so those are let go only after
 * the deferred work has run or the build is abandoned.
 */
#include "platform/scene/SceneBuild.h"

#include "platform/core/Component.h"
#include "platform/core/DataFolders.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuildImpl.h"

namespace sp {

using scene::fail;
using scene::LoadError;
using scene::ScopePtr;

namespace {
// Objects and values one file may build. Aliases let a short file expand without bound;
// past this it is refused rather than left to exhaust memory.
constexpr std::size_t kBudget = 1'000'000;
// Objects nest at most this deep, templates included; an alias that makes an object its own
// child would otherwise recurse until the stack runs out.
constexpr int kMaxDepth = 128;

// Cuts at the last dot only, so "levels/Town.v2.yaml" gives "Town.v2". A name without a dot is
// returned whole.
std::string stem(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}
}  // namespace

TemplateSource templatesIn(std::string dir) {
    return [dir = std::move(dir)](std::string_view name, std::string& text, std::string& file) {
        file = dir + "/" + std::string(name) + ".yaml";
        // On failure `file` is cleared because the caller takes a non-empty `file` as the complete
        // error message; left empty, it reports the template as unknown.
        if (yaml::readFile(file, text)) return true;
        file.clear();
        return false;
    };
}

TemplateSource templatesIn(std::string root, std::vector<std::string> folders) {
    return [root = std::move(root), folders = std::move(folders)](
               std::string_view name, std::string& text, std::string& file) {
        const std::string leaf = std::string(name) + ".yaml";
        std::string found, where;
        // The search goes on after a hit, since only a look in every folder can show that a name
        // is ambiguous. Each read goes into its own `candidate`, so the first hit's text is not
        // touched by later tries. `where` collects the folders as "a/, b/" for the message when
        // nothing is found.
        for (const std::string& folder : folders) {
            const std::string path = root + "/" + folder + "/" + leaf;
            where += (where.empty() ? "" : ", ") + folder + "/";
            std::string candidate;
            if (!yaml::readFile(path, candidate)) continue;
            if (!found.empty()) {
                file = "template '" + std::string(name) + "' is in two folders: " + found +
                       " and " + path;
                return false;
            }
            found = path;
            text = std::move(candidate);
        }
        if (found.empty()) {
            file = "unknown template '" + std::string(name) + "' (no " + leaf + " in " + where +
                   " of " + root + ")";
            return false;
        }
        file = found;
        return true;
    };
}

// SceneBuild ---------------------------------------------------------------------------------

SceneBuild::SceneBuild(World& world, std::string file, TemplateSource templates)
    : impl_(std::make_unique<Impl>(world, std::move(templates))) {
    impl_->file = std::move(file);
    impl_->fromDisk = true;
    // With a cache folder set, the scene and its templates are parsed through the cooked cache.
    // The other constructor leaves it empty, so a scene given as text is parsed without one.
    impl_->cacheDir = cookedDir();
    name_ = stem(impl_->file);
}

SceneBuild::SceneBuild(World& world, std::string text, std::string file, TemplateSource templates)
    : impl_(std::make_unique<Impl>(world, std::move(templates))) {
    impl_->file = std::move(file);
    impl_->text = std::move(text);
    // This is only the starting name; read() replaces it if the document has a `scene:` entry.
    name_ = stem(impl_->file);
}

SceneBuild::~SceneBuild() { abandon(); }

float SceneBuild::progress() const {
    switch (state_) {
        case State::Reading: return 0;
        case State::Building: {
            const std::size_t total = impl_->objects.isSequence() ? impl_->objects.size() : 0;
            // Roots share the span from 0.05 to 0.85 evenly: with 1 of 4 built this gives 0.05 +
            // 0.8 * 0.25 = 0.25. An empty or absent list counts as done, which also avoids
            // dividing by zero.
            return 0.05f + (total ? 0.8f * float(impl_->nextRoot) / float(total) : 0.8f);
        }
        case State::Resolving: return 0.85f;
        case State::Built: return 0.9f;
        case State::Failed: return 0;
    }
    return 0;
}

// A scene of three roots takes five calls: one to read, three to build, one to resolve. Once
// finished, further calls do nothing and return true, so polling it again does no harm.
bool SceneBuild::step() {
    if (finished()) return true;
    try {
        switch (state_) {
            case State::Reading:
                impl_->read(name_);
                state_ = State::Building;
                break;
            case State::Building:
                if (impl_->objects.isSequence() && impl_->nextRoot < impl_->objects.size())
                    impl_->buildRoot();
                // Tested again after the root is built, so the last root moves the state on within
                // the same call. A missing, null or empty `objects:` builds nothing and passes
                // straight through here.
                if (!impl_->objects.isSequence() || impl_->nextRoot >= impl_->objects.size())
                    state_ = State::Resolving;
                break;
            case State::Resolving:
                // Frames may pass between steps, and a root can be destroyed in the meantime,
                // which leaves its Ref null. The build then fails rather than going on with part
                // of the scene gone.
                for (const auto& r : impl_->roots)
                    if (!r)
                        throw LoadError{impl_->file, {}, "the scene was torn down while loading"};
                // The work runs in the order it was queued. A component's check is queued after
                // its field values are read, so anything those fields deferred has been done by
                // the time the check looks at them.
                for (std::size_t i = 0; i < impl_->deferred.size(); ++i) impl_->deferred[i]();
                impl_->release();
                state_ = State::Built;
                break;
            default: break;
        }
    } catch (const LoadError& e) {
        // A LoadError carries the file it arose in, which may be a template and not the scene.
        // Other exceptions have no position, so they are reported against the scene file alone.
        error_ = yaml::where(e.file, e.mark) + ": " + e.what;
        state_ = State::Failed;
    } catch (const std::exception& e) {
        error_ = impl_->file + ": " + e.what();
        state_ = State::Failed;
    }
    // What was built stays until abandon() or the end of the build, so the caller can say why
    // before a large scene is taken down.
    return finished();
}

bool SceneBuild::run() {
    while (!step()) {
    }
    return !failed();
}

// Gives an empty list unless the build succeeded. Clearing `roots` is what passes the objects to
// the caller: a later abandon(), including the one in the destructor, finds nothing left to
// destroy. Roots destroyed in the meantime are left out, and a second call returns nothing.
std::vector<SceneObject*> SceneBuild::take() {
    std::vector<SceneObject*> out;
    if (state_ != State::Built) return out;
    for (auto& r : impl_->roots)
        if (SceneObject* o = r.get()) out.push_back(o);
    impl_->roots.clear();
    return out;
}

// Can be called at any stage and more than once. A build stopped midway becomes failed, so step()
// cannot resume it without its documents; one already failed keeps its first error, and one
// already built stays built but loses any roots not yet taken.
void SceneBuild::abandon() {
    if (!impl_) return;
    impl_->release();
    for (auto& r : impl_->roots)
        if (SceneObject* o = r.get()) impl_->world.destroyImmediate(*o);
    impl_->roots.clear();
    if (!finished()) {
        state_ = State::Failed;
        if (error_.empty()) error_ = impl_->file + ": load abandoned";
    }
}

// The tree ------------------------------------------------------------------------------------

void SceneBuild::Impl::read(std::string& name) {
    if (fromDisk && !yaml::readFile(file, text))
        throw LoadError{file, {}, "cannot read the scene file"};
    sceneScope = std::make_shared<scene::Scope>();
    sceneScope->file = file;
    // Points at the live list, which is still empty here, so paths resolved later see every root
    // that has been added by then.
    sceneScope->sceneRoots = &roots;
    doc = scene::parseFile(text, file, cacheDir);
    // Only the parsed document is used from here on. clear() alone would keep the capacity, so the
    // shrink asks for the memory of a possibly large file back.
    text.clear();
    text.shrink_to_fit();
    const yaml::Node top = doc->root();
    if (!top.isMap())
        fail(*sceneScope, top, "a scene file is a map with `objects:` (and `scene:`)");
    // Both entries are optional. Without `scene:` the name taken from the file stays, and without
    // `objects:` the list stays an empty node, which step() treats as nothing to build.
    for (auto& [key, v] : scene::entries(*sceneScope, top, {"scene", "objects"}, "a scene")) {
        if (key == "scene")
            name = scene::scalar(*sceneScope, v, "the scene name");
        else if (!v.isSequence() && !v.isNull())
            fail(*sceneScope, v, "`objects:` is a list of objects");
        else
            objects = v;
    }
}

// The count runs over the whole build and is never reset, so a template used a hundred times is
// paid for a hundred times although it is parsed once. Exactly 1,000,000 passes; the next one
// fails.
void SceneBuild::Impl::spend(const yaml::Node& at, const ScopePtr& scope) {
    if (++budget > kBudget)
        fail(*scope, at, "the scene is too large (over a million objects and values)");
}

void SceneBuild::Impl::buildRoot() {
    const yaml::Node list = objects;
    const yaml::Node n = list[nextRoot++];
    buildObject(n, nullptr, sceneScope);
}

// Makes one object and everything below it, depth first. `scope` belongs to the file that `n` was
// written in and is used for error messages and for resolving the paths in it. A null `parent`
// makes a scene root.
SceneObject* SceneBuild::Impl::buildObject(const yaml::Node& n, SceneObject* parent,
                                           const ScopePtr& scope) {
    spend(n, scope);
    if (!n.isMap()) fail(*scope, n, "an object is a map with at least `name:`");
    if (depth >= kMaxDepth)
        fail(*scope, n, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    // Gives the level back on every way out, including the early return for templates and a thrown
    // error. An instance takes two levels, one for its own node and one for the template's root,
    // which is built by a nested call.
    struct Deeper {
        int& d;
        explicit Deeper(int& depth) : d(++depth) {}
        ~Deeper() { --d; }
    } deeper(depth);
    // Must come before the keys are checked, because an instance allows a different set: it may
    // have `overrides:` but not `components:`.
    if (n["template"]) return buildInstance(n, parent, scope);
    auto es = scene::entries(
        *scope, n,
        {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
        "an object");
    std::string name;
    bool named = false;
    // The name is looked up in a pass of its own because the object cannot be created without it,
    // and the keys may come in any order.
    for (auto& [key, v] : es)
        if (key == "name") name = scene::scalar(*scope, v, "an object's name"), named = true;
    if (!named) fail(*scope, n, "the object has no `name:`");
    // A slash separates the names in object paths, so a name holding one could not be addressed.
    if (name.find('/') != std::string::npos)
        fail(*scope, n["name"], "an object's name cannot hold '/'");

    SceneObject* o = parent ? world.createObject(name, parent) : world.createDetached(name);
    // Recorded before anything else is built on it, so that abandon() can still find the root if
    // its components or children fail.
    if (!parent) roots.push_back(o);
    // The first object made inside an instance is its root, for every instance that starts here.
    // It takes the instance's name at once, so overrides and paths below it see that name.
    bool renamed = false;
    // Several layers can be waiting for a root at once: if the root of template A is itself an
    // instance of B, the object made here is the root of both. Layers run outermost first and only
    // the first rename counts, so a scene that calls its A "Guard" wins over A calling its B
    // "Body".
    for (auto& l : layers) {
        if (l.scope->templateRoot) continue;
        l.scope->templateRoot = o;
        if (!renamed && !l.rename.empty()) o->setName(l.rename), renamed = true;
    }

    // Components and children are set aside and built after the loop, components first, so the
    // order of keys in the file makes no difference.
    yaml::Node components = yaml::Node(), children = yaml::Node();
    for (auto& [key, v] : es) {
        if (key == "tag") {
            std::string tag = scene::scalar(*scope, v, "a tag");
            if (!registry().hasTag(tag)) fail(*scope, v, "unknown tag '" + tag + "'");
            o->setTag(tag);
        } else if (key == "active") {
            o->setActive(scene::boolean(*scope, v));
        } else if (key == "components") {
            components = v;
        } else if (key == "children") {
            children = v;
        } else if (key != "name") {
            applyTransform(key, v, *o, scope);
        }
    }
    if (components) buildComponents(components, *o, scope);
    if (children) {
        if (!children.isSequence() && !children.isNull())
            fail(*scope, children, "`children:` is a list of objects");
        for (std::size_t i = 0; i < children.size(); ++i) buildObject(children[i], o, scope);
    }
    return o;
}

void SceneBuild::Impl::applyTransform(const std::string& k, const yaml::Node& v, SceneObject& o,
                                      const ScopePtr& scope) {
    Transform& t = o.transform();
    if (k == "position") {
        t.setLocalPosition(scene::vec3(*scope, v));
    } else if (k == "rotation") {
        t.setLocalRotation(quatFromEuler(scene::vec3(*scope, v)));
    } else if (k == "scale") {
        // A single number scales all three axes alike: `scale: 2` becomes (2, 2, 2).
        if (v.isScalar()) {
            float s = scene::number(*scope, v);
            t.setLocalScale(glm::vec3(s));
        } else {
            t.setLocalScale(scene::vec3(*scope, v));
        }
    }
}

// Adds each listed component in order. Its values are first gathered in `given`, from the
// overrides of the surrounding instances and then from its own `fields:`, and written in one go;
// fields that nobody names are not written at all.
void SceneBuild::Impl::buildComponents(const yaml::Node& list, SceneObject& o,
                                       const ScopePtr& scope) {
    if (!list.isSequence() && !list.isNull())
        fail(*scope, list, "`components:` is a list of {type: T, fields: {...}}");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const yaml::Node c = list[i];
        spend(c, scope);
        if (!c.isMap()) fail(*scope, c, "a component is a map with `type:`");
        auto es = scene::entries(*scope, c, {"type", "enabled", "fields"}, "a component");
        const TypeInfo* type = nullptr;
        bool enabled = true;
        yaml::Node fields = yaml::Node();
        for (auto& [key, v] : es) {
            if (key == "type") {
                std::string name = scene::scalar(*scope, v, "a component type");
                type = registry().find(name);
                if (!type) fail(*scope, v, "unknown component type '" + name + "'");
                if (!type->create) fail(*scope, v, name + " cannot be added from a scene");
            } else if (key == "enabled") {
                enabled = scene::boolean(*scope, v);
            } else {
                fields = v;
            }
        }
        if (!type) fail(*scope, c, "the component has no `type:`");
        if (fields && !fields.isMap() && !fields.isNull())
            fail(*scope, fields, "`fields:` is a map of field names to values");

        // Asked before the component is added, as it would otherwise find itself. An override
        // names only a type, so it goes to the first component of that type on the object and
        // later ones keep the template's values.
        const bool firstOfType = o.getComponent(*type) == nullptr;
        Component* comp = o.addComponent(*type);
        if (!comp) fail(*scope, c, type->name + " cannot be added");
        if (!enabled) comp->setEnabled(false);

        // What instances say wins over what the template says, the outermost instance first.
        std::map<std::string, std::pair<yaml::Node, ScopePtr>> given;
        if (firstOfType) {
            for (auto& layer : layers) {
                if (!layer.scope->templateRoot) continue;
                std::string rel;
                bool inside = false;
                // Climbs from the object to the instance's root, collecting the path as overrides
                // write it. For "Hand" under "Arm" under the root, `rel` becomes "Hand", then
                // "Arm/Hand"; the root's own name is left out, so the root itself has the path "".
                for (const SceneObject* p = &o; p; p = p->parent()) {
                    if (p == layer.scope->templateRoot) {
                        inside = true;
                        break;
                    }
                    rel = rel.empty() ? p->name() : p->name() + "/" + rel;
                }
                if (!inside) continue;
                for (auto& ov : layer.overrides) {
                    if (ov.path != rel || ov.type != type->name) continue;
                    if (!type->field(ov.field))
                        fail(*ov.scope, ov.at, type->name + " has no field '" + ov.field + "'");
                    ov.used = true;
                    // emplace keeps a value that is already there, and this is what sets the
                    // precedence. If the outer instance gives 5, an inner one 3 and the template
                    // 1, the field gets 5. An override that loses this way still counts as used,
                    // since it did match a field.
                    given.emplace(ov.field, std::make_pair(ov.value, ov.scope));
                }
            }
        }
        std::vector<std::pair<std::string, yaml::Node>> own;
        if (fields && fields.isMap()) own = scene::entries(*scope, fields, {}, nullptr);
        for (auto& [key, v] : own) {
            if (!type->field(key)) fail(*scope, v, type->name + " has no field '" + key + "'");
            // Each value travels with the scope of the file that wrote it, so a path in a scene's
            // override is resolved from the scene, not from inside the template.
            given.emplace(key, std::make_pair(v, scope));
        }
        // The map is sorted, so fields are written in order of name and not in file order. Every
        // key was checked against the type when it was added, so the field lookup finds it.
        for (auto& [key, value] : given) {
            const FieldInfo* f = type->field(key);
            readValue(*f->type, f->address(*comp), value.first, value.second, *comp, f);
        }
        // Has to come last, because it moves `given` away.
        if (type->check) checkLater(*comp, c, scope, std::move(given));
    }
}

void SceneBuild::Impl::checkLater(Component& comp, const yaml::Node& at, const ScopePtr& scope,
                                  std::map<std::string, std::pair<yaml::Node, ScopePtr>> given) {
    // The component is held by Ref because it may be destroyed before the queue runs, in which
    // case the check is skipped. The captured nodes point into the documents, so this entry must
    // be dropped before they are.
    deferred.push_back([this, owner = Ref<Component>(&comp), at, scope, given = std::move(given)] {
        Component* c = owner.get();
        if (!c) return;
        std::optional<FieldProblem> problem = c->type().check(*c);
        if (!problem) return;
        // Point at the value itself when the file gave one, wherever it was given.
        yaml::Mark mark = at.mark();
        std::string file = scope->file;
        // Starts from the component's own entry and moves to the value when the refused field was
        // given. For an overridden field that means the file and line of the override, not of the
        // template.
        if (auto it = given.find(problem->field); it != given.end()) {
            mark = it->second.first.mark();
            file = it->second.second->file;
        }
        std::string line = yaml::where(file, mark) + ": " + c->type().name + " on '" +
                           c->object().path() + "': " + problem->why;
        // A refused value is recorded without throwing, so the build still succeeds.
        logError(line);
        warnings.push_back(std::move(line));
    });
}

const std::vector<std::string>& SceneBuild::warnings() const {
    static const std::vector<std::string> none;
    return impl_ ? impl_->warnings : none;
}

// Each template is fetched and parsed once per build and then served by name. The returned node
// belongs to the cached document, so it may be used only until release().
yaml::Node SceneBuild::Impl::loadTemplate(const yaml::Node& at, const std::string& name,
                                          const ScopePtr& scope, std::string& tfile) {
    if (auto it = templateCache.find(name); it != templateCache.end()) {
        tfile = it->second.file;
        return it->second.doc->root();
    }
    std::string text;
    // When the source reports failure, `tfile` holds either a complete message or nothing. A build
    // without any template source ends up here too, with the plain "unknown template" text.
    if (!templates || !templates(name, text, tfile))
        fail(*scope, at, tfile.empty() ? "unknown template '" + name + "'" : tfile);
    Template t{scene::parseFile(text, tfile, cacheDir), tfile};
    return templateCache.emplace(name, std::move(t)).first->second.doc->root();
}

// Everything that can hold a node (the queue, the layers, the object list) goes before the
// documents those nodes point into. The built objects are not touched, and calling it again does
// nothing.
void SceneBuild::Impl::release() {
    deferred.clear();
    layers.clear();
    objects = yaml::Node();
    templateCache.clear();
    doc.reset();
}

// Builds a template's root under a new layer, then applies what the instance itself says on top.
// The template's nodes are read in the template's scope, while the instance's own keys, overrides
// and extra children are read in the scope of the file holding the instance.
SceneObject* SceneBuild::Impl::buildInstance(const yaml::Node& n, SceneObject* parent,
                                             const ScopePtr& scope) {
    auto es = scene::entries(*scope, n,
                             {"template", "name", "tag", "active", "position", "rotation", "scale",
                              "overrides", "children"},
                             "a template instance");
    const yaml::Node tnode = n["template"];
    const std::string tname = scene::scalar(*scope, tnode, "a template name");
    // Holds the templates now being expanded, so A containing B containing A is refused by name.
    // The entry is removed after the expansion, so the same template may appear many times side by
    // side.
    if (instancing.count(tname)) fail(*scope, tnode, "template '" + tname + "' contains itself");

    scene::Layer layer;
    layer.templateName = tname;
    layer.scope = std::make_shared<scene::Scope>();
    layer.scope->isTemplate = true;
    layer.scope->sceneRoots = &roots;
    std::string tfile;
    const yaml::Node troot = loadTemplate(tnode, tname, scope, tfile);
    layer.scope->file = tfile;

    if (const yaml::Node nm = n["name"]) {
        layer.rename = scene::scalar(*scope, nm, "an object's name");
        if (layer.rename.empty() || layer.rename.find('/') != std::string::npos)
            fail(*scope, nm, "an object's name is not empty and holds no '/'");
    }
    if (yaml::Node ovs = n["overrides"]) {
        if (!ovs.isSequence() && !ovs.isNull())
            fail(*scope, ovs, "`overrides:` is a list of {object, component, field, value}");
        for (std::size_t i = 0; i < ovs.size(); ++i) {
            const yaml::Node e = ovs[i];
            if (!e.isMap())
                fail(*scope, e, "an override is a map {object, component, field, value}");
            scene::Override ov;
            ov.at = e;
            ov.scope = scope;
            bool hasValue = false;
            for (auto& [key, v] : scene::entries(
                     *scope, e, {"object", "component", "field", "value"}, "an override")) {
                if (key == "object") ov.path = v.isNull() ? "" : scene::scalar(*scope, v, "a path");
                if (key == "component") ov.type = scene::scalar(*scope, v, "a component type");
                if (key == "field") ov.field = scene::scalar(*scope, v, "a field name");
                // Tracked by a flag of its own because an explicit null is a value too and must
                // not be mistaken for a missing one.
                if (key == "value") ov.value = v, hasValue = true;
            }
            if (ov.type.empty() || ov.field.empty() || !hasValue)
                fail(*scope, e, "an override needs `component:`, `field:` and `value:`");
            // A missing or null `object:`, an empty one and "." all mean the instance's root,
            // whose relative path is "".
            if (ov.path == ".") ov.path.clear();
            // Only the type can be checked here. Whether it has the field is tested when a
            // matching component is built, and whether the object exists shows only once the whole
            // template is done.
            if (!registry().find(ov.type))
                fail(*scope, e["component"], "unknown component type '" + ov.type + "'");
            layer.overrides.push_back(std::move(ov));
        }
    }

    instancing.insert(tname);
    layers.push_back(std::move(layer));
    // A copy and not a reference into `layers`: a nested instance pushes onto that vector, which
    // may move its elements while this scope is still in use.
    const ScopePtr tscope = layers.back().scope;
    SceneObject* root = buildObject(troot, parent, tscope);
    // Nested instances have popped their layers by now, so back() is this instance's layer again.
    // An override that matched no component is an error, which catches misspelt paths and those
    // left behind when a template changes.
    for (auto& ov : layers.back().overrides)
        if (!ov.used)
            fail(*ov.scope, ov.at,
                 "override of " + ov.type + "." + ov.field + " on '" + ov.path +
                     "' matches nothing in template '" + tname + "'");
    layers.pop_back();
    instancing.erase(tname);

    yaml::Node children = yaml::Node();
    // Applied after the template is built, so the instance's tag, active state and transform
    // replace the template's. The name is not handled here, because it was already set when the
    // root was created.
    for (auto& [key, v] : es) {
        if (key == "tag") {
            std::string tag = scene::scalar(*scope, v, "a tag");
            if (!registry().hasTag(tag)) fail(*scope, v, "unknown tag '" + tag + "'");
            root->setTag(tag);
        } else if (key == "active") {
            root->setActive(scene::boolean(*scope, v));
        } else if (key == "children") {
            children = v;
        } else if (key == "position" || key == "rotation" || key == "scale") {
            applyTransform(key, v, *root, scope);
        }
    }
    if (children) {
        if (!children.isSequence() && !children.isNull())
            fail(*scope, children, "`children:` is a list of objects");
        // These children are added once the layer is gone, so this instance's overrides do not
        // reach them, though those of outer instances still do. They may also use the same
        // template again without being taken for recursion.
        for (std::size_t i = 0; i < children.size(); ++i) buildObject(children[i], root, scope);
    }
    return root;
}

}  // namespace sp
