#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace sp {

class SceneObject;
class World;
class AnimationClip;
class AnimatorController;

// The look of one body part, for whoever gives the parts meshes: a primitive of `size`
// (box: full extents; sphere: diameter in x; capsule: diameter in x, length in y) centred
// at `offset` from the part's pivot, in `color`, turned by `turn` (Euler degrees, about its
// own centre) so a capsule can lie along a body rather than stand up.
struct PartShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{0.1f};
    glm::vec3 offset{0};
    glm::vec4 color{1};
    glm::vec3 turn{0};
};

// Colours of a humanoid's parts.
struct CharacterLook {
    glm::vec4 skin{0.96f, 0.78f, 0.62f, 1};
    glm::vec4 hair{0.30f, 0.18f, 0.10f, 1};
    glm::vec4 shirt{0.20f, 0.55f, 0.90f, 1};
    glm::vec4 trousers{0.20f, 0.25f, 0.40f, 1};
    glm::vec4 shoes{0.15f, 0.15f, 0.15f, 1};
    // Hair falling to the shoulders at the back, so the girl reads as a girl at a glance.
    bool longHair = false;
};

// Builds the park's animated characters from jointed parts: every joint is an object whose
// pivot sits where the limb turns, so clips swing limbs by rotating those objects. Each root
// gets an Animator with the matching built-in controller ("humanoid", "horse", "shark").
//
// Humanoid joints (paths from the root): Hips, Hips/Torso, Hips/Torso/Head,
// Hips/Torso/ArmL|ArmR, .../ArmL/ForearmL, Hips/LegL|LegR, .../LegL/ShinL. The root stands at
// the feet, facing +Z.
class CharacterBuilder {
public:
    // Called for each part with its shape, to give it a mesh.
    using Dress = std::function<void(SceneObject& part, const PartShape& shape)>;

    static SceneObject* humanoid(World& world, std::string name, SceneObject* parent = nullptr,
                                 const CharacterLook& look = {}, const Dress& dress = {});
    static SceneObject* horse(World& world, std::string name, SceneObject* parent = nullptr,
                              const Dress& dress = {});
    static SceneObject* shark(World& world, std::string name, SceneObject* parent = nullptr,
                              const Dress& dress = {});

    // The clip names each template's controller has a state for.
    static const std::vector<std::string>& humanoidActions();
    static const std::vector<std::string>& horseActions();
    static const std::vector<std::string>& sharkActions();
};

// Puts the templates' clips ("humanoid/Walk", "horse/Gallop Jump", "shark/Attack", ...) and
// controllers ("humanoid", "horse", "shark") among the built-in assets.
void registerCharacterAssets();

namespace detail {
std::shared_ptr<AnimationClip> makeHumanoidClip(const std::string& action);
std::shared_ptr<AnimationClip> makeHorseClip(const std::string& action);
std::shared_ptr<AnimationClip> makeSharkClip(const std::string& action);
std::shared_ptr<AnimatorController> makeHumanoidController();
std::shared_ptr<AnimatorController> makeHorseController();
std::shared_ptr<AnimatorController> makeSharkController();
}  // namespace detail

}  // namespace sp
