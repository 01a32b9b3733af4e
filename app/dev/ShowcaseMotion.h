#pragma once
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace sp {

class Image;
class MeshRenderer;
class ParticleSystem;
class Slider;

// Keeps the engine's showcase moving: the water scrolls through its own material copy, the
// bar fills and empties, the slider swings and the ring turns; Splash bursts the fountain.
class ShowcaseMotion : public Component {
public:
    static constexpr std::string_view kTypeName = "ShowcaseMotion";
    static void describe(TypeBuilder<ShowcaseMotion>& t);

    Ref<MeshRenderer> water;
    Ref<Image> bar;
    Ref<Slider> slider;
    Ref<SceneObject> spinner;
    Ref<ParticleSystem> fountain;

    void onFrame() override;
    void Splash();
};

}  // namespace sp
