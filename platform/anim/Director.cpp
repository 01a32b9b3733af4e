/*
 * Runs a timeline's activation, event and animation tracks against a clock. Playing resolves the
 * targets into `runs_`, one entry per track at the same index, and applies time 0; after that
 * animate() and forward seeks go through advanceTo(), which delivers the edges and events of the
 * elapsed window before posing the animated objects. Delivery can run code that plays or stops
 * this same director. For that reason `generation_` changes on each begin and stop, and the loops
 * compare it with the value they started with and quit once it differs.
 */
#include "platform/anim/Director.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EventList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void Director::describe(TypeBuilder<Director>& t) {
    t.field("timeline", &Director::timeline);
    t.field("playOnEnable", &Director::playOnEnable);
    t.op("Play", &Director::Play);
    t.op("Stop", &Director::Stop);
    t.op("Pause", &Director::Pause);
    t.op("Resume", &Director::Resume);
}

void Director::onEnable() {
    AnimationSystem::of(world()).add(*this);
    registered_ = true;
    if (playOnEnable && timeline) play();
}

// Only the registration ends here. Play state, time and targets stay as they are, so a later
// enable finds the timeline where it was.
void Director::onDisable() {
    if (registered_) AnimationSystem::of(world()).remove(*this);
    registered_ = false;
}

double Director::duration() const {
    // While playing, the length comes from the asset being played, so assigning `timeline` midway
    // doesn't move the end.
    const auto& t = playing_ ? playing_asset_ : timeline;
    return t ? t->duration() : 0;
}

// An empty path means the director's own object. Otherwise a match found from that object wins
// over one found from the world.
SceneObject* Director::resolve(const std::string& path) const {
    if (path.empty()) return &object();
    if (SceneObject* o = object().find(path)) return o;
    return world().find(path);
}

void Director::play() {
    if (playing_ && paused_) {
        paused_ = false;
        return;
    }
    play(timeline);
}

// A null timeline still stops the current play before the error is logged. A valid one also
// replaces `timeline`, so a later play() without an argument repeats it.
void Director::play(std::shared_ptr<Timeline> t) {
    if (playing_) stop();
    if (!t) {
        logError("Director on '" + object().path() + "': no timeline to play");
        return;
    }
    timeline = t;
    playing_asset_ = std::move(t);
    begin();
}

void Director::begin() {
    const unsigned gen = ++generation_;
    runs_.clear();
    // Sized to the track count even for tracks that need no target, because the other methods use
    // one index for both lists.
    runs_.resize(playing_asset_->tracks.size());
    std::string missing;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const TimelineTrack& track = playing_asset_->tracks[i];
        // Event tracks have no target of their own: each marker's target is looked up when it
        // fires, so it may be an object created during play.
        if (track.kind == TimelineTrackKind::Events) continue;
        SceneObject* o = resolve(track.target);
        if (!o) {
            missing += (missing.empty() ? "'" : ", '") + track.target + "'";
            continue;
        }
        runs_[i].target = o;
        // Has to be read before setActivation() below changes the object, since Revert restores
        // this value.
        runs_[i].wasActive = o->activeSelf();
        if (track.kind == TimelineTrackKind::Animation)
            runs_[i].rig = std::make_unique<AnimationRig>(*o);
    }
    if (!missing.empty())
        logError("Director on '" + object().path() + "': timeline '" + playing_asset_->name +
                 "' names no object at " + missing);
    // Set before anything is delivered, because stop() returns at once when not playing and an
    // event at time 0 could then not end the play.
    playing_ = true;
    paused_ = false;
    time_ = 0;
    // Objects take the state the timeline gives them at 0, then what happens at 0 happens.
    for (std::size_t i = 0; i < runs_.size() && gen == generation_; ++i) setActivation(i, 0);
    if (gen != generation_) return;
    // The window normally excludes its start, so from 0 to 0 would be empty and events at time 0
    // would be lost without the flag.
    deliver(0, 0, true);
    if (gen != generation_) return;
    poseAt(0, 0);
}

void Director::setActivation(std::size_t i, double t) {
    const TimelineTrack& track = playing_asset_->tracks[i];
    if (track.kind != TimelineTrackKind::Activation) return;
    SceneObject* o = runs_[i].target.get();
    if (!o) return;
    bool on = false;
    // A range includes its start but not its end. With ranges 1 to 2 and 2 to 3, time 2 lies in
    // the second, so the object stays on.
    for (const auto& r : track.ranges) on = on || (t >= r.start && t < r.end);
    if (o->activeSelf() != on) o->setActive(on);
}

void Director::fireMarker(const TimelineMarker& m) {
    SceneObject* o = resolve(m.target);
    const std::string where = "Director on '" + object().path() + "': timeline '" +
                              playing_asset_->name + "' event " + m.op + ": ";
    if (!o) {
        logError(where + "no object '" + m.target + "'");
        return;
    }
    // The first suitable component takes the call and the search ends. If the marker names a
    // component, only the type name is compared; otherwise the component must offer the operation.
    for (const auto& c : o->components()) {
        if (c->destroyPending()) continue;
        if (!m.component.empty() ? c->type().name != m.component : !c->type().hasOp(m.op)) continue;
        callOp(*c, m.op, m.arg);
        return;
    }
    if (m.component.empty() && objectOp(m.op, m.arg.kind)) {  // SetActive on the object
        EventList once;
        once.add(*o, m.op, m.arg);
        once.fire();
        return;
    }
    logError(where + "nothing on '" + o->path() + "' offers it");
}

