/*
 * Names the argument kinds for messages and builds the two arguments that refer to scene objects
 * or components.
 */
#include "platform/core/Arg.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace sp {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
        case ArgKind::Component: return "component";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

Arg Arg::ofObject(SceneObject* o) {
    Arg a;
    a.kind = ArgKind::Object;
    a.object = o;
    return a;
}

Arg Arg::ofComponent(Component* c) {
    Arg a;
    a.kind = ArgKind::Component;
    a.component = c;
    return a;
}

}  // namespace sp
