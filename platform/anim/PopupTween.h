#pragma once
#include <glm/glm.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Easing.h"
#include "platform/core/Registry.h"

namespace sp {

enum class PopupMotion {
    Slide,  // moves in from the shown position plus `hiddenOffset`
    Scale,  // grows from `hiddenScale` times the shown scale
};

template <>
struct EnumNames<PopupMotion> {
    static constexpr const char* type = "PopupMotion";
    static constexpr EnumName values[] = {
        {"Slide", 0},
        {"Scale", 1},
    };
};

// Shows and hides a panel with a short eased motion: told to show it slides (or grows) into
// the pose it had when created; told to hide it goes back out. The object stays active; the
// owner decides when to switch it off.
class PopupTween : public Component, public Animated {
public:
    static constexpr std::string_view kTypeName = "PopupTween";
    static void describe(TypeBuilder<PopupTween>& t);

    PopupMotion motion = PopupMotion::Slide;
    // Seconds a show or a hide takes.
    float duration = 0.35f;
    Ease showEase = Ease::OutBack;
    Ease hideEase = Ease::InBack;
    // Local offset of the hidden pose from the shown one (Slide), in the parent's units.
    glm::vec3 hiddenOffset{0, -1200, 0};
    // Scale of the hidden pose relative to the shown one (Scale).
    glm::vec3 hiddenScale{0, 0, 0};
    // Starts hidden and shows each time the component is enabled.
    bool showOnEnable = true;
    // Runs on unscaled time, for panels shown while the game is stopped.
    bool unscaledTime = false;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void show();
    void hide();
    // Where it is heading: shown (true) or hidden (false).
    bool isShown() const { return shown_; }
    bool isMoving() const { return moving_; }
    // 0 hidden .. 1 shown, before easing.
    float progress() const { return progress_; }

    void Show() { show(); }
    void Hide() { hide(); }

    void animate(float dt) override;

private:
    void applyPose();

    glm::vec3 shownPosition_{0};
    glm::vec3 shownScale_{1};
    float progress_ = 1;
    bool shown_ = true;
    bool moving_ = false;
    bool registered_ = false;
};

}  // namespace sp
