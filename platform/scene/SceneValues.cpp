// Field values, references and event lists of scene files.
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneBuildImpl.h"

namespace sp {

namespace scene {

namespace {

// The whole string must be a number that fits: "12x", "+5" and "3000000000" are refused. `out` may
// have changed even when this returns false: "12x" leaves 12 in it.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// from_chars also takes "inf" and "nan", which isfinite then refuses, so no such value reaches a
// field or a range check.
bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out);
}

// The result says whether the text was a boolean and `out` says which one, so "false" returns true
// with `out` false. Other spellings, such as "yes" or "1", are refused.
bool parseBool(const std::string& s, bool& out) {
    if (s == "true" || s == "True" || s == "TRUE") return out = true, true;
    if (s == "false" || s == "False" || s == "FALSE") return out = false, true;
    return false;
}

std::string describe(const yaml::Node& n) {
    if (n.isScalar()) return "'" + n.text() + "'";
    if (n.isSequence()) return "a list";
    if (n.isMap()) return "a map";
    return "nothing";
}
}  // namespace

// Throws, so code after a call can rely on the check before it having passed.
void fail(const std::string& file, const yaml::Node& at, std::string what) {
    throw LoadError{file, at.mark(), std::move(what)};
}
void fail(const Scope& s, const yaml::Node& at, std::string what) {
    fail(s.file, at, std::move(what));
}

// Turns a parse error into the same LoadError that fail throws, so syntax errors and bad values
// reach the caller in one form.
std::shared_ptr<const yaml::Document> parseFile(std::string_view text, const std::string& file,
                                                const std::string& cacheDir) {
    yaml::Error error;
    auto doc = yaml::parseCached(text, cacheDir, error);
    if (!doc) throw LoadError{file, error.mark, error.message};
    return doc;
}

// Returns the pairs in file order, with every key a scalar and given once. With an empty
// `allowed`, any key is accepted.
std::vector<std::pair<std::string, yaml::Node>> entries(const Scope& s, const yaml::Node& map,
                                                        std::initializer_list<const char*> allowed,
                                                        const char* what) {
    std::vector<std::pair<std::string, yaml::Node>> out;
    out.reserve(map.size());
    for (std::size_t i = 0; i < map.size(); ++i) {
        const yaml::Node key = map.key(i);
        if (!key.isScalar()) fail(s, key, "keys are plain names");
        const std::string k = key.text();
        if (allowed.size() > 0) {
            bool known = false;
            std::string list;
            // The loop doesn't stop at a match, because it also builds the list of expected keys
            // for the message.
            for (const char* a : allowed) {
                known = known || k == a;
                list += list.empty() ? a : std::string(", ") + a;
            }
            if (!known)
                fail(s, key, "unknown key '" + k + "' in " + what + " (expected " + list + ")");
        }
        for (const auto& e : out)
            if (e.first == k) fail(s, key, "'" + k + "' is given twice");
        out.emplace_back(k, map.value(i));
    }
    return out;
}

std::string scalar(const Scope& s, const yaml::Node& n, const char* what) {
    if (!n.isScalar()) fail(s, n, std::string("expected ") + what + ", found " + describe(n));
    return n.text();
}

float number(const Scope& s, const yaml::Node& n) {
    float f = 0;
    if (!n.isScalar() || !parseFloat(n.text(), f))
        fail(s, n, "expected a number, found " + describe(n));
    return f;
}

bool boolean(const Scope& s, const yaml::Node& n) {
    bool b = false;
    if (!n.isScalar() || !parseBool(n.text(), b))
        fail(s, n, "expected true or false, found " + describe(n));
    return b;
}

namespace {
// The list must hold exactly N items: [1, 2] is refused for N = 3, not filled up with zeros.
template <int N>
glm::vec<N, float> vec(const Scope& s, const yaml::Node& n) {
    if (!n.isSequence() || n.size() != N)
        fail(s, n, "expected a list of " + std::to_string(N) + " numbers, found " + describe(n));
    glm::vec<N, float> v(0);
    for (int i = 0; i < N; ++i) v[i] = number(s, n[i]);
    return v;
}
}  // namespace

