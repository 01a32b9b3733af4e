/*
 * Defines the single tagged value that calls by name carry. A maker function sets the kind
 * together with its matching field, and readers pick the field by that kind.
 */
#pragma once
#include <string>

#include "platform/core/Lifetime.h"

namespace sp {

class SceneObject;
class Component;

// The one fixed argument an event-list entry, a button or a call by name passes.
enum class ArgKind { None, Bool, Int, Float, String, Object, Component };

const char* argKindName(ArgKind kind);

// Not a union: each field has its own storage, and those the kind does not name keep their
// defaults. An Arg built with no maker is the same as none().
struct Arg {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<SceneObject> object;
    Ref<Component> component;

    static Arg none() { return {}; }
    static Arg ofBool(bool v) {
        Arg a;
        a.kind = ArgKind::Bool;
        a.b = v;
        return a;
    }
    static Arg ofInt(int v) {
        Arg a;
        a.kind = ArgKind::Int;
        a.i = v;
        return a;
    }
    static Arg ofFloat(float v) {
        Arg a;
        a.kind = ArgKind::Float;
        a.f = v;
        return a;
    }
    static Arg ofString(std::string v) {
        Arg a;
        a.kind = ArgKind::String;
        a.s = std::move(v);
        return a;
    }
    static Arg ofObject(SceneObject* o);
    static Arg ofComponent(Component* c);
};

}  // namespace sp
