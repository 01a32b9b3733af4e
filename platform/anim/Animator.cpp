/*
 * Runs an animator's state machine and turns it into one written pose per frame. Game code sets
 * parameters and asks for states at any time; animate then moves the layers' playheads on, lets
 * transitions test the parameters, blends the clips through the rig and fires clip events last.
 * bound_ is the controller that params_ and layers_ were built from, so calls such as setBool,
 * play and animate first compare it with the public controller field and rebuild on a difference.
 * The const queries do not rebind and answer from the last binding.
 */
#include "platform/anim/Animator.h"
#include "platform/core/ValueLimits.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("restOnDisable", &Animator::restOnDisable);
    // Bound to speed_ itself rather than to setSpeed, so the range is stated here as well.
    t.field("speed", &Animator::speed_).within(-kMaxPlaybackSpeed, kMaxPlaybackSpeed);
    t.op<const std::string&>("SetTrigger", &Animator::SetTrigger);
    t.op<const std::string&>("ResetTrigger", &Animator::ResetTrigger);
    t.op<const std::string&>("SetBoolTrue", &Animator::SetBoolTrue);
    t.op<const std::string&>("SetBoolFalse", &Animator::SetBoolFalse);
    t.op<const std::string&>("Play", &Animator::Play);
}

// A refused speed leaves the old one in force. Negative speeds are accepted: animate multiplies
// the frame time by the speed, so playheads then run backwards.
bool Animator::setSpeed(float speed) {
    if (!validPlaybackSpeed(speed)) {
        logError("Animator on '" + object().path() + "': speed " + std::to_string(speed) +
                 " refused: it must be finite and within " +
                 std::to_string(int(kMaxPlaybackSpeed)) + " either way");
        return false;
    }
    speed_ = speed;
    return true;
}

void Animator::onCreate() {
    // A scene file sets the field before this; states and parameters answer from here on.
    if (controller != bound_) bindController();
}

void Animator::onEnable() {
    AnimationSystem::of(world()).add(*this);
    registered_ = true;
}

void Animator::onDisable() {
    if (registered_) AnimationSystem::of(world()).remove(*this);
    registered_ = false;
    // The rig exists only once animate has run with a controller; before that no clip has moved
    // anything, so there is nothing to put back.
    if (restOnDisable && rig_) {
        // The pose starts out setting nothing, so fillRest gives every target its rest value.
        Pose rest;
        rig_->fillRest(rest);
        rig_->apply(rest);
    }
}

// Parameters ---------------------------------------------------------------------------------

Animator::Param* Animator::param(std::string_view name) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::param(std::string_view name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// Binds before looking up, because bindController clears params_ and would drop a value written
// just ahead of it. A parameter that exists keeps its declared type whichever setter is used. The
// returned reference holds only until params_ next grows or is cleared.
Animator::Param& Animator::paramForWrite(std::string_view name, ParamType type) {
    if (controller != bound_) bindController();
    if (Param* p = param(name)) return *p;
    if (bound_ && std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) ==
                      reportedUnknown_.end()) {
        reportedUnknown_.emplace_back(name);
        logError("Animator on '" + object().path() + "': controller '" + bound_->name +
                 "' has no parameter '" + std::string(name) + "'");
    }
    // Added after the controller's own parameters, so the indices that transition conditions hold
    // still point at the right entries.
    params_.push_back({std::string(name), type, 0});
    return params_.back();
}

void Animator::setBool(std::string_view name, bool value) {
    paramForWrite(name, ParamType::Bool).value = value ? 1.f : 0.f;
}
// An unknown name reads as false, and a parameter of another type reads as true for any value but
// zero.
bool Animator::getBool(std::string_view name) const {
    const Param* p = param(name);
    return p && p->value != 0;
}
void Animator::setTrigger(std::string_view name) {
    paramForWrite(name, ParamType::Trigger).value = 1;
}
// Looks the name up without adding it, so resetting an unknown trigger is neither stored nor
// reported.
void Animator::resetTrigger(std::string_view name) {
    if (Param* p = param(name)) p->value = 0;
}
bool Animator::getTrigger(std::string_view name) const { return getBool(name); }
void Animator::setFloat(std::string_view name, float value) {
    paramForWrite(name, ParamType::Float).value = value;
}
float Animator::getFloat(std::string_view name) const {
    const Param* p = param(name);
    return p ? p->value : 0;
}
// Kept as a float, which holds whole numbers exactly up to 16777216; 16777217 would read back as
// 16777216.
void Animator::setInteger(std::string_view name, int value) {
    paramForWrite(name, ParamType::Int).value = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
    return static_cast<int>(std::lround(getFloat(name)));
}
bool Animator::hasParameter(std::string_view name) const { return param(name) != nullptr; }

