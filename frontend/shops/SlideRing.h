#pragma once
#include <vector>

#include "platform/core/Registry.h"

namespace sp {

// Puts the chosen ring or boat on the ride: the one whose index is "CurrentBoatAndRings".
class SlideRing : public Component {
public:
    static constexpr std::string_view kTypeName = "SlideRing";
    static void describe(TypeBuilder<SlideRing>& t);

    // The ride's ring and boat models, by the shops' item index.
    std::vector<Ref<SceneObject>> rings;

    void onEnable() override;
};

}  // namespace sp
