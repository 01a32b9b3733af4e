/*
 * Validates a state-machine description and prepares it for use. The two lookups turn names into
 * indices by linear search, and finish() uses the parameter one to store an index in each
 * transition condition, so later code can index instead of comparing strings. finish() works
 * through the parameters first and then layer by layer, stopping at the first problem with a
 * message. It also edits the data as it goes, filling in indices and reordering transitions, so it
 * has to run again after parameters or transitions change.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/core/ValueLimits.h"

namespace sp {

// Returns the first match, or -1. finish() rejects duplicate parameter names but not duplicate
// state names, so with two states of one name the later one can't be found here.
int AnimatorLayer::findState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// On failure the layers before the bad one are already resolved and reordered, while the rest are
// untouched. On success `error` keeps whatever it held.
bool AnimatorController::finish(std::string& error) {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[i].name == parameters[j].name) {
                error = "parameter '" + parameters[i].name + "' is declared twice";
                return false;
            }
    if (layers.empty()) {
        error = "a controller needs at least one layer";
        return false;
    }
    for (AnimatorLayer& layer : layers) {
        const std::string where = "layer '" + layer.name + "': ";
        if (layer.states.empty()) {
            error = where + "no states";
            return false;
        }
        if (layer.defaultState < 0 || layer.defaultState >= int(layer.states.size())) {
            error = where + "default state out of range";
            return false;
        }
        for (const AnimatorState& s : layer.states)
            if (!validPlaybackSpeed(s.speed)) {
                error = where + "state '" + s.name + "' has speed " + std::to_string(s.speed) +
                        "; a speed is finite and within " + std::to_string(int(kMaxPlaybackSpeed)) +
                        " either way";
                return false;
            }
        const int n = static_cast<int>(layer.states.size());
        for (AnimatorTransition& t : layer.transitions) {
            // kAnyState is -1, so it passes as a source but not as a destination. With three
            // states, `from` may be -1 to 2 and `to` 0 to 2. This check has to come before the
            // next message, which indexes states by `t.to`.
            if (t.to < 0 || t.to >= n || t.from < AnimatorTransition::kAnyState || t.from >= n) {
                error = where + "a transition names a state out of range";
                return false;
            }
            if (t.conditions.empty() && t.exitTime < 0) {
                error = where + "the transition to '" + layer.states[t.to].name +
                        "' has neither a condition nor an exit time";
                return false;
            }
            for (TransitionCondition& c : t.conditions) {
                // Stored as an index into `parameters`, so reordering or removing parameters
                // afterwards makes it stale.
                c.paramIndex = findParameter(c.param);
                if (c.paramIndex < 0) {
                    error = where + "a transition tests the undeclared parameter '" + c.param + "'";
                    return false;
                }
                const ParamType type = parameters[c.paramIndex].type;
                const bool boolish = type == ParamType::Bool || type == ParamType::Trigger;
                const bool modeBool = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
                // Bools and triggers pair only with If and IfNot, numbers only with the
                // comparisons. Two pairs need their own clause: a trigger with IfNot, which the
                // first test lets through, and a float with Equals or NotEqual. An int with Equals
                // passes all three.
                if (boolish != modeBool ||
                    (type == ParamType::Trigger && c.mode != ConditionMode::If) ||
                    (type == ParamType::Float &&
                     (c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual))) {
                    error = where + "parameter '" + c.param + "' cannot be tested that way";
                    return false;
                }
            }
        }
        // Any-state transitions are tried before a state's own, whatever order they came in.
        std::stable_partition(
            layer.transitions.begin(), layer.transitions.end(),
            [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
    }
    return true;
}

}  // namespace sp