// Layers -------------------------------------------------------------------------------------

void Animator::setLayerWeight(int layer, float weight) {
    // Binding later would overwrite the new weight with the controller's, so it has to come first.
    if (controller != bound_) bindController();
    if (layer < 0) return;
    if (layer >= int(layers_.size())) {
        if (bound_) {
            logError("Animator on '" + object().path() + "': no layer " + std::to_string(layer));
            return;
        }
        layers_.resize(layer + 1);  // kept for when a controller arrives without layers of its own
    }
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::layerWeight(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) ? layers_[layer].weight : 0;
}

// Counts the controller's layers, not layers_, which setLayerWeight can grow while no controller
// is bound.
int Animator::layerCount() const { return bound_ ? int(bound_->layers.size()) : 0; }

// Controller ---------------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<AnimatorController> c) {
    // Rebinds even when given the controller already in use, which restarts its defaults.
    // Assigning the same pointer to the field does nothing, since it still equals bound_.
    controller = std::move(c);
    bindController();
}

// Discards all run state, including values set by game code and events not yet fired. lastPlayed_
// survives, so the last request can still be answered when the controller is null.
void Animator::bindController() {
    bound_ = controller;
    reportedUnknown_.clear();
    params_.clear();
    layers_.clear();
    pending_.clear();
    if (!bound_) return;
    // Same order as in the controller: conditions index params_ directly by paramIndex.
    for (const auto& p : bound_->parameters) params_.push_back({p.name, p.type, p.defaultValue});
    layers_.resize(bound_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].weight = bound_->layers[i].weight;
        layers_[i].current = {bound_->layers[i].defaultState, 0, true};
    }
}

// States -------------------------------------------------------------------------------------

bool Animator::findState(std::string_view state, int layer, int& outLayer, int& outState) const {
    // Writes the two outputs only on success. With layer -1 the lowest layer that has the state
    // wins. The second search splits at the first dot, so "A.B.C" means state "B.C" in layer "A".
    if (!bound_) return false;
    const auto& layers = bound_->layers;
    auto pick = [&](int i, int s) {
        outLayer = i;
        outState = s;
        return true;
    };
    for (int i = 0; i < int(layers.size()); ++i)
        if (layer < 0 || i == layer)
            if (int s = layers[i].findState(state); s >= 0) return pick(i, s);
    // "Layer.State": a state named with a dot of its own was tried whole above.
    if (auto dot = state.find('.'); dot != std::string_view::npos)
        for (int i = 0; i < int(layers.size()); ++i)
            if ((layer < 0 || i == layer) && layers[i].name == state.substr(0, dot))
                if (int s = layers[i].findState(state.substr(dot + 1)); s >= 0) return pick(i, s);
    return false;
}

// Needs valid indices, as findState gives them. A fade asked for during another replaces it: the
// state that was fading in becomes the source, and the older source is dropped.
void Animator::enter(int layer, int state, float fadeSeconds, float normalizedTime) {
    LayerRun& l = layers_[layer];
    if (fadeSeconds > 0 && l.current.state >= 0) {
        l.from = l.current;
        l.fading = true;
        l.fade = 0;
        l.fadeDuration = fadeSeconds;
    } else {
        l.fading = false;
    }
    // Turns clip lengths into seconds: 0.5 in a 2 second clip starts at 1 second. Without a clip
    // the length is 0, so the state starts at 0.
    l.current = {state, normalizedTime * clipLength(layer, state), true};
}

