#pragma once
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace sp {

// The music on/off button, kept for the whole run like the music player: starts and stops
// one music source and shows the matching picture.
class soundHandler : public Component {
public:
    static constexpr std::string_view kTypeName = "soundHandler";
    static void describe(TypeBuilder<soundHandler>& t);

    static Ref<soundHandler> instSound;

    // The button's pictures for music on and music off.
    std::shared_ptr<Sprite> On;
    std::shared_ptr<Sprite> Off;
    // The toggle; carries an image and a canvas group.
    Ref<Button> soundBtn;
    // The music it starts and stops.
    Ref<AudioSource> bgAudio;
    // False while the music is on (the next press stops it), true while it is off.
    bool audioCheck = false;

    void onCreate() override;

    void playStop();
    void playAudio();
    void stopAudio();
    void setAlpha();

private:
    void showPicture(const std::shared_ptr<Sprite>& sprite);
};

}  // namespace sp
