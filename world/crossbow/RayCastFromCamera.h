#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace sp {

class Animator;

// The shark fight's aiming camera: the ray through the crosshair, the load-and-fire button,
// the bolts it launches, both health bars and the shark's death.
class RayCastFromCamera : public Component {
public:
    static constexpr std::string_view kTypeName = "RayCastFromCamera";
    static void describe(TypeBuilder<RayCastFromCamera>& t);

    // The scene's aiming camera, for the bolts and the shark.
    static Ref<RayCastFromCamera> CameraRay;

    // Bolt template: carries an ArrowMover, a rigid body and a trigger collider.
    Ref<SceneObject> Bolt;
    Ref<SceneObject> BoltSpawn;
    // Where the aiming ray last hit something; the origin until it first does.
    glm::vec3 HitLocation{0};
    // The camera's home view, glided back to after every shot.
    Ref<SceneObject> CameraOriginalPosition;
    Ref<Image> Cross;
    // The load gauge: its fill amount is the load.
    Ref<Image> LaodCrossBowImage;
    // Its animator runs while the bow is loaded.
    Ref<Button> FireButton;
    Ref<Slider> SharkHealth;
    Ref<Slider> PlayerHealth;
    float sharkhealth = 1;
    float playerhealth = 1;
    Ref<SceneObject> Shark;
    Ref<SceneObject> SharkKillPanel;

    // The aiming ray's reach, metres.
    static constexpr float kRayLength = 1000;
    static constexpr float kLoadStep = 0.1f;
    static constexpr float kHealthStep = 0.2f;
    // Below this the shark dies.
    static constexpr float kSharkAlive = 0.1f;
    static constexpr float kCompleteDelay = 6;
    // The crosshair grows while it is on the shark.
    static constexpr float kCrossOnShark = 0.65f;
    static constexpr float kCrossIdle = 0.5f;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void loadAirBow();
    void CrossBowFire();
    void Sharkhealt();
    void Playerhealth();
    void wait();
    void CameraOridinalPosition();

private:
    void sharkDies();
    Animator* hunterAnimator() const;
};

}  // namespace sp
