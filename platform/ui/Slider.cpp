/*
 * Keeps a value between two bounds and lets the pointer set it. A press or drag goes through
 * follow, which turns the pointer's place along the rect into a value and passes it to setValue;
 * that clamps, stores and notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace sp {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.base<Selectable>();
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("direction", &Slider::direction);
    t.field("value", &Slider::value_);
    t.field("onValueChanged", &Slider::valueChangedEntries);
}

float Slider::clampValue(float v) const {
    // Bounds set the wrong way round still give a value inside them.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can step past a fractional bound, so the result is held to the whole numbers
    // inside: with bounds 0 and 2.5, 2.5 rounds to 3 and comes back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::setValue(float v) {
    const float before = value();
    value_ = clampValue(v);
    // The old value was read clamped, so pulling a stored out-of-range value to its bound is not a
    // change.
    if (value_ == before) return;
    const float now = value_;
    EventList entries = valueChangedEntries;  // a copy: listeners may rewire the slider
    for (auto& e : entries.entries())
        if (e.op && e.op->arg == ArgKind::Float) e.arg = Arg::ofFloat(now);
    entries.removeAllListeners();
    entries.fire();
    // Scene entries may have set the slider again by now; these listeners still get this call's
    // value.
    onValueChanged.fire(now);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::follow(const PointerEvent& e) {
    if (!acceptsInput()) return;
    const Layout l = layoutOf(object(), e.screenSize);
    // Brings window pixels to the canvas units of the rect: pixel 960 at scale factor 2 is 480.
    const glm::vec2 p = e.screenPosition / l.scaleFactor;
    const glm::vec2 size = l.rect.size();
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = size.x > 0 ? (p.x - l.rect.min.x) / size.x : 0;
            break;
        case SliderDirection::RightToLeft:
            t = size.x > 0 ? (l.rect.max.x - p.x) / size.x : 0;
            break;
        case SliderDirection::BottomToTop:
            t = size.y > 0 ? (p.y - l.rect.min.y) / size.y : 0;
            break;
        case SliderDirection::TopToBottom:
            t = size.y > 0 ? (l.rect.max.y - p.y) / size.y : 0;
            break;
    }
    // Dragging past an end holds the value there. With bounds 10 and 20, t = 0.25 gives 12.5.
    setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

}  // namespace sp