bool Animator::locateForPlay(std::string_view state, int layer, int& li, int& si) {
    lastPlayed_ = std::string(state);
    if (controller != bound_) bindController();
    if (!bound_) return false;
    if (findState(state, layer, li, si)) return true;
    logError("Animator on '" + object().path() + "': controller '" + bound_->name +
             "' has no state '" + std::string(state) + "'");
    return false;
}

// A fade time of 0 also ends any fade under way. Playing the state that is already current
// restarts it.
void Animator::play(std::string_view state, int layer, float normalizedTime) {
    int li, si;
    if (locateForPlay(state, layer, li, si)) enter(li, si, 0, std::max(0.0f, normalizedTime));
}

void Animator::crossFade(std::string_view state, float seconds, int layer) {
    int li, si;
    if (locateForPlay(state, layer, li, si)) enter(li, si, std::max(0.0f, seconds), 0);
}

bool Animator::isInState(std::string_view state, int layer) const {
    // Compares with the request exactly as it was spelled: after play("Base.Fire"), "Fire" alone
    // does not match here, though with a controller either form does.
    if (!bound_) return !lastPlayed_.empty() && lastPlayed_ == state;
    if (layer < 0 || layer >= int(layers_.size())) return false;
    const int s = layers_[layer].current.state;
    if (s < 0) return false;
    const AnimatorLayer& l = bound_->layers[layer];
    const std::string& name = l.states[s].name;
    return name == state || (l.name + "." + name) == state;
}

std::string Animator::currentState(int layer) const {
    if (!bound_) return lastPlayed_;
    if (layer < 0 || layer >= int(layers_.size()) || layers_[layer].current.state < 0) return {};
    return bound_->layers[layer].states[layers_[layer].current.state].name;
}

float Animator::clipLength(int layer, int state) const {
    if (!bound_ || state < 0) return 0;
    const auto& clip = bound_->layers[layer].states[state].clip;
    return clip ? clip->length() : 0;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= int(layers_.size())) return 0;
    const Playhead& p = layers_[layer].current;
    const float len = clipLength(layer, p.state);
    // A state with no length counts as played through once, so code waiting for it to finish is
    // not left waiting; conditionsHold makes the same choice.
    if (!(len > 0)) return 1.0f;
    // Clamped before narrowing: a long enough play is beyond what a float holds.
    const double n = p.elapsed / len;
    return static_cast<float>(std::clamp(n, -double(FLT_MAX), double(FLT_MAX)));
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) && layers_[layer].fading;
}

// The frame ----------------------------------------------------------------------------------

void Animator::advance(int layer, Playhead& p, double dt, bool collectEvents) {
    if (p.state < 0) return;
    const AnimatorState& s = bound_->layers[layer].states[p.state];
    const double from = p.elapsed;
    // The state's own speed multiplies a step already scaled by the animator's: a 0.1 second step
    // at state speed 2 adds 0.2.
    p.elapsed += dt * s.speed;
    if (collectEvents && s.clip && !s.clip->events().empty()) {
        // Holds the clip as well as the event pointers, so they stay valid if the controller is
        // swapped before the events fire.
        PendingEvents pe{s.clip, {}};
        s.clip->eventsBetween(from, p.elapsed, p.fresh, pe.events);
        if (!pe.events.empty()) pending_.push_back(std::move(pe));
    }
    p.fresh = false;
}

bool Animator::conditionsHold(const AnimatorTransition& t, const Playhead& p,
                              const AnimatorLayer& l) const {
    if (t.exitTime >= 0) {
        const auto& clip = l.states[p.state].clip;
        const double len = clip ? clip->length() : 0;
        // Elapsed time is not wrapped, so an exit time of 1 stays met on later passes. A state
        // without a clip stands at 1 for good: an exit time of 1 passes at once, one of 1.5 does
        // not pass.
        const double norm = len > 0 ? p.elapsed / len : 1.0;
        // The small margin absorbs rounding: a playhead at 0.9999995 clip lengths meets an exit
        // time of 1.
        if (norm + 1e-6 < t.exitTime) return false;
    }
    for (const TransitionCondition& c : t.conditions) {
        const float v = params_[c.paramIndex].value;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
            case ConditionMode::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
        }
        if (!ok) return false;
    }
    // A transition with no conditions and no exit time gets here at once, so it is taken as soon
    // as it is tried.
    return true;
}

