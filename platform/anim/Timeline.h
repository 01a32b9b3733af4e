#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Arg.h"

namespace sp {

// What an activation track leaves its object as when the director stops or reaches the end.
enum class PostPlayback { Inactive, Active, Revert, LeaveAsIs };

// What a director does on reaching a timeline's end.
enum class TimelineWrap {
    None,  // stops: end edges fire, post-playback states apply, time returns to 0
    Hold,  // stays at the end, still playing, until stopped
    Loop,  // starts again from 0
};

struct TimelineRange {
    float start = 0;
    float end = 0;  // exclusive: an object is on for start <= t < end
};

struct TimelineAnimationClip {
    float start = 0;
    float end = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    float clipIn = 0;  // seconds into the clip at `start`
};

struct TimelineMarker {
    float time = 0;
    std::string target;     // object path; empty: the director's own object
    std::string component;  // optional component type name; empty: the first that has `op`
    std::string op;
    Arg arg;
};

enum class TimelineTrackKind { Activation, Animation, Events };

struct TimelineTrack {
    TimelineTrackKind kind = TimelineTrackKind::Activation;
    // Object path, tried under the director's object first, then from the scene roots.
    std::string target;
    std::vector<TimelineRange> ranges;  // activation
    PostPlayback postPlayback = PostPlayback::Inactive;
    std::vector<TimelineAnimationClip> clips;  // animation
    std::vector<TimelineMarker> markers;       // events, in time order
};

// A cutscene as data: tracks that switch objects on and off, move them with clips, and call
// operations at set times. Shared; each director keeps its own play state.
class Timeline {
public:
    static constexpr std::string_view kAssetType = "Timeline";

    std::string name;
    TimelineWrap wrap = TimelineWrap::None;
    std::vector<TimelineTrack> tracks;

    // Seconds: as set, or the end of the last range, clip or marker.
    float duration() const;
    void setDuration(float seconds) { duration_ = seconds; }
    // Puts markers in time order and checks ranges; false with `error` naming the problem.
    bool finish(std::string& error);

private:
    float duration_ = -1;
};

}  // namespace sp
