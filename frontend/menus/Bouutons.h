#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Marks a group of menu buttons; the buttons' own click lists do the work.
class Bouutons : public Component {
public:
    static constexpr std::string_view kTypeName = "Bouutons";
    static void describe(TypeBuilder<Bouutons>&) {}
};

}  // namespace sp
