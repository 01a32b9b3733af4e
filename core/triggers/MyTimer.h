#pragma once
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// A countdown shown as minutes and seconds; when it runs out the level is failed, once.
class MyTimer : public Component {
public:
    static constexpr std::string_view kTypeName = "MyTimer";
    static void describe(TypeBuilder<MyTimer>& t);

    // Shows the remaining time.
    Ref<TextLabel> timerText;
    // Seconds allowed; the count starts from here each time the timer is enabled.
    float levelTime = 0;
    // Seconds left.
    float textCount = 0;
    // The count runs only while true.
    bool setval = true;

    void onEnable() override;
    void onFrame() override;

    void boolenbabled(bool setbool);

    // The clock reading for `seconds` left: whole seconds, rounded, as m:ss.
    static std::string clockText(float seconds);
};

}  // namespace sp
