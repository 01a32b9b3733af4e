/*
 * Runs the small motion and material components in short text scenes and compares angles,
 * positions and materials with values worked out by hand. Motion registers the effect types first,
 * since the scenes name them. The tests then step the world frame by frame, because some
 * components move by a fixed amount per frame and others by elapsed time. Material tests also
 * check what must stay untouched, such as neighbouring slots and shared assets.
 */
#include <gtest/gtest.h>

#include "effects/EffectsTypes.h"
#include "effects/motion/ChangeMaterial.h"
#include "effects/motion/Obscured.h"
#include "effects/motion/Rotator.h"
#include "platform/core/Assets.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/SceneText.h"

namespace sp::test {
namespace {

class Motion : public SceneText {
protected:
    Motion() { registerEffectsTypes(); }
};

float yaw(const SceneObject* o) { return o->transform().eulerAngles().y; }

TEST_F(Motion, SpinnersTurnByTheFrameAndTheRotatorStandsItsObjectUpright) {
    load(R"(scene: Spin
objects:
  - name: Parasol
    rotation: [20, 10, 5]
    components: [{type: Rotator, fields: {curve: spin_constant, speed: 90}}]
  - name: Wheel
    components: [{type: RotateHelper, fields: {speed: 3}}]
)");
    frames(1);
    const Transform& parasol = at("Parasol")->transform();
    EXPECT_NEAR(parasol.eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(parasol.eulerAngles().z, 0, 1e-3);
    // The tilt of 20 and 5 is dropped but the starting yaw of 10 is kept, so one frame gives 10 +
    // 90 = 100 and the next 190.
    EXPECT_NEAR(yaw(at("Parasol")), 100, 1e-3);
    frames(1);
    EXPECT_NEAR(yaw(at("Parasol")), 190, 1e-3);
    EXPECT_NEAR(get<Rotator>("Parasol")->time, 0.04f, 1e-6);
    // Per frame, whatever the frame time: ten short frames turn as far as ten long ones.
    world.stepFrames(10, 0.001f);
    // Two ordinary frames and ten short ones make 12 turns of 3 degrees, 36 in all. Scaling by
    // frame time would make the short ones count for far less.
    EXPECT_NEAR(at("Wheel")->transform().eulerAngles().z, 36, 1e-2);
}

TEST_F(Motion, DragTurnsTheModelOneDegreePerPixel) {
    load(R"(scene: Turntable
objects:
  - name: Model
    components: [{type: RotateController01}]
)");
    frames(1);
    input().pointerDown({100, 300});
    frames(1);
    // The press only sets the point to measure from and turns nothing.
    EXPECT_NEAR(yaw(at("Model")), 0, 1e-3);
    input().pointerMove({130, 320});
    frames(1);
    // The pointer went 30 pixels across and 20 down; only the sideways part turns the model.
    EXPECT_NEAR(yaw(at("Model")), 30, 1e-3);
    input().pointerMove({120, 320});
    frames(1);
    EXPECT_NEAR(yaw(at("Model")), 20, 1e-3);
    input().pointerUp({120, 320});
    // Lets the release take effect before the pointer moves again, so the jump to 400 must leave
    // the yaw at 20.
    frames(2);
    input().pointerMove({400, 320});
    frames(1);
    EXPECT_NEAR(yaw(at("Model")), 20, 1e-3);
}

// MaterialOIndex 1 picks the grass slot, and the three entries in material are the choices that
// can go into it.
const char* const kDressed = R"(scene: Outfit
objects:
  - name: Shirt
    components:
      - {type: MeshFilter, fields: {mesh: box}}
      - {type: MeshRenderer, fields: {materials: [path, grass, leaf]}}
      - {type: ChangeMaterial, fields: {material: [pink, roof_blue, coaster_red], MaterialOIndex: 1}}
)";

TEST_F(Motion, OutfitSwapChangesOnlyItsOwnSlot) {
    load(kDressed);
    auto* swap = get<ChangeMaterial>("Shirt");
    // The scene text does not set render, so the component has found the renderer on its own
    // object.
    EXPECT_EQ(swap->render.get(), get<MeshRenderer>("Shirt"));
    swap->MaterialOutfit(2);
    const auto& slots = get<MeshRenderer>("Shirt")->sharedMaterials();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[1], swap->material[2]);
    EXPECT_NE(slots[0]->name.find("path"), std::string::npos);
    EXPECT_NE(slots[2]->name.find("leaf"), std::string::npos);
}

TEST_F(Motion, OutfitSwapToAChoiceThatIsNotThereChangesNothing) {
    load(kDressed);
    auto* swap = get<ChangeMaterial>("Shirt");
    for (int bad : {3, -1}) {
        swap->MaterialOutfit(bad);
        EXPECT_NE(get<MeshRenderer>("Shirt")->sharedMaterials()[1]->name.find("grass"),
                  std::string::npos);
    }
    // Now the choice is valid but the slot is not: index 5 in a list of three. The list must not
    // grow to make room for it.
    swap->MaterialOIndex = 5;
    swap->MaterialOutfit(0);
    EXPECT_EQ(get<MeshRenderer>("Shirt")->sharedMaterials().size(), 3u);
    EXPECT_TRUE(errorLogged("ChangeMaterial on 'Shirt'"));
}

TEST_F(Motion, ObscuredPutsEveryOtherMaterialInItsFixedOrder) {
    load(R"(scene: Behind
objects:
  - name: Diver
    components:
      - {type: Obscured, fields: {stoppedMaterial: water}}
      - {type: MeshFilter, fields: {mesh: box}}
      - {type: MeshRenderer, fields: {materials: [pink]}}
    children:
      - name: Mask
        active: false
        components:
          - {type: MeshFilter, fields: {mesh: box}}
          - {type: MeshRenderer, fields: {materials: [path]}}
      - name: Bubble
        components:
          - {type: MeshFilter, fields: {mesh: sphere}}
          - {type: MeshRenderer, fields: {materials: [water]}}
)");
    frames(1);
    // Covers the object itself and its inactive child Mask, while Bubble is passed over because
    // its material is the stoppedMaterial.
    EXPECT_EQ(get<MeshRenderer>("Diver")->sharedMaterial()->renderQueue(), Obscured::kRenderQueue);
    EXPECT_EQ(get<MeshRenderer>("Diver/Mask")->sharedMaterial()->renderQueue(),
              Obscured::kRenderQueue);
    EXPECT_EQ(get<MeshRenderer>("Diver/Bubble")->sharedMaterial()->renderQueue(), kQueueGeometry);
    // Copies: the shared pink everything else uses keeps its own order.
    std::string error;
    EXPECT_EQ(assets().load<Material>("pink", error)->renderQueue(), kQueueGeometry);
}

TEST_F(Motion, CameraGlideClosesFourPercentPerFrameAtSpeedTwoAndFiftyFramesASecond) {
    load(R"(scene: Glide
objects:
  - name: View
    position: [10, 0, 0]
    rotation: [0, 350, 0]
  - name: Camera
    rotation: [0, 10, 0]
    components: [{type: cameraMove, fields: {trasitionSpeed: 2, currentview: View}}]
)");
    const Transform& camera = at("Camera")->transform();
    // Steps with an explicit 0.02 s, so the share covered is 2 * 0.02 = 0.04 and x goes from 0 to
    // 0.4 of the 10 units. Blending the raw angles from 10 to 350 would give 23.6, not 9.2.
    world.step(0.02f);
    EXPECT_NEAR(camera.position().x, 0.4f, 1e-4f);
    // The shorter way from 10 to 350 degrees is down through 0: 20 degrees, 4% of it 0.8.
    EXPECT_NEAR(camera.eulerAngles().y, 9.2f, 1e-3f);
    world.step(0.02f);
    // Each step takes 4% of what is left, not of the whole way: 9.6 * 0.04 = 0.384, so x reaches
    // 0.784.
    EXPECT_NEAR(camera.position().x, 0.4f + 9.6f * 0.04f, 1e-4f);
}

}  // namespace
}  // namespace sp::test