// Windows exclude their start and include their end, so consecutive ones share no instant: a
// marker at 2 fires in the step from 1 to 2 and not again in the step from 2 to 3.
void Director::deliver(double from, double to, bool includeFrom) {
    // Everything due in the window, by time; at one instant tracks go in their order and
    // an activation track takes the state it has after that instant (no flicker between
    // back-to-back ranges).
    struct Item {
        double time;
        std::size_t track;
        const TimelineMarker* marker;  // null: an activation edge
    };
    // The items below point at markers inside the timeline, so it must outlive the loop even if an
    // event replaces `playing_asset_`.
    const auto keep = playing_asset_;  // an event may play another timeline
    std::vector<Item> items;
    auto inWindow = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    const auto& tracks = playing_asset_->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        if (track.kind == TimelineTrackKind::Activation) {
            for (const auto& r : track.ranges) {
                if (inWindow(r.start)) items.push_back({r.start, i, nullptr});
                if (inWindow(r.end)) items.push_back({r.end, i, nullptr});
            }
        } else if (track.kind == TimelineTrackKind::Events) {
            for (const auto& m : track.markers)
                if (inWindow(m.time)) items.push_back({m.time, i, &m});
        }
    }
    // Being stable, the sort keeps markers of equal time on one track in their listed order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.time != b.time ? a.time < b.time : a.track < b.track;
    });
    const unsigned gen = generation_;
    for (const Item& item : items) {
        if (gen != generation_) return;
        if (item.marker)
            fireMarker(*item.marker);
        else
            setActivation(item.track, item.time);
    }
}

// A clip from 1 to 3 stepped from 2.9 to 3.2 is sampled at 3, so the object ends on its last pose
// instead of the one at 2.9. The next step starts at 3.2, past the end, and leaves the object
// alone.
void Director::poseAt(double t, double crossedFrom) {
    const auto& tracks = playing_asset_->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].kind != TimelineTrackKind::Animation || !runs_[i].rig) continue;
        for (const auto& c : tracks[i].clips) {
            // In its range: the clip's pose now; jumped past its end: its last pose, once.
            double at;
            if (t >= c.start && t < c.end)
                at = t;
            else if (crossedFrom < c.end && t >= c.end)
                at = c.end;
            else
                continue;
            // A clip starting at 1 with clipIn 0.5 and speed 2 is, at time 3, at 0.5 + 2 * 2 = 4.5
            // seconds of its own time.
            const double local = c.clipIn + (at - c.start) * c.speed;
            runs_[i].rig->sample(c.clip, c.clip->localTime(local), pose_);
            runs_[i].rig->apply(pose_);
        }
    }
}

void Director::advanceTo(double t) {
    const double end = duration();
    const auto keep = playing_asset_;
    const unsigned gen = generation_;
    int loops = 0;
    while (true) {
        // The second case is a held timeline already at its end: the window is then empty, so
        // closing events don't repeat each frame.
        if (t < end || (playing_asset_->wrap == TimelineWrap::Hold && time_ >= end)) {
            const double from = time_;
            deliver(from, std::min(t, end), false);
            if (gen != generation_) return;
            time_ = std::min(t, end);
            poseAt(time_, from);
            return;
        }
        // The end is reached: everything up to it happens first.
        const double from = time_;
        deliver(from, end, false);
        if (gen != generation_) return;
        time_ = end;
        poseAt(end, from);
        if (gen != generation_) return;
        switch (playing_asset_->wrap) {
            case TimelineWrap::None: finishPlay(); return;
            case TimelineWrap::Hold: return;
            case TimelineWrap::Loop:
                // A zero length would never bring t below the end. The count limits the work of
                // one huge step: after 64 rewinds the remaining time is dropped.
                if (end <= 0 || ++loops > 64) return;
                t -= end;
                time_ = 0;
                for (std::size_t i = 0; i < runs_.size() && gen == generation_; ++i)
                    setActivation(i, 0);
                if (gen != generation_) return;
                deliver(0, 0, true);
                if (gen != generation_) return;
                break;
        }
    }
}

void Director::finishPlay() { stop(); }

void Director::stop() {
    if (!playing_) return;
    // All play state is cleared before any object is switched, so a nested stop() returns at once
    // and loops already under way see a new generation.
    ++generation_;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    const auto asset = playing_asset_;
    // Taken into locals because switching an object may start a new play, which refills `runs_`
    // and `playing_asset_` while this loop is still running.
    auto runs = std::move(runs_);
    runs_.clear();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const TimelineTrack& track = asset->tracks[i];
        SceneObject* o = runs[i].target.get();
        if (track.kind != TimelineTrackKind::Activation || !o) continue;
        bool on;
        switch (track.postPlayback) {
            case PostPlayback::Inactive: on = false; break;
            case PostPlayback::Active: on = true; break;
            case PostPlayback::Revert: on = runs[i].wasActive; break;
            default: continue;
        }
        if (o->activeSelf() != on) o->setActive(on);
    }
}

void Director::pause() {
    if (playing_) paused_ = true;
}

void Director::resume() { paused_ = false; }

void Director::setTime(double seconds) {
    const double d = duration();
    // A time that isn't finite counts as 0. Seeking to the full duration counts as reaching the
    // end, so with wrap None it stops play.
    seconds = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, d);
    if (!playing_) {
        time_ = seconds;
        return;
    }
    if (seconds >= time_) {
        advanceTo(seconds);
        return;
    }
    // Backward: no events, objects just take the state of the new time.
    time_ = seconds;
    const unsigned gen = generation_;
    for (std::size_t i = 0; i < runs_.size() && gen == generation_; ++i) setActivation(i, seconds);
    // Passing the same time twice means no clip counts as just passed, so only clips that cover
    // the new time are posed.
    if (gen == generation_) poseAt(seconds, seconds);
}

void Director::animate(float dt) {
    if (!playing_ || paused_) return;
    advanceTo(time_ + dt);
}

}  // namespace sp
