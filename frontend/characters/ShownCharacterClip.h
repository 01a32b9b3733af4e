#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Registry.h"

namespace sp {

class AnimationClip;

// Plays one clip on whichever of its object's children is on show, as the chosen character
// (BoughtCharacter) picks among them: a pose made once, for the park's humanoid joints, then
// fits every model the player can wear. The clip's paths start at the model ("Body/...").
class ShownCharacterClip : public Component {
public:
    static constexpr std::string_view kTypeName = "ShownCharacterClip";
    static void describe(TypeBuilder<ShownCharacterClip>& t);

    std::shared_ptr<AnimationClip> clip;

    void onEnable() override;
    // Plays the clip from its start on the model now on show.
    void Play();
};

}  // namespace sp
