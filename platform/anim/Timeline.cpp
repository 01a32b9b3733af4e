/*
 * Works out how long a cutscene lasts, and checks and orders its tracks. finish() goes through the
 * tracks in turn and stops at the first problem, naming the track counted from 1. duration()
 * changes nothing: it returns the length that was set or derives one from the tracks, so later
 * edits to them show in the next call.
 */
#include "platform/anim/Timeline.h"

#include <algorithm>
#include <cmath>

namespace sp {

float Timeline::duration() const {
    // A negative duration_ means no length was set. A range ending at 4, a clip at 6.5 and a
    // marker at 5 then give 6.5, and no tracks give 0.
    if (duration_ >= 0) return duration_;
    float end = 0;
    for (const auto& t : tracks) {
        for (const auto& r : t.ranges) end = std::max(end, r.end);
        for (const auto& c : t.clips) end = std::max(end, c.end);
        for (const auto& m : t.markers) end = std::max(end, m.time);
    }
    return end;
}

bool Timeline::finish(std::string& error) {
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        TimelineTrack& t = tracks[i];
        const std::string where = "track " + std::to_string(i + 1) + ": ";
        // Testing !(end > start) instead of end <= start makes a NaN in either field fail too.
        for (const auto& r : t.ranges)
            if (!(r.end > r.start) || r.start < 0 || !std::isfinite(r.end)) {
                error = where + "a range must start at 0 or later and end after it starts";
                return false;
            }
        for (const auto& c : t.clips) {
            if (!(c.end > c.start) || c.start < 0 || !std::isfinite(c.end)) {
                error = where + "a clip must start at 0 or later and end after it starts";
                return false;
            }
            if (!c.clip) {
                error = where + "a clip entry names no clip";
                return false;
            }
        }
        for (const auto& m : t.markers)
            if (m.op.empty() || m.time < 0 || !std::isfinite(m.time)) {
                error = where + "an event needs an operation and a time of 0 or later";
                return false;
            }
        if (t.kind != TimelineTrackKind::Events && t.target.empty()) {
            error = where + "needs a target object";
            return false;
        }
        // A stable sort keeps markers with equal times in the order they were listed.
        std::stable_sort(
            t.markers.begin(), t.markers.end(),
            [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
    }
    if (duration_ >= 0 && !std::isfinite(duration_)) {
        error = "duration must be a number of seconds";
        return false;
    }
    return true;
}

}  // namespace sp
