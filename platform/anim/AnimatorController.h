#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace sp {

enum class ParamType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode {
    If,       // bool true, or trigger set
    IfNot,    // bool false
    Greater,  // float or int above threshold
    Less,     // float or int below threshold
    Equals,   // int equal to threshold
    NotEqual,
};

struct TransitionCondition {
    std::string param;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int paramIndex = -1;  // resolved by finish()
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state that holds the pose
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or any state
    int to = 0;
    std::vector<TransitionCondition> conditions;
    // Fraction of the source state's clip length after which the transition may be taken
    // (1 = the end of the first pass); negative: no exit time, conditions alone decide.
    float exitTime = -1;
    float duration = 0.25f;  // seconds of cross-fade
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in order; any-state ones first
    int findState(std::string_view name) const;
};

// A state machine as data: parameters, and per layer its states (a clip each) and the
// transitions between them. Shared by every animator that uses it; each keeps its own state.
class AnimatorController {
public:
    static constexpr std::string_view kAssetType = "AnimatorController";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int findParameter(std::string_view name) const;
    // Resolves parameter names and checks the graph; false with `error` naming the problem.
    bool finish(std::string& error);
};

}  // namespace sp
