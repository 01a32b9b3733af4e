#pragma once
#include "platform/core/Registry.h"

namespace sp {

// What buttons and sliders share: the interactable flag, and the rule for when input
// reaches them.
class Selectable : public Component {
public:
    static constexpr std::string_view kTypeName = "Selectable";
    static void describe(TypeBuilder<Selectable>& t);
    ~Selectable() override = 0;

    // The widget's own switch; a locked level button is a non-interactable one.
    bool interactable = true;

    // Whether the player can use it now: its own flag, enabled, active in the hierarchy,
    // and every canvas group above both interactable and catching the pointer.
    bool acceptsInput() const;
};

}  // namespace sp
