// The horse's and the shark's actions, and the controllers of all three templates.
#include <cmath>

#include "platform/anim/AnimatorController.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/character/ClipAuthoring.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace sp::detail {

namespace {
using namespace authoring;

// Horse joints; a positive X turn swings a leg backwards and tips the body's nose down.
const std::string B = "Body", N = "Body/Neck", HH = "Body/Neck/Head", TL = "Body/Tail";
// Joint paths run from the body down through each parent, so a shin's path contains its leg's.
// Renaming or moving a joint in the rig means changing every path that passes through it.
const std::string LFL = "Body/LegFL", LFR = "Body/LegFR", LBL = "Body/LegBL", LBR = "Body/LegBR";
const std::string SFL = "Body/LegFL/ShinFL", SFR = "Body/LegFR/ShinFR";
const std::string SBL = "Body/LegBL/ShinBL", SBR = "Body/LegBR/ShinBR";
// Height of the Body joint when standing. Idle and walk oscillate around it, and the jump starts
// and ends on it.
constexpr float kBodyY = 1.25f;

// What the game hears at each hoof strike, where a horse's sounds are wired.
const char* const kFootfall = "FootStepOne";

// Writes one stride of period p for all four legs. phase gives each leg's place in the stride as a
// fraction of it, in the order fore left, fore right, hind left, hind right. p has to equal the
// clip's length, because the footfall events are placed once within 0 to p and do not repeat as
// the curves do.
void horseLegs(AnimationClip& c, float p, float amp, const float phase[4]) {
    const std::string* legs[4] = {&LFL, &LFR, &LBL, &LBR};
    const std::string* shins[4] = {&SFL, &SFR, &SBL, &SBR};
    for (int i = 0; i < 4; ++i) {
        wave(c, *legs[i], Rot, X, p, 0, amp, phase[i]);
        // Fore knees fold back (+), hocks fold forward (-), as the leg lifts.
        const float fold = i < 2 ? 1.0f : -1.0f;
        // The offset equals the amplitude, so the shin swings between straight and 1.2 * amp and
        // never bends the wrong way. At the walk's amp of 20 that is 0 to 24 degrees for the fore
        // legs and 0 to -24 for the hind legs.
        wave(c, *shins[i], Rot, X, p, fold * amp * 0.6f, fold * amp * 0.6f, phase[i] + 0.25f);
        // The hoof strikes as the leg is furthest forward (its swing at -amp), a quarter of a
        // stride before it passes under the body.
        float strike = 0.75f - phase[i];
        // Wraps the strike into the range from 0 up to 1, also for phases above 0.75. In the walk
        // the phases 0.25, 0.75, 0 and 0.5 give 0.5, 0, 0.75 and 0.25.
        strike -= std::floor(strike);
        c.addEvent(p * strike, kFootfall, {}, true);
    }
}

// The tail's 2 s wave fits twice into the 4 s clip, so the loop still joins. Legs and body pitch
// are keyed at zero although they stay still, which gives idle its own value for joints that the
// walk and run turn.
void horseIdle(AnimationClip& c) {
    wave(c, B, Pos, Y, 4, kBodyY, 0.01f);
    wave(c, N, Rot, X, 4, -5, 4);
    wave(c, HH, Rot, Y, 4, 0, 12, 0.3f);
    wave(c, TL, Rot, Z, 2, 0, 12);
    for (const auto* l : {&LFL, &LFR, &LBL, &LBR, &SFL, &SFR, &SBL, &SBR}) hold(c, *l, Rot, X, 0);
    hold(c, B, Rot, X, 0);
}

void horseWalk(AnimationClip& c) {
    // Quarter-stride spacing gives an even four-beat walk: fore right at 0 s, hind right at 0.3,
    // fore left at 0.6, hind left at 0.9.
    const float phase[4] = {0.25f, 0.75f, 0.0f, 0.5f};
    horseLegs(c, 1.2f, 20, phase);
    // Harmonic 2 makes the body rise and fall twice per stride, as the neck does below.
    wave(c, B, Pos, Y, 1.2f, kBodyY, 0.02f, 0, 2);
    wave(c, N, Rot, X, 1.2f, -5, 5, 0, 2);
    wave(c, TL, Rot, Z, 1.2f, 0, 8);
    hold(c, B, Rot, X, 0);
}

void horseRun(AnimationClip& c) {
    const float p = 0.55f;
    // The hind feet land close together (about 0.08 s and 0.14 s) and the fore feet later as a
    // second pair (about 0.36 s and 0.41 s).
    const float phase[4] = {0.0f, 0.1f, 0.5f, 0.6f};
    horseLegs(c, p, 42, phase);
    // Phase 0.25 starts the sine at its peak, so the body begins the stride at 1.36 and drops to
    // 1.22 halfway through.
    wave(c, B, Pos, Y, p, kBodyY + 0.04f, 0.07f, 0.25f);
    wave(c, B, Rot, X, p, 0, 6);
    wave(c, N, Rot, X, p, 5, 10, 0.1f);
    hold(c, TL, Rot, X, -35);  // streaming out behind
    wave(c, TL, Rot, Z, p, 0, 6);
}

// The body dips to 1.15, pitches nose up for take-off, levels out near the top at 1.95 and tips
// nose down to land. Most tracks return to their standing value at 1.0 s, the clip's length, so
// the blend out starts from a near-standing pose.
void horseJump(AnimationClip& c) {
    poses(c, B, Pos, Y, {{0, kBodyY}, {0.25f, 1.15f}, {0.5f, 1.95f}, {0.8f, 1.3f}, {1.0f, kBodyY}});
    poses(c, B, Rot, X, {{0, 0}, {0.3f, -22}, {0.55f, 0}, {0.75f, 15}, {1.0f, 0}});
    for (const auto& [leg, shin] : {std::pair{LFL, SFL}, std::pair{LFR, SFR}}) {
        poses(c, leg, Rot, X, {{0, 0}, {0.3f, -30}, {0.5f, -60}, {0.75f, -20}, {1.0f, 0}});
        poses(c, shin, Rot, X, {{0, 0}, {0.3f, 60}, {0.5f, 110}, {0.75f, 10}, {1.0f, 0}});
    }
    // The hind legs first push back (35) while the body pitches up, then tuck forward (-30) in the
    // air. Their shins fold with negative angles, the opposite sign to the fore shins, as in
    // horseLegs.
    for (const auto& [leg, shin] : {std::pair{LBL, SBL}, std::pair{LBR, SBR}}) {
        poses(c, leg, Rot, X, {{0, 0}, {0.3f, 35}, {0.55f, -30}, {0.8f, 10}, {1.0f, 0}});
        poses(c, shin, Rot, X, {{0, 0}, {0.3f, -10}, {0.55f, -60}, {0.8f, -20}, {1.0f, 0}});
    }
    poses(c, N, Rot, X, {{0, 0}, {0.3f, 15}, {0.75f, -15}, {1.0f, 0}});
    poses(c, TL, Rot, X, {{0, -20}, {0.5f, -50}, {1.0f, -20}});
    // Forefeet, then hind feet, back on the ground.
    c.addEvent(0.78f, kFootfall, {}, true);
    c.addEvent(0.9f, kFootfall, {}, true);
}

// Shark joints: the body's long axis is Z; a Y turn swings the tail side to side.
const std::string SB = "Body", SH = "Body/Head", SJ = "Body/Head/Jaw", ST = "Body/Tail";
// HumanoidClips.cpp uses FL and FR for other joints. Both sets are in anonymous namespaces, so
// they stay apart only while the two files are compiled as separate units.
const std::string SF = "Body/Tail/TailFin", FL = "Body/FinL", FR = "Body/FinR";

// Phases are fractions of the 1.4 s beat, and a larger one peaks earlier: the tail fin runs 0.21 s
// ahead of the tail, while the body turns half a beat against it. The held jaw, body Z and roll
// are channels that the attack and hit clips move, so swimming states a resting value for them.
void sharkSwim(AnimationClip& c) {
    const float p = 1.4f;
    wave(c, ST, Rot, Y, p, 0, 22);
    wave(c, SF, Rot, Y, p, 0, 28, 0.15f);
    wave(c, SB, Rot, Y, p, 0, 5, 0.5f);
    wave(c, SH, Rot, Y, p, 0, 4, 0.55f);
    wave(c, FL, Rot, Z, p, 0, 6);
    wave(c, FR, Rot, Z, p, 0, 6, 0.5f);
    hold(c, SJ, Rot, X, 3);
    hold(c, SB, Pos, Z, 0);
    hold(c, SB, Rot, Z, 0);
}

// Two bites in one lunge: the jaw opens at 0.4 s and 0.9 s and shuts at 0.6 s and 1.15 s, ending
// on the 3 degrees that swimming holds. The 0.35 s tail beat relies on wave's looping curves and
// fits four times into 1.4 s.
void sharkAttack(AnimationClip& c) {
    poses(c, SJ, Rot, X, {{0, 3}, {0.4f, 40}, {0.6f, 2}, {0.9f, 38}, {1.15f, 2}, {1.4f, 3}});
    poses(c, SH, Rot, X, {{0, 0}, {0.35f, -12}, {0.6f, 4}, {0.9f, -10}, {1.4f, 0}});
    poses(c, SB, Pos, Z, {{0, 0}, {0.5f, 0.8f}, {1.4f, 0}});
    wave(c, ST, Rot, Y, 0.35f, 0, 32);
    wave(c, SF, Rot, Y, 0.35f, 0, 36, 0.15f);
    hold(c, SB, Rot, Z, 0);
    // The attack hands control back to the shark's behaviour when it is over.
    c.addEvent(1.4f, "Idle");
}

// A roll and recoil that settle back to rest at 0.7 s, the clip's length, with exactly two tail
// beats in that time.
void sharkHit(AnimationClip& c) {
    poses(c, SB, Rot, Z, {{0, 0}, {0.1f, 25}, {0.3f, -15}, {0.7f, 0}});
    poses(c, SB, Pos, Z, {{0, 0}, {0.15f, -0.35f}, {0.7f, 0}});
    poses(c, SJ, Rot, X, {{0, 3}, {0.15f, 28}, {0.7f, 3}});
    wave(c, ST, Rot, Y, 0.35f, 0, 30);
}

// The keys end at different times, and each joint keeps its last value from there on. The roll
// stops at 2.0 s while the sinking goes on to 2.5 s, and the clip's ClampForever wrap then keeps
// the final pose.
void sharkDeath(AnimationClip& c) {
    poses(c, SB, Rot, Z, {{0, 0}, {2.0f, 180}});  // belly up
    poses(c, SB, Pos, Y, {{0, 0}, {2.5f, -0.6f}});
    poses(c, ST, Rot, Y, {{0, 0}, {0.3f, 30}, {0.7f, -20}, {1.1f, 10}, {1.5f, 0}});
    poses(c, SJ, Rot, X, {{0, 3}, {1.0f, 30}});
    hold(c, SB, Pos, Z, 0);
}

// A clip that fails to load is logged and returned as null. The controller is still built, with
// that state's clip left empty.
std::shared_ptr<AnimationClip> clipOf(const std::string& name) {
    std::string error;
    auto c = assets().load<AnimationClip>(name, error);
    if (!c) logError("built-in controller: clip " + name + ": " + error);
    return c;
}

// from and to are indices into the layer's states. exitTime counts in clip lengths, not seconds:
// the one-shots last 0.9, 0.8 and 0.6 s, yet all pass 1.0 to leave at their end. Transitions that
// keep the default of -1 rely on their conditions.
AnimatorTransition when(int from, int to, std::vector<TransitionCondition> conds,
                        float duration = 0.2f, float exitTime = -1) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conds);
    t.duration = duration;
    t.exitTime = exitTime;
    return t;
}
TransitionCondition is(std::string p) { return {std::move(p), ConditionMode::If, 0, -1}; }
TransitionCondition isNot(std::string p) { return {std::move(p), ConditionMode::IfNot, 0, -1}; }

