/*
 * Adds two pairs of noise channels into an offset around a remembered position. The first frame
 * stores the transform and centre and builds the channels; until it has run, the frame and disable
 * steps do nothing.
 */
#include "world/photo/CameraShake.h"

#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/core/World.h"

namespace sp {

void CameraShake::describe(TypeBuilder<CameraShake>& t) {
    t.field("initPos", &CameraShake::initPos);
    t.field("bigRadius", &CameraShake::bigRadius);
    t.field("bigSpeed", &CameraShake::bigSpeed).within(-kMaxWorldSpeed, kMaxWorldSpeed);
    t.field("smallRadius", &CameraShake::smallRadius);
    t.field("smallSpeed", &CameraShake::smallSpeed).within(-kMaxWorldSpeed, kMaxWorldSpeed);
}

void CameraShake::onFirstFrame() {
    myTransform = &transform();
    initPos = myTransform->position();
    noiseBigX.emplace(bigSpeed);
    noiseBigY.emplace(bigSpeed);
    noiseSmallX.emplace(smallSpeed);
    noiseSmallY.emplace(smallSpeed);
}

void CameraShake::onFrame() {
    if (!myTransform) return;
    const float dt = time().deltaTime();
    const float bx = noiseBigX->Update(dt);
    const float sx = noiseSmallX->Update(dt);
    const float by = noiseBigY->Update(dt);
    const float sy = noiseSmallY->Update(dt);
    // Measured from initPos, not the current position, so offsets don't pile up over frames. With
    // the default radii, bx 0.5 and sx -0.4 give 1.5 - 0.2 = 1.3 in X.
    myTransform->setPosition(initPos + glm::vec3(bx * bigRadius + sx * smallRadius,
                                                 by * bigRadius + sy * smallRadius, 0));
}

void CameraShake::onDisable() {
    // A shake switched off mid-sway would otherwise leave the camera up to a few metres off.
    if (myTransform) myTransform->setPosition(initPos);
}

}  // namespace sp
