#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

struct AudioClip;

// On the coaster's car: cheers where the track is marked "Sound", and the end of the ride at
// the volume marked "RollerCoster" (a fade, then the ride's completion list a second later).
class RollerCosterTrigger : public Component {
public:
    static constexpr std::string_view kTypeName = "RollerCosterTrigger";
    static void describe(TypeBuilder<RollerCosterTrigger>& t);

    Ref<AudioSource> asource;
    std::vector<std::shared_ptr<AudioClip>> happysound;
    EventList RideCompleteEvents;

    static constexpr float kFadeSeconds = 1.0f;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

    void ActivityComplete();
    void SoundPlay();
    Routine activitycomplete();
};

}  // namespace sp
