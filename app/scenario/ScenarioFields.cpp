/*
 * Shows, checks, compares and writes a field through its type description and a raw address. The
 * text of a scenario value passes through one parser, `read`, which fills a `Value` according to
 * the field's kind; checking, comparing and writing all start from it, so they accept the same
 * spellings. Object paths are the exception, as they can be looked up only where a world is at
 * hand. The address must point at storage of the described kind, since the casts are unchecked.
 */
#include "app/scenario/ScenarioFields.h"

#include <cmath>
#include <sstream>

#include "app/scenario/ScenarioValues.h"
#include "platform/core/Component.h"
#include "platform/core/FieldType.h"
#include "platform/core/World.h"

namespace sp {

std::string fieldText(const FieldType& t, const void* addr) {
    std::ostringstream s;
    switch (t.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(addr) ? "true" : "false";
        case FieldKind::Int: return std::to_string(*static_cast<const int*>(addr));
        case FieldKind::Enum: {
            const int v = t.getInt(addr);
            // The first name with this value wins. A value without a name, such as flags 1 and 2
            // combined to 3, falls through to the plain number.
            for (std::size_t i = 0; i < t.enumCount; ++i)
                if (t.enumNames[i].value == v) return t.enumNames[i].name;
            return std::to_string(v);
        }
        // A stream writes six significant digits by default, so 0.1234567 appears as 0.123457, and
        // two slightly different numbers can look the same in a message.
        case FieldKind::Float: s << *static_cast<const float*>(addr); return s.str();
        case FieldKind::String: return "\"" + *static_cast<const std::string*>(addr) + "\"";
        case FieldKind::Vec3: {
            auto v = *static_cast<const glm::vec3*>(addr);
            s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
            return s.str();
        }
        case FieldKind::Object: {
            SceneObject* o = static_cast<const Ref<SceneObject>*>(addr)->get();
            return o ? o->path() : "none";
        }
        case FieldKind::Component: {
            Component* c = t.readComponent(addr);
            return c ? c->object().path() + " (" + c->type().name + ")" : "none";
        }
        case FieldKind::Array: return "a list of " + std::to_string(t.size(addr));
        default: return "a " + t.name;
    }
}

namespace {

// An enumeration's value by one of its names, as scene files write it.
bool enumByName(const FieldType& t, const std::string& name, int& out) {
    // The match is exact, including case, and `out` is left alone when no name fits.
    for (std::size_t i = 0; i < t.enumCount; ++i)
        if (name == t.enumNames[i].name) return out = t.enumNames[i].value, true;
    return false;
}

// A number the enumeration declares (for a set of flags: one made of its bits).
bool enumHolds(const FieldType& t, int v) {
    // Without declared names there is nothing to check against, so any number passes.
    if (!t.enumNames) return true;
    int bits = 0;
    for (std::size_t i = 0; i < t.enumCount; ++i) {
        if (!t.flags && t.enumNames[i].value == v) return true;
        bits |= t.enumNames[i].value;
    }
    // For flags named 1, 2 and 4, `bits` is 7: 5 passes as 4 with 1, while 8 has a bit outside and
    // fails. 0 passes as no flags set.
    return t.flags && (v & ~bits) == 0;
}

// A name, a declared number, or for flags a list of names.
bool readEnum(const FieldType& t, const YAML::Node& n, int& out) {
    if (t.flags && n.IsSequence()) {
        // Starts from no flags, so an empty list is valid and means 0.
        out = 0;
        for (std::size_t k = 0; k < n.size(); ++k) {
            int bit = 0;
            if (!n[k].IsScalar() || !enumByName(t, n[k].Scalar(), bit)) return false;
            out |= bit;
        }
        return true;
    }
    if (!n.IsScalar()) return false;
    if (enumByName(t, n.Scalar(), out)) return true;
    // A number is accepted only when the enumeration could hold it, so a stray number is refused
    // like an unknown name.
    return toInt(n.Scalar(), out) && enumHolds(t, out);
}

// The scenario value read as the field's type; false when it does not fit.
struct Value {
    // `read` fills only the member that suits the field's kind: enumerations share `i` with whole
    // numbers, and object paths share `s` with strings. After a failed read the contents may be
    // half filled and must not be used.
    bool b = false;
    int i = 0;
    float f = 0;
    glm::vec3 v{0};
    std::string s;
};

// Judges only whether the value has the right form. Lists and component references end in the
// default case, so `fieldText` can show them but a scenario cannot compare or write them.
bool read(const FieldType& t, const YAML::Node& n, Value& out) {
    const std::string s = n.IsScalar() ? n.Scalar() : "";
    switch (t.kind) {
        case FieldKind::Bool: return n.IsScalar() && toBool(s, out.b);
        case FieldKind::Int: return n.IsScalar() && toInt(s, out.i);
        case FieldKind::Enum: return readEnum(t, n, out.i);
        case FieldKind::Float: return n.IsScalar() && toFloat(s, out.f);
        // An unquoted null is not a scalar in yaml-cpp, so a string field refuses it.
        case FieldKind::String: out.s = s; return n.IsScalar();
        case FieldKind::Vec3:
            if (!n.IsSequence() || n.size() != 3) return false;
            for (int k = 0; k < 3; ++k)
                if (!n[k].IsScalar() || !toFloat(n[k].Scalar(), out.v[k])) return false;
            return true;
        // Whether the path leads to an object is not checked here; `fieldMatches` and `setField`
        // do that with their world.
        case FieldKind::Object: out.s = s; return n.IsScalar() || n.IsNull();
        default: return false;
    }
}

std::string wants(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "a whole number";
        case FieldKind::Enum: {
            std::string names;
            for (std::size_t i = 0; i < t.enumCount; ++i)
                names += (i ? ", " : "") + std::string(t.enumNames[i].name);
            if (names.empty()) return "a whole number";
            return (t.flags ? "a list of " : "one of ") + names;
        }
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a plain value";
        case FieldKind::Vec3: return "[x, y, z]";
        case FieldKind::Object: return "an object path or null";
        default: return "nothing a scenario can write (it is a " + t.name + ")";
    }
}

}  // namespace

