#pragma once
#include <string>

#include "platform/core/Registry.h"

namespace sp {

// A button that goes straight to the scene it names. While "escape" is held it quits the
// game: on a phone that key is the back button, and a menu has nowhere further back to go.
class MenuButton : public Component {
public:
    static constexpr std::string_view kTypeName = "MenuButton";
    static void describe(TypeBuilder<MenuButton>& t);

    // The scene ButtonClick loads.
    std::string SceneName;

    void onFrame() override;

    void ButtonClick();

private:
    // Escape counts only once it has been up in this scene: the press that brought the
    // player here (the park's escape opens the leave-the-park screen) must not also quit.
    bool escapeUpSeen_ = false;
};

}  // namespace sp
