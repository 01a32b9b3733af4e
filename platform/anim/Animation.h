#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationRig.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Registry.h"

namespace sp {

// Plays named clips on its object directly, without a state machine: a lift's ride and door
// clips, a roller-coaster ride, a dart's throw. Clips are found by their own names among
// `clips` and the default `clip`.
class Animation : public Component, public Animated {
public:
    static constexpr std::string_view kTypeName = "Animation";
    static void describe(TypeBuilder<Animation>& t);

    // The default clip: what play() with no name plays, and what plays when enabled.
    std::shared_ptr<AnimationClip> clip;
    // Further clips that play and crossFade can name.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    // Plays the default clip each time the component is enabled.
    bool playAutomatically = true;

    // Playback speed multiplier on scaled game time. A speed that is not finite or beyond
    // kMaxPlaybackSpeed either way is refused with an error line and changes nothing.
    float speed() const { return speed_; }
    bool setSpeed(float speed);

    void onEnable() override;
    void onDisable() override;

    // Plays the default clip (or the named one) from its start, stopping every other clip.
    // False, with an error line, when there is no such clip.
    bool play();
    bool play(std::string_view name);
    // Fades the named clip in and every other clip out over `seconds`; a clip already
    // playing carries on from where it is.
    bool crossFade(std::string_view name, float seconds = 0.3f);
    // Stops every clip; the pose stays where it is.
    void stop();
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // A clip by name, from `clips` first, then the default.
    std::shared_ptr<AnimationClip> findClip(std::string_view name) const;
    // Elapsed seconds of the named clip's play, or -1 when it is not playing.
    double time(std::string_view name) const;

    void Play() { play(); }
    void PlayNamed(const std::string& name) { play(name); }
    void CrossFade(const std::string& name) { crossFade(name); }
    void Stop() { stop(); }

    void animate(float dt) override;

private:
    struct ClipPlay {
        std::shared_ptr<const AnimationClip> clip;
        double elapsed = 0;
        float weight = 1, target = 1, fadeRate = 0;  // weight per second towards target
        bool fresh = true;
        bool finished = false;
    };
    void start(const std::shared_ptr<AnimationClip>& c);
    ClipPlay* stateOf(const AnimationClip* c);
    const ClipPlay* stateOf(const AnimationClip* c) const;

    float speed_ = 1;
    std::vector<ClipPlay> plays_;
    std::unique_ptr<AnimationRig> rig_;
    Pose acc_, one_;
    bool settled_ = false;  // every clip is done and its last pose written
    bool registered_ = false;
};

}  // namespace sp
