#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Registry.h"

namespace sp {

// Puts one of the park's jointed characters under its object when the object first wakes:
// a child "Body" with the joints, dressed in the park's low-poly parts, and an Animator on the
// matching controller. Scenes use it so a character is one line of data rather than a copied
// tree of joints.
class CharacterBody : public Component {
public:
    static constexpr std::string_view kTypeName = "CharacterBody";
    static void describe(TypeBuilder<CharacterBody>& t);

    // "humanoid", "horse" or "shark".
    std::string kind = "humanoid";
    glm::vec4 skin{0.96f, 0.78f, 0.62f, 1};
    glm::vec4 hair{0.30f, 0.18f, 0.10f, 1};
    glm::vec4 shirt{0.20f, 0.55f, 0.90f, 1};
    glm::vec4 trousers{0.20f, 0.25f, 0.40f, 1};
    glm::vec4 shoes{0.15f, 0.15f, 0.15f, 1};
    // Hair down to the shoulders (humanoids only).
    bool longHair = false;

    void onCreate() override;

    // The built body (the child carrying the Animator), or none before creation.
    SceneObject* body() const;
};

}  // namespace sp