glm::vec3 vec3(const Scope& s, const yaml::Node& n) { return vec<3>(s, n); }

}  // namespace scene

using scene::fail;
using scene::ScopePtr;

namespace {
// An event-list argument as written; references in it resolve with the rest of the scene.
struct ArgSpec {
    // For a reference only the kind is set at first; the deferred step in readEventList makes the
    // real argument from `object` and `type`.
    Arg arg;
    bool plain = false;  // an unquoted scalar, which may also be read as a string
    // The scalar as it stood in the file, kept so that readEventList can offer a plain value a
    // second time as a string.
    std::string text;
    yaml::Node object = yaml::Node();  // {object: PATH} or {object: PATH, type: T}
    yaml::Node type = yaml::Node();
};

ArgSpec parseArg(const scene::Scope& s, const yaml::Node& n) {
    ArgSpec a;
    // A missing or null argument is valid and gives the default Arg.
    if (!n || n.isNull()) return a;
    if (n.isScalar()) {
        a.text = n.text();
        bool b;
        int i;
        float f;
        // Quotes settle the type: "5" in quotes is a string and isn't tried as a number, and
        // `plain` stays false.
        if (n.quoted()) {
            a.arg = Arg::ofString(a.text);
            return a;
        }
        a.plain = true;
        // The order matters, since every whole number would also pass as a float: 1 becomes an int
        // and 1.5 a float. A whole number too large for an int, such as 3000000000, falls through
        // to float.
        if (scene::parseBool(a.text, b))
            a.arg = Arg::ofBool(b);
        else if (scene::parseInt(a.text, i))
            a.arg = Arg::ofInt(i);
        else if (scene::parseFloat(a.text, f))
            a.arg = Arg::ofFloat(f);
        else
            a.arg = Arg::ofString(a.text);
        return a;
    }
    if (!n.isMap())
        fail(s, n,
             "an argument is a plain value, {int|float|bool|string: V} or {object: PATH[, type: "
             "T]}");
    auto es =
        scene::entries(s, n, {"int", "float", "bool", "string", "object", "type"}, "an argument");
    if (es.empty()) fail(s, n, "the argument is empty");
    const std::string& key = es.front().first;
    const yaml::Node& v = es.front().second;
    if (key == "object" || key == "type") {
        for (auto& [k, node] : es) (k == "object" ? a.object : a.type) = node;
        if (!a.object) fail(s, n, "a reference argument needs `object:`");
        a.arg.kind = a.type ? ArgKind::Component : ArgKind::Object;
        return a;
    }
    if (es.size() > 1) fail(s, n, "an argument has one value");
    const std::string text = scene::scalar(s, v, "a value");
    if (key == "int") {
        int i;
        if (!scene::parseInt(text, i)) fail(s, v, "expected a whole number, found '" + text + "'");
        a.arg = Arg::ofInt(i);
    } else if (key == "float") {
        a.arg = Arg::ofFloat(scene::number(s, v));
    } else if (key == "bool") {
        a.arg = Arg::ofBool(scene::boolean(s, v));
    } else {
        a.arg = Arg::ofString(text);
    }
    return a;
}
// An enumeration by name (`Point`), a bit set as a list of names (`[FreezeRotationX,
// FreezeRotationZ]`), or by number as older files wrote them; values outside the set are refused.
int readEnum(const scene::Scope& s, const FieldType& t, const yaml::Node& n) {
    auto one = [&](const yaml::Node& e) {
        int v = 0;
        // Names are tried before numbers. A number must then pass enumValueKnown, so an old file
        // can't bring in a value the type doesn't have.
        if (e.isScalar() && enumValueOf(t, e.text(), v)) return v;
        if (!e.isScalar() || !scene::parseInt(e.text(), v))
            fail(s, e,
                 "expected a " + t.name + " (" + enumChoices(t) + "), found " + scene::describe(e));
        if (!enumValueKnown(t, v))
            fail(s, e, std::to_string(v) + " is not a " + t.name + " (" + enumChoices(t) + ")");
        return v;
    };
    // Only a bit set may be a list; for an ordinary enumeration a list goes to `one`, which
    // refuses it. Names worth 2 and 8 combine to 10, and an empty list gives 0.
    if (!t.flags || !n.isSequence()) return one(n);
    int bits = 0;
    for (std::size_t i = 0; i < n.size(); ++i) bits |= one(n[i]);
    return bits;
}
}  // namespace

