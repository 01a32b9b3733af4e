#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"

namespace sp {

// A scene's sky, ambient light and fog. The first enabled one in the scene applies; a scene
// without one gets these defaults.
class RenderSettings : public Component {
public:
    static constexpr std::string_view kTypeName = "RenderSettings";
    static void describe(TypeBuilder<RenderSettings>& t) {
        t.field("skyTopColor", &RenderSettings::skyTopColor);
        t.field("skyHorizonColor", &RenderSettings::skyHorizonColor);
        t.field("groundColor", &RenderSettings::groundColor);
        t.field("ambientColor", &RenderSettings::ambientColor);
        t.field("fog", &RenderSettings::fog);
        t.field("fogColor", &RenderSettings::fogColor);
        t.field("fogStart", &RenderSettings::fogStart);
        t.field("fogEnd", &RenderSettings::fogEnd);
        t.field("shadowDistance", &RenderSettings::shadowDistance);
    }

    glm::vec4 skyTopColor{0.29f, 0.6f, 0.95f, 1};
    glm::vec4 skyHorizonColor{0.8f, 0.92f, 1.0f, 1};
    glm::vec4 groundColor{0.55f, 0.62f, 0.5f, 1};
    glm::vec4 ambientColor{0.42f, 0.46f, 0.52f, 1};
    bool fog = false;
    glm::vec4 fogColor{0.8f, 0.9f, 1.0f, 1};
    float fogStart = 30;        // metres from the camera where fog begins
    float fogEnd = 120;         // metres where it hides everything
    float shadowDistance = 50;  // metres of the view the sun's shadow map covers
};

}  // namespace sp
