#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"

namespace sp {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr const char* type = "LightType";
    static constexpr EnumName values[] = {
        {"Directional", 0},
        {"Point", 1},
    };
};

// A directional light shines along its object's +Z everywhere (the sun; the first one with
// shadows casts the shadow map); a point light shines from its position, fading to nothing
// at `range` metres.
class Light : public Component {
public:
    static constexpr std::string_view kTypeName = "Light";
    static void describe(TypeBuilder<Light>& t) {
        t.field("type", &Light::type);
        t.field("color", &Light::color);
        t.field("intensity", &Light::intensity);
        t.field("range", &Light::range);
        t.field("shadows", &Light::shadows);
        t.field("shadowStrength", &Light::shadowStrength);
    }

    LightType type = LightType::Point;
    glm::vec4 color{1};
    float intensity = 1;
    float range = 10;             // metres; point lights only
    bool shadows = false;         // directional lights only
    float shadowStrength = 0.7f;  // 0: no darkening, 1: shadowed parts get ambient light only
};

}  // namespace sp
