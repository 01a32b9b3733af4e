/*
 * Holds a clip's tracks and time-ordered events, and turns elapsed play time into a place in the
 * clip and a list of events passed. Elapsed time keeps growing across repeats: localTime folds it
 * into the clip by wrap mode, and eventsBetween lays the events back out along it, so the two must
 * agree on where passes begin and turn. Both rest on length(), worked out afresh on each call.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ValueLimits.h"

namespace sp {

const char* wrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Once: return "once";
        case WrapMode::Loop: return "loop";
        case WrapMode::PingPong: return "pingpong";
        case WrapMode::ClampForever: return "clampforever";
    }
    return "?";
}

// The reference points into the track vector, so adding another curve may leave it dangling;
// finish shaping one curve before adding the next.
Curve& AnimationClip::addCurve(std::string path, ClipProperty property, int channel, Curve curve) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = property;
    t.channel = channel;
    t.curve = std::move(curve);
    tracks_.push_back(std::move(t));
    return tracks_.back().curve;
}

Curve& AnimationClip::addKeys(std::string path, ClipProperty property, int channel,
                              std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Curve::Key> k;
    for (auto& [t, v] : keys) k.push_back({t, v, 0, 0});
    Curve c(std::move(k));
    c.smoothTangents();
    return addCurve(std::move(path), property, channel, std::move(c));
}

Curve& AnimationClip::addFieldCurve(std::string path, std::string component, std::string field,
                                    int channel, Curve curve) {
    Curve& c = addCurve(std::move(path), ClipProperty::Field, channel, std::move(curve));
    tracks_.back().component = std::move(component);
    tracks_.back().field = std::move(field);
    return c;
}

void AnimationClip::addEvent(float time, std::string op, Arg arg, bool optional) {
    ClipEvent e{time, std::move(op), std::move(arg), optional};
    // upper_bound places an event after those with the same time, so equal times keep the order
    // they were added in.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const ClipEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

float AnimationClip::length() const {
    // Zero counts as an explicit length; a negative one lets the last key or event decide.
    if (length_ >= 0) return length_;
    float end = 0;
    for (const auto& t : tracks_) end = std::max(end, t.curve.endTime());
    for (const auto& e : events_) end = std::max(end, e.time);
    return end;
}

float AnimationClip::localTime(double elapsed) const {
    const double len = length();
    if (len <= 0) return 0;
    switch (wrap) {
        case WrapMode::Once:
        case WrapMode::ClampForever: return static_cast<float>(std::clamp(elapsed, 0.0, len));
        case WrapMode::Loop: {
            // fmod keeps the sign of its first argument, so negative time is shifted up: with
            // length 2, -0.5 becomes 1.5, while exactly 2 becomes 0.
            double u = std::fmod(elapsed, len);
            if (u < 0) u += len;
            return static_cast<float>(u);
        }
        case WrapMode::PingPong: {
            // A full cycle is there and back: with length 2, elapsed 3 is past the turn and gives
            // 4 - 3 = 1.
            double u = std::fmod(elapsed, 2 * len);
            if (u < 0) u += 2 * len;
            return static_cast<float>(u > len ? 2 * len - u : u);
        }
    }
    return 0;
}

bool AnimationClip::finishedAt(double elapsed) const {
    return wrap == WrapMode::Once && elapsed >= length();
}

bool validPlaybackSpeed(float speed) {
    return std::isfinite(speed) && std::abs(speed) <= kMaxPlaybackSpeed;
}

void AnimationClip::eventsBetween(double from, double to, bool includeFrom,
                                  std::vector<const ClipEvent*>& out) const {
    if (events_.empty() || !std::isfinite(from) || !std::isfinite(to)) return;
    // A step of zero length still counts with includeFrom, so an event at time 0 is found even
    // when the first update does not advance.
    if (!(to > from || (includeFrom && to >= from))) return;
    const double len = length();
    const bool repeats = wrap == WrapMode::Loop || wrap == WrapMode::PingPong;
    auto passed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (!repeats || len <= 0) {
        for (const auto& e : events_)
            if (passed(e.time)) out.push_back(&e);
        return;
    }
    // One pass per clip length; a huge step (a stalled frame on a tiny clip) is capped so a
    // frame can never loop for long. Pass numbers stay doubles: after a long enough play they
    // are beyond any integer type.
    const double first = std::floor(std::max(0.0, from) / len);
    // With length 2, going from 1.8 to 2.6 starts in pass 0 and spans one more, where an event at
    // 0.5 lands at 2.5.
    const double span = std::floor(to / len) - first;
    // Capped before the cast, as converting a double beyond int's range is undefined.
    const int passes = span < 64 ? static_cast<int>(span) : 64;
    for (int k = 0; k <= passes; ++k) {
        const double pass = first + k;
        const double base = pass * len;
        const bool backward = wrap == WrapMode::PingPong && std::fmod(pass, 2.0) == 1.0;
        // At a ping-pong turn both passes meet the same key time; it counts once, for the
        // pass that reaches it.
        if (!backward) {
            for (const auto& e : events_)
                if (!(wrap == WrapMode::PingPong && pass > 0 && e.time <= 0) &&
                    passed(base + e.time))
                    out.push_back(&e);
        } else {
            // Events are met last first here: with length 2, one at 0.5 in pass 1 falls at 2 + 1.5
            // = 3.5.
            for (auto it = events_.rbegin(); it != events_.rend(); ++it)
                if (it->time < len && passed(base + (len - it->time))) out.push_back(&*it);
        }
    }
}

}  // namespace sp
