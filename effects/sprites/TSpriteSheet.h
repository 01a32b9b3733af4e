#pragma once
#include <memory>
#include <optional>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace sp {

class AudioSource;
class Light;
class MeshRenderer;

// How a sprite turns towards the camera.
enum class CameraFacingMode : int { BillBoard = 0, Horizontal = 1, Vertical = 2, Never = 3 };
template <>
struct EnumNames<CameraFacingMode> {
    static constexpr const char* type = "CameraFacingMode";
    static constexpr EnumName values[] = {
        {"BillBoard", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Never", 3}};
};

// One animated sprite on a quad of its own: steps a texture window across a grid of frames,
// faces the camera, and can grow, roll, change its tint and carry a fading light. A one-shot
// sprite hides after one cycle and removes its object once its sound and light are done.
class TSpriteSheet : public Component {
public:
    static constexpr std::string_view kTypeName = "TSpriteSheet";
    static void describe(TypeBuilder<TSpriteSheet>& t);

    // The quad's material: "_MainTex" holds the sheet, "_TintColor" the tint.
    std::shared_ptr<Material> spriteSheetMaterial;
    // Frames in one cycle.
    int spriteCount = 0;
    // Columns and rows of the sheet's grid.
    int uvAnimationTileX = 0;
    int uvAnimationTileY = 0;
    // Frames per second.
    int framesPerSecond = 0;
    // Local scale at the start and at the end of a cycle.
    glm::vec3 sizeStart{1};
    glm::vec3 sizeEnd{1};
    // Start each cycle at a random roll instead of rotationStart.
    bool randomRotation = false;
    // Roll in degrees at the start and at the end of a cycle.
    float rotationStart = 0;
    float rotationEnd = 0;
    bool isOneShot = true;
    // Seconds a looping sprite lives; 0 or less: for ever.
    float life = 0;
    CameraFacingMode billboarding = CameraFacingMode::BillBoard;
    bool addLightEffect = false;
    // Metres.
    float lightRange = 0;
    glm::vec4 lightColor{0};
    // Intensity lost per second.
    float lightFadeSpeed = 1;
    bool addColorEffect = false;
    glm::vec4 colorStart{1};
    glm::vec4 colorEnd{1};
    // Kept for the scenes that set them; the sprite does not use them.
    bool foldOut = false;
    glm::vec3 offset{0};
    float waittingTime = 0;
    bool copy = false;

    // What one cycle does, worked out on the first frame and kept up as it plays.
    std::shared_ptr<Mesh> mesh;
    Ref<MeshRenderer> meshRender;
    Ref<AudioSource> soundEffect;
    Ref<SceneObject> mainCamTransform;
    Transform* myTransform = nullptr;
    float startTime = 0;
    float lifeStart = 0;
    bool effectEnd = false;
    glm::vec3 sizeStep{0};
    glm::vec3 currentSize{0};
    float rotationStep = 0;
    float currentRotation = 0;
    glm::vec4 colorStep{0};
    glm::vec4 currentColor{0};
    float randomZAngle = 0;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void CreateParticle();
    void InitSpriteSheet();
    void Camera_BillboardingMode();

    // The grid cell shown at frame position `a` (frames since the cycle began), as the
    // texture window's offset and scale.
    struct Cell {
        glm::vec2 offset;
        glm::vec2 scale;
    };
    static Cell cellAt(float a, int tilesX, int tilesY);
    // Values the cycle arithmetic cannot work with; such a sprite plays nothing.
    static std::optional<FieldProblem> fieldProblem(const TSpriteSheet& s);

private:
    float clock() const;
    float freshRoll() const;
    void endOrRemove();
    Material* ownMaterial();

    Ref<Light> light_;
    std::shared_ptr<Material> material_;  // the renderer's own copy
    bool refused_ = false;
};

}  // namespace sp
