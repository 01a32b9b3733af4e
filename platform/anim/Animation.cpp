/*
 * Drives one object's pose from a list of running plays, each with its own elapsed time, weight
 * and target weight. start replaces the list with one play at full weight, while crossFade adds or
 * retargets entries whose weights then move over later frames. animate advances the times,
 * collects the events passed, blends the sampled poses by weight, writes the result through the
 * rig and fires the events last. Starting a clip clears settled_; animate sets it once nothing is
 * left to change and then skips its work.
 */
#include "platform/anim/Animation.h"
#include "platform/core/ValueLimits.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void Animation::describe(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip);
    t.field("clips", &Animation::clips);
    t.field("playAutomatically", &Animation::playAutomatically);
    // Bound straight to speed_ and not through setSpeed, so the same range is given here.
    t.field("speed", &Animation::speed_).within(-kMaxPlaybackSpeed, kMaxPlaybackSpeed);
    t.op("Play", &Animation::Play);
    t.op<const std::string&>("Play", &Animation::PlayNamed);
    t.op<const std::string&>("CrossFade", &Animation::CrossFade);
    t.op("Stop", &Animation::Stop);
}

bool Animation::setSpeed(float speed) {
    if (!validPlaybackSpeed(speed)) {
        logError("Animation on '" + object().path() + "': speed " + std::to_string(speed) +
                 " refused: it must be finite and within " +
                 std::to_string(int(kMaxPlaybackSpeed)) + " either way");
        return false;
    }
    speed_ = speed;
    return true;
}

void Animation::onEnable() {
    AnimationSystem::of(world()).add(*this);
    registered_ = true;
    if (playAutomatically && clip) play();
}

// plays_ is kept, so with playAutomatically off a later enable carries on from the same elapsed
// times.
void Animation::onDisable() {
    if (registered_) AnimationSystem::of(world()).remove(*this);
    registered_ = false;
}

std::shared_ptr<AnimationClip> Animation::findClip(std::string_view name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c;
    if (clip && clip->name == name) return clip;
    return nullptr;
}

// Matches the clip object, not its name. The result points into plays_, so adding or removing an
// entry can invalidate it.
Animation::ClipPlay* Animation::stateOf(const AnimationClip* c) {
    for (auto& p : plays_)
        if (p.clip.get() == c) return &p;
    return nullptr;
}

const Animation::ClipPlay* Animation::stateOf(const AnimationClip* c) const {
    for (auto& p : plays_)
        if (p.clip.get() == c) return &p;
    return nullptr;
}

void Animation::start(const std::shared_ptr<AnimationClip>& c) {
    plays_.clear();
    plays_.push_back({c, 0, 1, 1, 0, true, false});
    settled_ = false;
}

bool Animation::play() {
    if (!clip) {
        logError("Animation on '" + object().path() + "': no default clip to play");
        return false;
    }
    start(clip);
    return true;
}

bool Animation::play(std::string_view name) {
    auto c = findClip(name);
    if (!c) {
        logError("Animation on '" + object().path() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    start(c);
    return true;
}

bool Animation::crossFade(std::string_view name, float seconds) {
    auto c = findClip(name);
    if (!c) {
        logError("Animation on '" + object().path() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    // Written as a negation so that a NaN duration also starts the clip at once instead of
    // reaching the division.
    if (!(seconds > 0)) {
        start(c);
        return true;
    }
    // Weight per second: a fade over 0.5 s gives 2, so a 0.1 s frame at speed 1 moves each weight
    // by 0.2.
    const float rate = 1.0f / seconds;
    ClipPlay* p = stateOf(c.get());
    if (!p) {
        plays_.push_back({c, 0, 0, 1, rate, true, false});
        p = &plays_.back();
    } else if (p->finished) {
        // A clip that ran to its end plays again from the start.
        *p = {c, 0, p->weight, 1, rate, true, false};
    }
    p->target = 1;
    p->fadeRate = rate;
    for (auto& other : plays_)
        if (other.clip != c) {
            other.target = 0;
            other.fadeRate = rate;
        }
    settled_ = false;
    return true;
}

void Animation::stop() {
    plays_.clear();
    settled_ = true;
}

// A clip fading out has target 0 and does not count, though it still shapes the pose.
bool Animation::isPlaying() const {
    return std::any_of(plays_.begin(), plays_.end(),
                       [](const ClipPlay& p) { return !p.finished && p.target > 0; });
}

bool Animation::isPlaying(std::string_view name) const {
    for (const auto& p : plays_)
        if (p.clip->name == name && !p.finished && p.target > 0) return true;
    return false;
}

// The time is not wrapped: a 2 s loop played for 5 s gives 5.
double Animation::time(std::string_view name) const {
    for (const auto& p : plays_)
        if (p.clip->name == name) return p.elapsed;
    return -1;
}

void Animation::animate(float dt) {
    if (plays_.empty() || settled_) return;
    if (!rig_) rig_ = std::make_unique<AnimationRig>(object());
    const double step = static_cast<double>(dt) * speed_;
    // Holds the clip as well, because the event pointers lead into it and its play may be dropped
    // before they fire.
    struct Due {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<const ClipEvent*> events;
    };
    std::vector<Due> due;
    for (auto& p : plays_) {
        if (!p.finished) {
            const double from = p.elapsed;
            p.elapsed += step;
            // A clip fading out keeps moving but fires no events.
            if (!p.clip->events().empty() && p.target > 0) {
                Due d{p.clip, {}};
                p.clip->eventsBetween(from, p.elapsed, p.fresh, d.events);
                if (!d.events.empty()) due.push_back(std::move(d));
            }
            p.fresh = false;
            if (p.clip->finishedAt(p.elapsed)) p.finished = true;
        }
        // Narrowed only once bounded: a frame's step may be beyond what a float holds.
        const float fade = static_cast<float>(std::clamp(p.fadeRate * step, -1.0, 1.0));
        if (p.weight < p.target)
            p.weight = std::min(p.target, p.weight + fade);
        else if (p.weight > p.target)
            p.weight = std::max(p.target, p.weight - fade);
    }
    // Weighted average of every clip still contributing.
    acc_.reset(0);
    float total = 0;
    for (const auto& p : plays_) {
        if (p.weight <= 0) continue;
        rig_->sample(p.clip, p.clip->localTime(p.elapsed), one_);
        // The first pose is taken whole and later ones are mixed in by their share of the weight
        // so far. Weights 0.5, 0.5 and 1 give shares 0.5 / 1 and then 1 / 2, so they need not sum
        // to 1.
        if (total == 0)
            acc_ = one_;
        else
            rig_->mix(acc_, one_, p.weight / (total + p.weight));
        total += p.weight;
    }
    // Both tests are needed: a clip just added by crossFade has weight 0 too, but its target of 1
    // keeps it.
    std::erase_if(plays_, [](const ClipPlay& p) { return p.weight <= 0 && p.target <= 0; });
    if (total > 0) rig_->apply(acc_);
    // Once every clip is done the pose is left alone, so game code may move the object again.
    settled_ = std::all_of(plays_.begin(), plays_.end(),
                           [](const ClipPlay& p) { return p.finished && p.weight == p.target; });
    // An event's operation may destroy this component, so the reference is checked before rig_ is
    // used again.
    Ref<Component> self(this);
    for (const auto& d : due) {
        if (!self) return;
        rig_->fireEvents(*d.clip, d.events);
    }
}

}  // namespace sp
