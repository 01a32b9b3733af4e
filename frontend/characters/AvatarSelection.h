#pragma once
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace sp {

// The simple picker between the boy and the girl.
class AvatarSelection : public Component {
public:
    static constexpr std::string_view kTypeName = "AvatarSelection";
    static void describe(TypeBuilder<AvatarSelection>& t);

    // The loading panel and its progress bar, 0 to 1.
    Ref<SceneObject> loading;
    Ref<Slider> Bar;
    // The two characters; each has an animator with the bool "Select".
    Ref<SceneObject> Boy;
    Ref<SceneObject> Girl;
    // Selection frames of the two choice buttons.
    Ref<Image> BorderBoy;
    Ref<Image> BorderGirl;

    // The chosen character waves for this long.
    static constexpr float kSelectSeconds = 1.0f;
    static constexpr float kWaitBeforeLoading = 2.0f;
    static constexpr float kBarFull = 0.99f;

    void onFirstFrame() override;

    void SelectBoy();
    void SelectGirl();
    void Select();
    void Back();

    void start_Loading(std::string sceneName);
    Routine Loading(std::string sceneName);
    void start_anim(SceneObject* Character);
    Routine anim(Ref<SceneObject> Character);

private:
    void choose(const Ref<SceneObject>& chosen, const Ref<SceneObject>& other, int character);
};

}  // namespace sp
