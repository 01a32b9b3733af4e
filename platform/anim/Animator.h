#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationRig.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Registry.h"

namespace sp {

// Plays a controller's state machine on its object: named parameters drive transitions
// between states, each state plays a clip, layers lay their poses over one another by weight.
// The controller asset is shared; parameters, states and weights are this animator's own.
// Without a controller it still keeps its parameters and the last state asked for, so game
// logic that sets "Open" or plays "Fire" runs the same either way.
class Animator : public Component, public Animated {
public:
    static constexpr std::string_view kTypeName = "Animator";
    static void describe(TypeBuilder<Animator>& t);

    // The state machine; changing it (here or through setController) starts its defaults.
    std::shared_ptr<AnimatorController> controller;
    // Switched off, put back what its clips moved as it was before they played, rather than
    // leaving the last pose: a highlight that is on only while its animator runs.
    bool restOnDisable = false;

    // Playback speed multiplier on scaled game time (1 = as authored). A speed that is not
    // finite or beyond kMaxPlaybackSpeed either way is refused with an error line.
    float speed() const { return speed_; }
    bool setSpeed(float speed);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Parameters. Names the controller does not declare are kept, and reported once.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Layer weights, 0..1; layer 0 included. Reset to the controller's on a controller change.
    void setLayerWeight(int layer, float weight);
    float layerWeight(int layer) const;
    int layerCount() const;

    // Jumps to a state at once ("Fire", or "Layer.Fire"); layer -1 searches every layer.
    // An unknown state is reported and changes nothing but the record of the request.
    void play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Fades from the current state into `state` over `seconds`.
    void crossFade(std::string_view state, float seconds, int layer = -1);
    // The state a layer is in, or fading into. Without a controller: the last state played.
    bool isInState(std::string_view state, int layer = 0) const;
    std::string currentState(int layer = 0) const;
    // Elapsed play of the current state in clip lengths (1.5 = halfway through a second pass).
    float normalizedTime(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // The name passed to the latest play or crossFade.
    const std::string& lastPlayedState() const { return lastPlayed_; }

    void setController(std::shared_ptr<AnimatorController> c);

    // Operations for event lists, buttons and the scenario runner.
    void SetTrigger(const std::string& name) { setTrigger(name); }
    void ResetTrigger(const std::string& name) { resetTrigger(name); }
    void SetBoolTrue(const std::string& name) { setBool(name, true); }
    void SetBoolFalse(const std::string& name) { setBool(name, false); }
    void Play(const std::string& state) { play(state); }

    void animate(float dt) override;

private:
    struct Param {
        std::string name;
        ParamType type;
        float value;
    };
    struct Playhead {
        int state = -1;
        double elapsed = 0;  // seconds of state time, unwrapped
        bool fresh = true;   // no update yet: an event at its start time still fires
    };
    struct LayerRun {
        Playhead current, from;
        bool fading = false;
        float fade = 0, fadeDuration = 0;
        float weight = 1;
    };

    void bindController();
    Param* param(std::string_view name);
    const Param* param(std::string_view name) const;
    Param& paramForWrite(std::string_view name, ParamType type);
    bool findState(std::string_view state, int layer, int& outLayer, int& outState) const;
    // Records the request, binds the controller and finds the state; an error line if none.
    bool locateForPlay(std::string_view state, int layer, int& li, int& si);
    void enter(int layer, int state, float fadeSeconds, float normalizedTime);
    void advance(int layer, Playhead& p, double dt, bool collectEvents);
    bool conditionsHold(const AnimatorTransition& t, const Playhead& p,
                        const AnimatorLayer& l) const;
    void takeTransitions(int layer);
    float clipLength(int layer, int state) const;

    float speed_ = 1;
    std::shared_ptr<AnimatorController> bound_;
    std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    std::vector<std::string> reportedUnknown_;
    std::unique_ptr<AnimationRig> rig_;
    Pose acc_, layerPose_, fromPose_;
    struct PendingEvents {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<const ClipEvent*> events;
    };
    std::vector<PendingEvents> pending_;
    std::string lastPlayed_;
    bool registered_ = false;
};

}  // namespace sp