// Last step for each controller, once its parameters, states and transitions are all in place. A
// failure is logged and gives the caller null instead of a half-usable controller.
std::shared_ptr<AnimatorController> finished(std::shared_ptr<AnimatorController> c) {
    std::string error;
    if (!c->finish(error)) {
        logError("built-in controller " + c->name + ": " + error);
        return nullptr;
    }
    return c;
}
}  // namespace

// Returns null for an unknown action. The lengths repeat the periods inside the horse functions,
// so a change of pace has to be made in both places or the loop will jump.
std::shared_ptr<AnimationClip> makeHorseClip(const std::string& a) {
    if (a == "Idle") {
        auto c = clip(a, WrapMode::Loop, 4);
        horseIdle(*c);
        return c;
    }
    if (a == "Walk") {
        auto c = clip(a, WrapMode::Loop, 1.2f);
        horseWalk(*c);
        return c;
    }
    if (a == "Run") {
        auto c = clip(a, WrapMode::Loop, 0.55f);
        horseRun(*c);
        return c;
    }
    if (a == "Gallop Jump") {
        auto c = clip(a, WrapMode::Once, 1.0f);
        horseJump(*c);
        return c;
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> makeSharkClip(const std::string& a) {
    if (a == "Swim") {
        auto c = clip(a, WrapMode::Loop, 1.4f);
        sharkSwim(*c);
        return c;
    }
    if (a == "Attack") {
        auto c = clip(a, WrapMode::Once, 1.4f);
        sharkAttack(*c);
        return c;
    }
    if (a == "Hit") {
        auto c = clip(a, WrapMode::Once, 0.7f);
        sharkHit(*c);
        return c;
    }
    if (a == "Death") {
        auto c = clip(a, WrapMode::ClampForever, 2.5f);
        sharkDeath(*c);
        return c;
    }
    return nullptr;
}

std::shared_ptr<AnimatorController> makeHumanoidController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "humanoid";
    AnimatorLayer base;
    base.name = "Base";
    // Idle has to be the first state, since the transitions below refer to it as index 0.
    base.states.push_back({"Idle", clipOf("humanoid/Idle"), 1});
    // Held actions: a bool of the action's own name switches each on and off from Idle.
    // "Select" (the character screen's pick) waves.
    const std::vector<std::pair<std::string, std::string>> held = {{"Walk", "Walk"},
                                                                   {"Run", "Run"},
                                                                   {"Sit", "Sit"},
                                                                   {"RideTube", "RideTube"},
                                                                   {"RideHorse", "RideHorse"},
                                                                   {"Swim", "Swim"},
                                                                   {"Fall", "Fall"},
                                                                   {"Work", "Work"},
                                                                   {"Water", "Water"},
                                                                   {"Squat", "Squat"},
                                                                   {"PushUp", "PushUp"},
                                                                   {"JumpingJack", "JumpingJack"},
                                                                   {"Curl", "Curl"},
                                                                   {"Lunge", "Lunge"},
                                                                   {"Climb", "Climb"},
                                                                   {"Celebrate", "Celebrate"},
                                                                   {"Select", "Wave"}};
    for (const auto& [param, state] : held) {
        c->parameters.push_back({param, ParamType::Bool, 0});
        // The size before the push is the index the new state will get: Walk becomes 1, Run 2, and
        // so on.
        const int s = static_cast<int>(base.states.size());
        base.states.push_back({state, clipOf("humanoid/" + state), 1});
        base.transitions.push_back(when(0, s, {is(param)}));
        base.transitions.push_back(when(s, 0, {isNot(param)}));
    }
    // Walking into a run and back without stopping.
    const int walk = base.findState("Walk"), run = base.findState("Run");
    // Only Run is tested, so the game may leave Walk set while running.
    base.transitions.push_back(when(walk, run, {is("Run")}));
    base.transitions.push_back(when(run, walk, {isNot("Run"), is("Walk")}));
    // One-shots, by trigger or played by name, return to Idle when done.
    for (const char* shot : {"Jump", "Fire", "TakeHit"}) {
        c->parameters.push_back({shot, ParamType::Trigger, 0});
        const int s = static_cast<int>(base.states.size());
        base.states.push_back({shot, clipOf(std::string("humanoid/") + shot), 1});
        // Starting from any state lets a one-shot interrupt whatever is playing, held actions
        // included.
        base.transitions.push_back(when(AnimatorTransition::kAnyState, s, {is(shot)}, 0.1f));
        base.transitions.push_back(when(s, 0, {}, 0.15f, 1.0f));
    }
    c->layers.push_back(std::move(base));
    // The upper body on its own layer (weight 0 until the game raises it): arms held up.
    AnimatorLayer arms;
    arms.name = "Arms";
    arms.weight = 0;
    // A single looping state with no parameters or transitions, so the layer's weight alone
    // decides whether it shows.
    arms.states.push_back({"Hold", clipOf("humanoid/Hold"), 1});
    c->layers.push_back(std::move(arms));
    return finished(c);
}

std::shared_ptr<AnimatorController> makeHorseController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "horse";
    c->parameters = {
        {"Run", ParamType::Bool, 0}, {"Walk", ParamType::Bool, 0}, {"Jump", ParamType::Trigger, 0}};
    AnimatorLayer l;
    l.name = "Base";
    // The order fixes the indices used in the transitions: Idle 0, Walk 1, Run 2, Gallop Jump 3.
    // There is no direct way from Run to Walk, so slowing down passes through Idle.
    for (const char* s : {"Idle", "Walk", "Run", "Gallop Jump"})
        l.states.push_back({s, clipOf(std::string("horse/") + s), 1});
    l.transitions = {
        when(AnimatorTransition::kAnyState, 3, {is("Jump")}, 0.1f),
        when(0, 2, {is("Run")}, 0.25f),
        when(1, 2, {is("Run")}, 0.25f),
        when(2, 0, {isNot("Run")}, 0.3f),
        when(0, 1, {is("Walk")}),
        when(1, 0, {isNot("Walk")}),
        when(3, 2, {is("Run")}, 0.15f, 1.0f),
        when(3, 0, {}, 0.2f, 1.0f),
    };
    c->layers.push_back(std::move(l));
    return finished(c);
}

std::shared_ptr<AnimatorController> makeSharkController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "shark";
    c->parameters = {{"Attack", ParamType::Bool, 0}};
    AnimatorLayer l;
    l.name = "Base";
    for (const char* s : {"Swim", "Attack", "Hit", "Death"})
        l.states.push_back({s, clipOf(std::string("shark/") + s), 1});
    // Attack lasts as long as its bool is set, not as long as its clip. No transition leads into
    // Hit or Death, so parameters alone never reach them. Hit returns to Swim at its end, while
    // Death has no way out.
    l.transitions = {when(0, 1, {is("Attack")}, 0.15f), when(1, 0, {isNot("Attack")}, 0.3f),
                     when(2, 0, {}, 0.2f, 1.0f)};
    c->layers.push_back(std::move(l));
    return finished(c);
}

}  // namespace sp::detail
