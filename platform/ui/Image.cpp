#include "platform/ui/Image.h"

#include <algorithm>

namespace sp {

void Image::describe(TypeBuilder<Image>& t) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("type", &Image::imageType);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("fillAmount", &Image::fillAmount_);
}

// The field may also be written raw (scene files, scenario steps), so reads clamp too.
float Image::fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace sp
