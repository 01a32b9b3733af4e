/*
 * Builds a plain-text listing of the registry's contents. Pointers to the registered types are
 * gathered and sorted by name, then each type is written with its base and an indented line per
 * field, operation and sequence; the tags close the text on one line.
 */
#include "app/TypeList.h"

#include <algorithm>
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

namespace {

// Recurses through arrays, so a list of asset lists reads "list of list of asset ...".
std::string fieldTypeText(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Array: return "list of " + fieldTypeText(*t.element);
        case FieldKind::Component: return "ref " + t.name;
        case FieldKind::Asset: return "asset " + t.assetType;
        case FieldKind::EventList: return "event list";
        case FieldKind::Enum: {
            std::string names;
            // The separator precedes each name but the first: three names give "a, b, c", none
            // leaves the brackets empty.
            for (std::size_t i = 0; i < t.enumCount; ++i)
                names += (i ? ", " : "") + std::string(t.enumNames[i].name);
            return (t.flags ? "flags (" : "enum (") + names + ")";
        }
        default: return t.name;
    }
}

std::string opText(const OpInfo& op) {
    return op.name + "(" + (op.arg == ArgKind::None ? "" : argKindName(op.arg)) + ")";
}

}  // namespace

std::string describeRegisteredTypes() {
    std::vector<const TypeInfo*> types;
    for (const auto& t : registry().types()) types.push_back(t.get());
    // Sorting keeps the text independent of the registry's own order.
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    std::string out;
    for (const TypeInfo* t : types) {
        out += t->name;
        if (t->base) out += " : " + t->base->name;
        out += "\n";
        for (const auto& f : t->fields)
            out += "  field " + f.name + ": " + fieldTypeText(*f.type) + "\n";
        for (const auto& op : t->ops) out += "  op " + opText(op) + "\n";
        for (const auto& r : t->routines) out += "  sequence " + r.name + "\n";
    }
    out += "tags:";
    for (const auto& tag : registry().tags()) out += " " + tag;
    return out + "\n";
}

}  // namespace sp
