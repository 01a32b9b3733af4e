#pragma once
#include <glm/glm.hpp>

#include "platform/core/Registry.h"

namespace sp {

// Something a canvas draws: an image or a text label. Graphics are what the pointer hits;
// an object without one is invisible to the pointer however large its rect.
class Graphic : public Component {
public:
    static constexpr std::string_view kTypeName = "Graphic";
    static void describe(TypeBuilder<Graphic>& t);
    ~Graphic() override = 0;  // only images and labels exist

    // Tint, red, green, blue, alpha in 0..1.
    glm::vec4 color{1.0f};
    // False: drawn, but the pointer passes through to what lies below.
    bool raycastTarget = true;
};

}  // namespace sp
