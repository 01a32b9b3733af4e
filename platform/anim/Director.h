#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationRig.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Timeline.h"
#include "platform/core/Registry.h"

namespace sp {

// Plays a cutscene timeline on scaled game time. Whenever time moves forward, by play or by
// setTime, every activation edge and event between the old and the new time is delivered
// once, in time order, so skipping near the end still runs the cutscene's closing events.
class Director : public Component, public Animated {
public:
    static constexpr std::string_view kTypeName = "Director";
    static void describe(TypeBuilder<Director>& t);

    // The timeline play() with no argument plays.
    std::shared_ptr<Timeline> timeline;
    // Starts the timeline each time the component is enabled.
    bool playOnEnable = false;

    void onEnable() override;
    void onDisable() override;

    // Plays from the start (a paused director resumes instead). Playing another timeline
    // while one plays stops that one first, with its end edges.
    void play();
    void play(std::shared_ptr<Timeline> t);
    // Ends play: post-playback states apply (their edges fire) and time returns to 0.
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // Seconds into the timeline.
    double time() const { return time_; }
    // Moves play to `seconds` (clamped to 0..duration). Forward, everything passed is
    // delivered; backward, objects are simply put as they are at that time.
    void setTime(double seconds);
    double duration() const;

    void Play() { play(); }
    void Stop() { stop(); }
    void Pause() { pause(); }
    void Resume() { resume(); }

    void animate(float dt) override;

private:
    struct TrackRun {
        Ref<SceneObject> target;
        bool wasActive = false;  // before play, for post-playback Revert
        std::unique_ptr<AnimationRig> rig;
    };
    void begin();
    void advanceTo(double t);
    void deliver(double from, double to, bool includeFrom);
    void poseAt(double t, double crossedFrom);
    void setActivation(std::size_t track, double t);
    void fireMarker(const TimelineMarker& m);
    void finishPlay();
    SceneObject* resolve(const std::string& path) const;

    std::shared_ptr<Timeline> playing_asset_;
    std::vector<TrackRun> runs_;
    Pose pose_;
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    unsigned generation_ = 0;  // bumped by play and stop, so an event that restarts us ends
                               // the delivery it came from
    bool registered_ = false;
};

}  // namespace sp
