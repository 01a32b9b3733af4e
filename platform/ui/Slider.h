#pragma once
#include "platform/core/EventList.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueListeners.h"

namespace sp {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr const char* type = "SliderDirection";
    static constexpr EnumName values[] = {
        {"LeftToRight", 0},
        {"RightToLeft", 1},
        {"BottomToTop", 2},
        {"TopToBottom", 3},
    };
};

// A value between two bounds, set by code (progress bars) or dragged by the player.
class Slider : public Selectable, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Slider";
    static void describe(TypeBuilder<Slider>& t);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Rounds every value to a whole number.
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Scene entries run on every change; an entry whose operation takes a number gets the
    // new value in place of its fixed argument.
    EventList valueChangedEntries;
    // Code listeners, told the new value after the scene entries.
    ValueListeners onValueChanged;

    float value() const { return clampValue(value_); }
    // Clamps (and rounds) `v`, stores it and tells the listeners if the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = clampValue(v); }
    // Where the value sits between the bounds, 0..1.
    float normalizedValue() const;

    // Pressing or dragging moves the value to the pointer along the slider's rect.
    void onPointerDown(const PointerEvent& e) override { follow(e); }
    void onDrag(const PointerEvent& e) override { follow(e); }

private:
    float clampValue(float v) const;
    void follow(const PointerEvent& e);
    float value_ = 0.0f;
};

}  // namespace sp