// Finds an object by path, or returns nullptr and leaves the error to the caller, who knows which
// node to blame. It needs the objects to exist already, so readValue and readEventList call it
// only from deferred steps.
SceneObject* SceneBuild::Impl::resolveObject(const yaml::Node& pathNode, const ScopePtr& scope) {
    std::string path = scene::scalar(*scope, pathNode, "an object path");
    // "/Name/..." starts at the scene's roots, from a template too: how a template reaches the
    // managers of the scene it is placed in.
    const bool absolute = !path.empty() && path.front() == '/';
    if (absolute) path.erase(0, 1);
    if (scope->isTemplate && !absolute) {
        // Inside a template a path starts below the template's root and doesn't name it:
        // "Door/Handle" is looked up from the root, while "." or an empty path is the root itself.
        SceneObject* root = scope->templateRoot;
        if (!root) return nullptr;
        if (path.empty() || path == ".") return root;
        return root->find(path);
    }
    // The views below point into `path`, so it must not change from here on.
    std::string_view p = path;
    const std::size_t slash = p.find('/');
    const std::string_view head = p.substr(0, slash);
    // For "House/Door/Handle" the head is "House" and the rest, "Door/Handle", is looked up below
    // that root. Roots may share a name: if the rest isn't found under one, the search goes on to
    // the next.
    for (const auto& r : *scope->sceneRoots) {
        SceneObject* o = r.get();
        if (!o || o->name() != head) continue;
        if (slash == std::string_view::npos) return o;
        if (SceneObject* found = o->find(p.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Takes a bare path, which picks the first component that `accepts` allows, or {object, type},
// which asks for one type. A null `accepts` allows any component. Every failure throws, so the
// result isn't null.
Component* SceneBuild::Impl::resolveComponent(const yaml::Node& n, const ScopePtr& scope,
                                              bool (*accepts)(const Component*),
                                              const std::string& wanted) {
    yaml::Node pathNode = n, typeNode = yaml::Node();
    if (n.isMap()) {
        for (auto& [k, v] : scene::entries(*scope, n, {"object", "type"}, "a component reference"))
            (k == "object" ? pathNode : typeNode) = v;
        // pathNode began as the map itself, so if it is still a map here no `object:` key replaced
        // it with a path.
        if (pathNode.isMap()) fail(*scope, n, "a component reference needs `object:`");
    } else if (!n.isScalar()) {
        fail(*scope, n, "a component reference is a path or {object: PATH, type: T}");
    }
    SceneObject* o = resolveObject(pathNode, scope);
    if (!o) fail(*scope, pathNode, "no object at path '" + pathNode.text() + "'");
    if (typeNode) {
        const std::string tname = scene::scalar(*scope, typeNode, "a component type");
        const TypeInfo* type = registry().find(tname);
        if (!type) fail(*scope, typeNode, "unknown component type '" + tname + "'");
        Component* c = o->getComponent(*type);
        if (!c) fail(*scope, typeNode, "'" + pathNode.text() + "' has no " + tname + " component");
        // The type named in the file must also suit the field that will hold it; finding such a
        // component on the object isn't enough.
        if (accepts && !accepts(c)) fail(*scope, typeNode, tname + " is not a " + wanted);
        return c;
    }
    for (const auto& c : o->components())
        if (!accepts || accepts(c.get())) return c.get();
    fail(*scope, pathNode, "'" + pathNode.text() + "' has no " + wanted + " component");
}

namespace {
// For error messages: 0.5 prints as 0.5, where std::to_string would give 0.500000.
std::string shortNumber(double v) {
    std::ostringstream o;
    o.precision(9);
    o << v;
    return o.str();
}

// A number against its field's declared range.
void checkLimit(const scene::Scope& s, const yaml::Node& n, const FieldInfo* f, double v) {
    // Both ends belong to the range, and a null `f` means that there are no limits to check.
    if (!f || (v >= f->min && v <= f->max)) return;
    fail(s, n,
         f->name + " is from " + shortNumber(f->min) + " to " + shortNumber(f->max) + ", not " +
             shortNumber(v));
}
template <int N>
void readVec(const scene::Scope& s, const yaml::Node& n, const FieldInfo* f, void* addr) {
    // All N numbers are read and checked before the store, so a bad one leaves the field as it
    // was. The one range applies to each component in turn.
    const glm::vec<N, float> v = scene::vec<N>(s, n);
    for (int i = 0; i < N; ++i) checkLimit(s, n[i], f, v[i]);
    *static_cast<glm::vec<N, float>*>(addr) = v;
}
}  // namespace

// Reads one value into the field at `addr`, which belongs to `owner`. Plain values and assets are
// stored at once. References only have their form checked here and are pushed to `deferred`,
// because the object they name may not be built yet.
void SceneBuild::Impl::readValue(const FieldType& t, void* addr, const yaml::Node& n,
                                 const ScopePtr& scope, Component& owner, const FieldInfo* limits) {
    // Arrays come back through this method for each element, so every element is spent as well as
    // the list itself.
    spend(n, scope);
    const scene::Scope& s = *scope;
    switch (t.kind) {
        case FieldKind::Bool: *static_cast<bool*>(addr) = scene::boolean(s, n); break;
        case FieldKind::Int: {
            int i = 0;
            if (!n.isScalar() || !scene::parseInt(n.text(), i))
                fail(s, n, "expected a whole number, found " + scene::describe(n));
            checkLimit(s, n, limits, i);
            *static_cast<int*>(addr) = i;
            break;
        }
        case FieldKind::Enum: t.setInt(addr, readEnum(s, t, n)); break;
        case FieldKind::Float: {
            const float f = scene::number(s, n);
            checkLimit(s, n, limits, f);
            *static_cast<float*>(addr) = f;
            break;
        }
        case FieldKind::String:
            *static_cast<std::string*>(addr) =
                n.isNull() ? std::string() : scene::scalar(s, n, "text");
            break;
        case FieldKind::Vec2: readVec<2>(s, n, limits, addr); break;
        case FieldKind::Vec3: readVec<3>(s, n, limits, addr); break;
        case FieldKind::Vec4: readVec<4>(s, n, limits, addr); break;
        case FieldKind::Quat:
            // The file gives x, y, z, w but the glm constructor takes w first. Normalizing lets a
            // quaternion of another length through as a rotation: [0, 0, 0, 2] becomes the
            // identity.
            if (n.isSequence() && n.size() == 4) {
                glm::vec4 v = scene::vec<4>(s, n);
                *static_cast<glm::quat*>(addr) = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
            } else if (n.isSequence() && n.size() == 3) {
                *static_cast<glm::quat*>(addr) = quatFromEuler(scene::vec<3>(s, n));
            } else {
                fail(s, n,
                     "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
            }
            break;
        case FieldKind::Object: {
            auto* field = static_cast<Ref<SceneObject>*>(addr);
            // Emptied first, so the field doesn't keep an old target if the value is null or the
            // deferred step doesn't run.
            field->reset();
            if (n.isNull()) break;
            // Called only for its check: a list or map in place of a path fails now, not in the
            // deferred step.
            scene::scalar(s, n, "an object path");
            deferred.push_back([this, field, n, scope, owner = Ref<Component>(&owner)] {
                // The owner may have been destroyed in the meantime, and `field` would then point
                // into freed memory.
                if (!owner) return;
                SceneObject* o = resolveObject(n, scope);
                if (!o) fail(*scope, n, "no object at path '" + n.text() + "'");
                *field = o;
            });
            break;
        }
        case FieldKind::Component: {
            t.assignComponent(addr, nullptr);
            if (n.isNull()) break;
            if (!n.isScalar() && !n.isMap())
                fail(s, n, "a component reference is a path or {object: PATH, type: T}");
            // `t` is captured by reference and `addr` as a bare pointer: the field type must
            // outlive the deferred steps, and the Ref to the owner guards the address.
            deferred.push_back([this, &t, addr, n, scope, owner = Ref<Component>(&owner)] {
                if (!owner) return;
                t.assignComponent(addr, resolveComponent(n, scope, t.accepts, t.name));
            });
            break;
        }
        case FieldKind::EventList: readEventList(addr, n, scope, owner); break;
        case FieldKind::Asset: {
            if (n.isNull()) {
                t.assignAsset(addr, nullptr);
                break;
            }
            const std::string name = scene::scalar(s, n, "an asset name");
            std::string error;
            // Unlike a reference, an asset doesn't depend on other objects of the scene, so it is
            // loaded here and a missing one fails at its own node.
            std::shared_ptr<void> asset = assets().load(t.assetType, name, error);
            if (!asset) fail(s, n, "cannot load " + t.assetType + " '" + name + "': " + error);
            t.assignAsset(addr, asset);
            break;
        }
        case FieldKind::Array: {
            if (n.isNull()) {
                t.resize(addr, 0);
                break;
            }
            if (!n.isSequence())
                fail(s, n,
                     "expected a list of " + t.element->name + ", found " + scene::describe(n));
            // Sized once, before any element is read: deferred steps keep the addresses of
            // elements, and growing the array along the way could move them.
            t.resize(addr, n.size());
            for (std::size_t i = 0; i < n.size(); ++i)
                readValue(*t.element, t.at(addr, i), n[i], scope, owner, limits);
            break;
        }
    }
}

// Works in two stages: the shape of each event, its keys and its component type are checked now,
// while the target, a referenced argument and the operation are looked up in a deferred step, once
// the objects can be found.
void SceneBuild::Impl::readEventList(void* addr, const yaml::Node& n, const ScopePtr& scope,
                                     Component& owner) {
    auto* list = static_cast<EventList*>(addr);
    // The entries in the file replace what the list held before; they aren't added to it.
    list->entries().clear();
    if (n.isNull()) return;
    const scene::Scope& s = *scope;
    if (!n.isSequence()) fail(s, n, "an event list is a list of {target, op, arg}");
    for (std::size_t i = 0; i < n.size(); ++i) {
        const yaml::Node e = n[i];
        spend(e, scope);
        if (!e.isMap())
            fail(s, e, "an event is a map {target: PATH, component: T, op: NAME, arg: V}");
        yaml::Node target = yaml::Node(), type = yaml::Node(), op = yaml::Node();
        yaml::Node argNode = yaml::Node();
        for (auto& [k, v] :
             scene::entries(s, e, {"target", "component", "op", "arg"}, "an event")) {
            // The comma keeps the node and then calls scalar for its check alone, so the text()
            // calls further down work on scalars.
            if (k == "target") target = v, scene::scalar(s, v, "an object path");
            if (k == "component") type = v, scene::scalar(s, v, "a component type");
            if (k == "op") op = v, scene::scalar(s, v, "an operation name");
            if (k == "arg") argNode = v;
        }
        const ArgSpec arg = parseArg(s, argNode);
        // Only `target` and `op` are required. Without `component` the operation is searched for
        // on the target, and without `arg` the default argument is used.
        if (!target || !op) fail(s, e, "an event needs `target:` and `op:`");
        const TypeInfo* ctype = nullptr;
        if (type) {
            ctype = registry().find(type.text());
            if (!ctype) fail(s, type, "unknown component type '" + type.text() + "'");
        }
        // The nodes, the argument and the scope are captured by value because this function will
        // have returned by then. `list` is a bare pointer into the owner, so ownerRef has to be
        // tested before it is used.
        deferred.push_back([this, list, target, ctype, type, op, arg, scope,
                            ownerRef = Ref<Component>(&owner)] {
            if (!ownerRef) return;
            SceneObject* o = resolveObject(target, scope);
            if (!o) fail(*scope, target, "no object at path '" + target.text() + "'");
            Arg a = arg.arg;
            if (arg.object) {
                SceneObject* ao = resolveObject(arg.object, scope);
                if (!ao) fail(*scope, arg.object, "no object at path '" + arg.object.text() + "'");
                if (arg.type) {
                    const TypeInfo* at =
                        registry().find(scene::scalar(*scope, arg.type, "a component type"));
                    if (!at)
                        fail(*scope, arg.type, "unknown component type '" + arg.type.text() + "'");
                    Component* c = ao->getComponent(*at);
                    if (!c)
                        fail(*scope, arg.type,
                             "'" + arg.object.text() + "' has no " + at->name + " component");
                    a = Arg::ofComponent(c);
                } else {
                    a = Arg::ofObject(ao);
                }
            }
            const std::string& name = op.text();
            std::string error;
            // Tries to bind the operation with one form of the argument: on the named component if
            // there is one, else on the object itself, else on the object's components in order. A
            // refused argument returns false so that another form can be tried, but a missing
            // named component throws at once.
            auto tryAdd = [&](const Arg& candidate) {
                std::string err;
                bool ok = false;
                if (ctype) {
                    Component* c = o->getComponent(*ctype);
                    if (!c)
                        fail(*scope, type,
                             "'" + target.text() + "' has no " + ctype->name + " component");
                    ok = list->add(*c, name, candidate, &err);
                } else if (objectOp(name, candidate.kind)) {
                    ok = list->add(*o, name, candidate, &err);
                } else {
                    bool named = false;
                    for (const auto& c : o->components()) {
                        if (!c->type().hasOp(name)) continue;
                        if (!named) named = true;
                        std::string e2;
                        // The first component that accepts the argument gets the event and the
                        // search ends there, so a later one with the same operation isn't bound
                        // too.
                        if (list->add(*c, name, candidate, &e2)) return true;
                        // Keeps the first component's refusal, so the message is about the
                        // earliest candidate in component order.
                        if (err.empty()) err = e2;
                    }
                    if (!named) {
                        err = "no component of '" + target.text() + "' has an operation '" + name +
                              "'";
                        // Reached when no component has the operation. If the object has it for
                        // another kind of argument, the message names that kind in place of the
                        // plain "no component" text.
                        for (ArgKind k :
                             {ArgKind::None, ArgKind::Bool, ArgKind::Int, ArgKind::Float,
                              ArgKind::String, ArgKind::Object, ArgKind::Component})
                            if (objectOp(name, k))
                                err = "an object's " + name + " takes a " + argKindName(k) +
                                      " argument, not " + argKindName(candidate.kind);
                    }
                }
                // Only the first failure is kept, so after a second try as a string the message
                // still speaks of the value as it was first read.
                if (!ok && error.empty()) error = err;
                return ok;
            };
            if (tryAdd(a)) return;
            // An unquoted 5 is first offered as an int; if the operation takes only a string, it
            // is offered again as "5". A quoted value, or one already read as a string, gets no
            // second try.
            if (arg.plain && a.kind != ArgKind::String && tryAdd(Arg::ofString(arg.text))) return;
            fail(*scope, op, error);
        });
    }
}

}  // namespace sp