// The parsed value is thrown away; only whether it fits matters here.
void checkFieldValue(const FieldType& t, const YAML::Node& v, const std::string& what) {
    Value ignored;
    if (!read(t, v, ignored)) refuse(v, what + " wants " + wants(t) + ", not " + show(v));
}

bool fieldMatches(const World& w, const FieldType& t, const void* addr, const YAML::Node& v,
                  float tol, std::string& why) {
    Value want;
    // Parsed again even if `checkFieldValue` has seen it, because a field whose type was unknown
    // while reading arrives here unchecked.
    if (!read(t, v, want)) {
        why = "the field wants " + wants(t) + ", not " + show(v);
        return false;
    }
    switch (t.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(addr) == want.b;
        case FieldKind::Int: return *static_cast<const int*>(addr) == want.i;
        case FieldKind::Enum: return t.getInt(addr) == want.i;
        // Only this case and Vec3 use `tol`; the other kinds must match exactly.
        case FieldKind::Float: return std::fabs(*static_cast<const float*>(addr) - want.f) <= tol;
        case FieldKind::String: return *static_cast<const std::string*>(addr) == want.s;
        case FieldKind::Vec3:
            return glm::all(glm::lessThanEqual(
                glm::abs(*static_cast<const glm::vec3*>(addr) - want.v), glm::vec3(tol)));
        case FieldKind::Object: {
            SceneObject* o = v.IsNull() ? nullptr : w.find(want.s);
            // An unknown path must fail before the comparison: `o` would be null and would match
            // an empty reference, so a misspelled path would pass. Only a written null asks for an
            // empty one.
            if (!v.IsNull() && !o) {
                why = "no object at path '" + want.s + "'";
                return false;
            }
            return static_cast<const Ref<SceneObject>*>(addr)->get() == o;
        }
        default: return false;
    }
}

bool setField(const World& w, const FieldType& t, void* addr, const YAML::Node& v,
              std::string& why) {
    Value want;
    // Nothing is written until the whole value has been read, so a value that does not fit leaves
    // the field as it was.
    if (!read(t, v, want)) {
        why = "the field wants " + wants(t) + ", not " + show(v);
        return false;
    }
    switch (t.kind) {
        case FieldKind::Bool: *static_cast<bool*>(addr) = want.b; return true;
        case FieldKind::Int: *static_cast<int*>(addr) = want.i; return true;
        // Goes through `setInt`, as reading goes through `getInt`, instead of assuming the
        // enumeration is stored as an int.
        case FieldKind::Enum: t.setInt(addr, want.i); return true;
        case FieldKind::Float: *static_cast<float*>(addr) = want.f; return true;
        case FieldKind::String: *static_cast<std::string*>(addr) = want.s; return true;
        case FieldKind::Vec3: *static_cast<glm::vec3*>(addr) = want.v; return true;
        case FieldKind::Object: {
            SceneObject* o = v.IsNull() ? nullptr : w.find(want.s);
            // Returns before the assignment, so a wrong path keeps the old reference and does not
            // clear it.
            if (!v.IsNull() && !o) {
                why = "no object at path '" + want.s + "'";
                return false;
            }
            *static_cast<Ref<SceneObject>*>(addr) = o;
            return true;
        }
        default: return false;
    }
}

}  // namespace sp
