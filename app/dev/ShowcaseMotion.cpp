/*
 * Drives the showcase's moving parts from the game clock, each through an optional reference that
 * is skipped when unset. The splash is registered as an operation, so it can be called by name.
 */
#include "app/dev/ShowcaseMotion.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace sp {

void ShowcaseMotion::describe(TypeBuilder<ShowcaseMotion>& t) {
    t.field("water", &ShowcaseMotion::water);
    t.field("bar", &ShowcaseMotion::bar);
    t.field("slider", &ShowcaseMotion::slider);
    t.field("spinner", &ShowcaseMotion::spinner);
    t.field("fountain", &ShowcaseMotion::fountain);
    t.op("Splash", &ShowcaseMotion::Splash);
}

void ShowcaseMotion::onFrame() {
    const float dt = time().deltaTime();
    const float t = static_cast<float>(time().time());
    if (auto* w = water.get()) {
        auto m = w->material();
        glm::vec2 o = m->mainTextureOffset();
        // Steps by `dt`, so speed does not depend on frame rate; the offset passes 10 after about
        // 67 seconds and restarts at 0.
        o.y += dt * 0.15f;
        if (o.y > 10) o.y = 0;
        m->setMainTextureOffset(o);
    }
    // Swings between 0.1 and 0.9, once in about 7.9 seconds.
    if (auto* b = bar.get()) b->setFillAmount(0.5f + 0.4f * std::sin(t * 0.8f));
    // Swings between 0.15 and 0.85, without notifying the slider's listeners.
    if (auto* s = slider.get()) s->setValueWithoutNotify(0.5f + 0.35f * std::sin(t * 0.5f + 1));
    if (auto* s = spinner.get()) s->transform().rotate({0, 45 * dt, 0});
}

void ShowcaseMotion::Splash() {
    if (auto* f = fountain.get()) f->Emit(80);
}

}  // namespace sp
