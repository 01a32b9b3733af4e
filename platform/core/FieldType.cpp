/*
 * Turns enumeration values into scene-file names and back by scanning the name table in a
 * FieldType. A plain enumeration matches a whole value against one entry, and the first match
 * wins; a bit set is checked and written by its bits.
 */
#include "platform/core/FieldType.h"

namespace sp {

namespace {
int allBits(const FieldType& t) {
    int bits = 0;
    for (std::size_t i = 0; i < t.enumCount; ++i) bits |= t.enumNames[i].value;
    return bits;
}
}  // namespace

bool enumValueKnown(const FieldType& t, int v) {
    // With names for 1 and 4, the value 5 passes and 2 fails; 0 passes too, since it has no
    // foreign bits.
    if (t.flags) return (v & ~allBits(t)) == 0;
    for (std::size_t i = 0; i < t.enumCount; ++i)
        if (t.enumNames[i].value == v) return true;
    return false;
}

bool enumValueOf(const FieldType& t, std::string_view name, int& v) {
    for (std::size_t i = 0; i < t.enumCount; ++i)
        if (name == t.enumNames[i].name) return v = t.enumNames[i].value, true;
    return false;
}

std::string enumNameOf(const FieldType& t, int v) {
    if (!t.flags) {
        for (std::size_t i = 0; i < t.enumCount; ++i)
            if (t.enumNames[i].value == v) return t.enumNames[i].name;
        return "";
    }
    // Single bits only, lowest first, so each value has one spelling.
    std::string out;
    for (std::size_t i = 0; i < t.enumCount; ++i) {
        const int bit = t.enumNames[i].value;
        // With A=1, B=2 and AB=3, the value 3 is written "A, B", never "AB".
        if (bit == 0 || (bit & (bit - 1)) != 0 || (v & bit) == 0) continue;
        out += out.empty() ? t.enumNames[i].name : std::string(", ") + t.enumNames[i].name;
    }
    return out;
}

std::string enumChoices(const FieldType& t) {
    std::string out;
    for (std::size_t i = 0; i < t.enumCount; ++i) {
        if (i > 0) out += i + 1 == t.enumCount ? " or " : ", ";
        out += t.enumNames[i].name;
    }
    return out;
}

}  // namespace sp
