#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Curve.h"
#include "platform/core/Arg.h"

namespace sp {

// How a clip's time runs on past its end.
enum class WrapMode {
    Once,          // plays to the end, holds the last pose and counts as finished
    Loop,          // starts again from 0
    PingPong,      // runs back to 0, then forward again
    ClampForever,  // holds the last pose but keeps counting as playing
};

// What a track of a clip animates.
enum class ClipProperty {
    Position,  // local position; channels x y z
    Rotation,  // local rotation as Euler degrees; channels x y z (applied Z, X, then Y)
    Scale,     // local scale; channels x y z
    Active,    // the object's own active flag; on while the value is at least 0.5
    Field,     // a scene field of a component found by type name (float, int, bool or a
               // vector channel): an image's fill, a canvas group's alpha, a colour
};

struct ClipTrack {
    std::string path;  // child path from the animated object ("Hips/ArmL"); empty: itself
    ClipProperty property = ClipProperty::Position;
    int channel = 0;        // 0..3 = x y z w
    std::string component;  // Field tracks: the component's type name
    std::string field;      // Field tracks: the field's name
    Curve curve;
};

// An operation called by name when play passes `time`: on the animated object's components, or,
// when none of them has it, on those of the nearest object above it that has (a character
// built under an object passes its footfalls up to that object). An optional event that no one
// takes is skipped quietly; any other is reported.
struct ClipEvent {
    float time = 0;
    std::string op;
    Arg arg;
    bool optional = false;
};

// Keyframed animation of an object and its children, as data. Immutable once built, so one
// clip is shared by every object that plays it.
class AnimationClip {
public:
    static constexpr std::string_view kAssetType = "AnimationClip";

    std::string name;
    WrapMode wrap = WrapMode::Once;

    // Adds a curve; returns it so code-built clips can keep shaping it.
    Curve& addCurve(std::string path, ClipProperty property, int channel, Curve curve);
    // Adds a curve through (time, value) pairs with smooth tangents.
    Curve& addKeys(std::string path, ClipProperty property, int channel,
                   std::initializer_list<std::pair<float, float>> keys);
    Curve& addFieldCurve(std::string path, std::string component, std::string field, int channel,
                         Curve curve);
    void addEvent(float time, std::string op, Arg arg = {}, bool optional = false);

    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    const std::vector<ClipEvent>& events() const { return events_; }

    // Seconds; the last key or event unless set explicitly.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }

    // Where in the clip `elapsed` seconds of play land, by the clip's wrap mode.
    float localTime(double elapsed) const;
    // Once: true when `elapsed` has reached the end.
    bool finishedAt(double elapsed) const;
    // Events passed while play goes from `from` to `to` seconds of elapsed play (from < to),
    // in the order play meets them, each pass of a looping clip counted. An event at exactly
    // `from` is included only when `includeFrom` is set (the first update of a fresh play).
    void eventsBetween(double from, double to, bool includeFrom,
                       std::vector<const ClipEvent*>& out) const;

private:
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;  // in time order
    float length_ = -1;
};

const char* wrapModeName(WrapMode mode);

// Finite and within kMaxPlaybackSpeed (ValueLimits.h) either way: what may be set at run
// time as well as what a file may give.
bool validPlaybackSpeed(float speed);

}  // namespace sp