void Animator::takeTransitions(int layer) {
    LayerRun& run = layers_[layer];
    if (run.fading) return;  // a fade runs to its end before the next transition is tried
    const AnimatorLayer& l = bound_->layers[layer];
    for (const AnimatorTransition& t : l.transitions) {
        const bool any = t.from == AnimatorTransition::kAnyState;
        // An any-state transition skips the state already current; otherwise it would restart that
        // state for as long as its conditions held. An ordinary transition from a state to itself
        // is allowed.
        if (any ? t.to == run.current.state : t.from != run.current.state) continue;
        if (!conditionsHold(t, run.current, l)) continue;
        // Clears just the triggers this transition tested. Parameters are shared by the layers,
        // which run in index order, so a trigger used up here is already unset for later layers.
        for (const TransitionCondition& c : t.conditions)
            if (params_[c.paramIndex].type == ParamType::Trigger) params_[c.paramIndex].value = 0;
        enter(layer, t.to, t.duration, 0);
        // At most one transition per layer and frame; the state entered is first advanced on the
        // next frame.
        return;
    }
}

void Animator::animate(float dt) {
    if (controller != bound_) bindController();
    if (!bound_) return;
    // Made once and kept across controller changes, so the rest values remain those from before
    // the first clip played.
    if (!rig_) rig_ = std::make_unique<AnimationRig>(object());
    const double step = static_cast<double>(dt) * speed_;
    Ref<Component> self(this);
    for (int i = 0; i < int(layers_.size()); ++i) {
        LayerRun& run = layers_[i];
        advance(i, run.current, step, true);
        if (run.fading) {
            advance(i, run.from, step, false);
            // Narrowed only once bounded: a frame's step may be beyond what a float holds.
            const double d = run.fadeDuration;
            // Fades follow the animator's speed but not the state's. The step is held to one whole
            // fade either way, and a negative speed runs the fade back towards its source.
            run.fade += static_cast<float>(std::clamp(step, -d, d));
            if (run.fade >= run.fadeDuration) run.fading = false;
        }
        takeTransitions(i);
    }
    acc_.reset(0);
    // Higher layers are laid over lower ones, so this order decides which shows.
    for (int i = 0; i < int(layers_.size()); ++i) {
        const LayerRun& run = layers_[i];
        const AnimatorLayer& l = bound_->layers[i];
        if (run.current.state < 0) continue;
        const auto& clip = l.states[run.current.state].clip;
        // A state without a clip contributes a pose that sets nothing, letting the layers below
        // show through.
        if (clip)
            rig_->sample(clip, clip->localTime(run.current.elapsed), layerPose_);
        else
            layerPose_.reset(rig_->targetCount());
        if (run.fading && run.from.state >= 0 && run.fadeDuration > 0) {
            const auto& fromClip = l.states[run.from.state].clip;
            if (fromClip)
                rig_->sample(fromClip, fromClip->localTime(run.from.elapsed), fromPose_);
            else
                fromPose_.reset(rig_->targetCount());
            // A transition's first frame mixes at 0 and still shows the source. With a 0.25 second
            // fade and 0.05 second steps, the next frame mixes at 0.2.
            rig_->mix(fromPose_, layerPose_, std::clamp(run.fade / run.fadeDuration, 0.0f, 1.0f));
            // mix leaves its result in fromPose_; swapping puts it where overlay expects it
            // without a copy.
            std::swap(fromPose_, layerPose_);
        }
        rig_->overlay(acc_, layerPose_, run.weight);
    }
    // Every target the rig knows is written each frame, animated now or not, so values other code
    // sets on one do not last.
    rig_->fillRest(acc_);
    rig_->apply(acc_);
    // Events last, from a list of our own: their operations may play states, swap the
    // controller, or switch this object off.
    std::vector<PendingEvents> events;
    events.swap(pending_);
    for (const auto& pe : events) {
        // An earlier operation may have destroyed this animator, and rig_ with it, so this is
        // checked before each use.
        if (!self) return;
        rig_->fireEvents(*pe.clip, pe.events);
    }
}

}  // namespace sp
