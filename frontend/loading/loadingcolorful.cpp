/*
 * Animates an image's fill amount from frame to frame, starting over whenever the component is
 * enabled. Without an image it does nothing.
 */
#include "frontend/loading/loadingcolorful.h"

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"

namespace sp {

void loadingcolorful::describe(TypeBuilder<loadingcolorful>& t) {
    t.field("rectComponent", &loadingcolorful::rectComponent);
    t.field("imageComp", &loadingcolorful::imageComp);
    t.field("speed", &loadingcolorful::speed);
}

void loadingcolorful::onEnable() {
    rectComponent = object().getComponent<RectTransform>();
    imageComp = object().getComponent<Image>();
    if (Image* image = imageComp.get()) image->setFillAmount(0);
}

// Scaling by frame time keeps the pace independent of frame rate: at speed 0.5 the picture fills
// in two seconds.
void loadingcolorful::onFrame() {
    Image* image = imageComp.get();
    // The image clamps, so the fill lands on exactly 1 and stays there.
    if (image && image->fillAmount() != 1.0f)
        image->setFillAmount(image->fillAmount() + time().deltaTime() * speed);
}

}  // namespace sp
