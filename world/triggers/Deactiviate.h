#pragma once
#include "platform/core/Registry.h"

namespace sp {

// Hides its own object a second and a half after it first appears: a short-lived sign or
// flash.
class Deactiviate : public Component {
public:
    static constexpr std::string_view kTypeName = "Deactiviate";
    static void describe(TypeBuilder<Deactiviate>& t);

    static constexpr float kDelay = 1.5f;

    void onFirstFrame() override;
    void DeactiavteGameObject();
};

}  // namespace sp
