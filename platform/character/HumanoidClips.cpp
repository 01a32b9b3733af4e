// The humanoid template's actions, posed by hand. Conventions of the joints: a positive X
// turn swings a hanging limb backwards and tips the torso or head forwards; a knee bends
// with a positive X turn of the shin, an elbow with a negative X turn of the forearm; a
// negative Z turn raises the left arm out sideways, a positive one the right arm.
#include "platform/character/CharacterBuilder.h"
#include "platform/character/ClipAuthoring.h"

namespace sp::detail {

namespace {
using namespace authoring;

const std::string H = "Hips", T = "Hips/Torso", HD = "Hips/Torso/Head";
const std::string AL = "Hips/Torso/ArmL", FL = "Hips/Torso/ArmL/ForearmL";
const std::string AR = "Hips/Torso/ArmR", FR = "Hips/Torso/ArmR/ForearmR";
const std::string LL = "Hips/LegL", SL = "Hips/LegL/ShinL";
const std::string LR = "Hips/LegR", SR = "Hips/LegR/ShinR";
constexpr float kStand = 0.9f;

void idle(AnimationClip& c) {
    const float p = 3;
    wave(c, H, Pos, Y, p, kStand, 0.008f, 0, 2);
    wave(c, T, Rot, X, p, 1, 1.5f);
    wave(c, HD, Rot, Y, p, 0, 6, 0.1f);
    wave(c, AL, Rot, Z, p, 4, 2);
    wave(c, AR, Rot, Z, p, -4, 2);
    hold(c, FL, Rot, X, -8);
    hold(c, FR, Rot, X, -8);
    for (const auto* leg : {&LL, &LR, &SL, &SR}) hold(c, *leg, Rot, X, 0);
}

// A walk or a run: legs in opposite phase, arms against the legs, the body bobbing twice a
// stride.
void gait(AnimationClip& c, float period, float legSwing, float knee, float armSwing, float elbow,
          float lean, float bob) {
    wave(c, LL, Rot, X, period, 0, legSwing);
    wave(c, LR, Rot, X, period, 0, legSwing, 0.5f);
    // The knee bends most as the leg swings through, a quarter cycle after the thigh.
    wave(c, SL, Rot, X, period, knee, knee, 0.25f);
    wave(c, SR, Rot, X, period, knee, knee, 0.75f);
    wave(c, AL, Rot, X, period, 0, armSwing, 0.5f);
    wave(c, AR, Rot, X, period, 0, armSwing);
    hold(c, AL, Rot, Z, 6);
    hold(c, AR, Rot, Z, -6);
    hold(c, FL, Rot, X, -elbow);
    hold(c, FR, Rot, X, -elbow);
    hold(c, T, Rot, X, lean);
    wave(c, T, Rot, Y, period, 0, armSwing * 0.2f);
    wave(c, H, Pos, Y, period, kStand - bob, bob, 0.25f, 2);
}

void jump(AnimationClip& c) {
    poses(c, H, Pos, Y,
          {{0, kStand}, {0.18f, 0.72f}, {0.42f, 1.35f}, {0.7f, 0.78f}, {0.9f, kStand}});
    for (const auto& [leg, shin] : {std::pair{LL, SL}, std::pair{LR, SR}}) {
        poses(c, leg, Rot, X, {{0, 0}, {0.18f, -50}, {0.42f, -25}, {0.7f, -45}, {0.9f, 0}});
        poses(c, shin, Rot, X, {{0, 0}, {0.18f, 90}, {0.42f, 60}, {0.7f, 80}, {0.9f, 0}});
    }
    poses(c, AL, Rot, X, {{0, 0}, {0.18f, 40}, {0.42f, -165}, {0.7f, -40}, {0.9f, 0}});
    poses(c, AR, Rot, X, {{0, 0}, {0.18f, 40}, {0.42f, -165}, {0.7f, -40}, {0.9f, 0}});
    poses(c, T, Rot, X, {{0, 0}, {0.18f, 25}, {0.42f, -5}, {0.7f, 20}, {0.9f, 0}});
}

// Seated with thighs forward; `legForward` and `knee` shape how the legs rest.
void seated(AnimationClip& c, float hipsY, float legForward, float knee, float spread) {
    wave(c, H, Pos, Y, 2.5f, hipsY, 0.005f);
    hold(c, LL, Rot, X, -legForward);
    hold(c, LR, Rot, X, -legForward);
    hold(c, LL, Rot, Z, spread);
    hold(c, LR, Rot, Z, -spread);
    hold(c, SL, Rot, X, knee);
    hold(c, SR, Rot, X, knee);
    wave(c, T, Rot, X, 2.5f, -4, 1.5f);
}

void sit(AnimationClip& c) {
    seated(c, 0.5f, 88, 88, 0);
    hold(c, AL, Rot, X, -35);
    hold(c, AR, Rot, X, -35);
    hold(c, FL, Rot, X, -25);
    hold(c, FR, Rot, X, -25);
    wave(c, HD, Rot, Y, 5, 0, 10);
}

void rideTube(AnimationClip& c) {
    seated(c, 0.45f, 70, 35, -8);
    // Arms out to the ring's handles, swaying with the water.
    wave(c, AL, Rot, Z, 1.6f, -55, 6);
    wave(c, AR, Rot, Z, 1.6f, 55, 6, 0.5f);
    hold(c, FL, Rot, X, -30);
    hold(c, FR, Rot, X, -30);
    wave(c, T, Rot, Z, 1.6f, 0, 5);
}

void rideHorse(AnimationClip& c) {
    // Straddling the saddle, reins in both hands, the body rising with the gait.
    wave(c, H, Pos, Y, 0.5f, 0.6f, 0.04f);
    hold(c, LL, Rot, X, -45);
    hold(c, LR, Rot, X, -45);
    hold(c, LL, Rot, Z, -30);
    hold(c, LR, Rot, Z, 30);
    hold(c, SL, Rot, X, 70);
    hold(c, SR, Rot, X, 70);
    hold(c, AL, Rot, X, -40);
    hold(c, AR, Rot, X, -40);
    hold(c, FL, Rot, X, -45);
    hold(c, FR, Rot, X, -45);
    wave(c, T, Rot, X, 0.5f, 8, 4, 0.25f);
}

void swim(AnimationClip& c) {
    const float p = 1.4f;
    hold(c, H, Pos, Y, 0.3f);
    hold(c, H, Rot, X, 80);  // lying on the water, face forward
    // A crawl: each arm turns full circles, half a cycle apart.
    keys(c, AL, Rot, X, {{0, 0}, {p * 0.5f, -180}, {p, -360}});
    keys(c, AR, Rot, X, {{0, -180}, {p * 0.5f, -360}, {p, -540}});
    wave(c, LL, Rot, X, p / 3, 0, 14);
    wave(c, LR, Rot, X, p / 3, 0, 14, 0.5f);
    hold(c, SL, Rot, X, 10);
    hold(c, SR, Rot, X, 10);
    wave(c, T, Rot, Y, p, 0, 10);
    wave(c, HD, Rot, Y, p, 0, 25);
    hold(c, HD, Rot, X, -50);
}

void fall(AnimationClip& c) {
    const float p = 0.5f;
    wave(c, AL, Rot, Z, p, -140, 20);
    wave(c, AR, Rot, Z, p, 140, 20, 0.5f);
    wave(c, LL, Rot, X, p, -20, 25);
    wave(c, LR, Rot, X, p, -20, 25, 0.5f);
    wave(c, SL, Rot, X, p, 40, 20);
    wave(c, SR, Rot, X, p, 40, 20, 0.5f);
    hold(c, T, Rot, X, -15);
    hold(c, HD, Rot, X, -20);
    hold(c, H, Pos, Y, kStand);
}

void work(AnimationClip& c) {
    // Standing at a desk, typing: forearms forward, hands tapping, head down to the screen.
    hold(c, AL, Rot, X, -25);
    hold(c, AR, Rot, X, -25);
    hold(c, AL, Rot, Z, 12);
    hold(c, AR, Rot, Z, -12);
    wave(c, FL, Rot, X, 0.3f, -75, 6);
    wave(c, FR, Rot, X, 0.3f, -75, 6, 0.5f);
    wave(c, HD, Rot, X, 2, 15, 3);
    hold(c, T, Rot, X, 8);
    wave(c, H, Pos, Y, 2, kStand, 0.005f);
}

void water(AnimationClip& c) {
    // A can held out in the right hand, tipping to pour and back.
    hold(c, AR, Rot, X, -88);
    wave(c, FR, Rot, X, 2, -25, 12);
    wave(c, FR, Rot, Z, 2, 20, 15);
    hold(c, AL, Rot, Z, 8);
    hold(c, FL, Rot, X, -10);
    hold(c, T, Rot, X, 12);
    hold(c, HD, Rot, X, 20);
    wave(c, H, Pos, Y, 2, kStand, 0.005f);
}

void squat(AnimationClip& c) {
    const float p = 2;
    poses(c, H, Pos, Y, {{0, kStand}, {p / 2, 0.55f}, {p, kStand}});
    for (const auto& [leg, shin] : {std::pair{LL, SL}, std::pair{LR, SR}}) {
        poses(c, leg, Rot, X, {{0, 0}, {p / 2, -85}, {p, 0}});
        poses(c, shin, Rot, X, {{0, 0}, {p / 2, 105}, {p, 0}});
    }
    hold(c, AL, Rot, X, -90);
    hold(c, AR, Rot, X, -90);
    poses(c, T, Rot, X, {{0, 0}, {p / 2, 25}, {p, 0}});
}

void pushUp(AnimationClip& c) {
    const float p = 1.6f;
    hold(c, H, Rot, X, 75);  // prone, on hands and toes
    poses(c, H, Pos, Y, {{0, 0.42f}, {p / 2, 0.25f}, {p, 0.42f}});
    poses(c, AL, Rot, X, {{0, -75}, {p / 2, -30}, {p, -75}});
    poses(c, AR, Rot, X, {{0, -75}, {p / 2, -30}, {p, -75}});
    poses(c, FL, Rot, X, {{0, 0}, {p / 2, -80}, {p, 0}});
    poses(c, FR, Rot, X, {{0, 0}, {p / 2, -80}, {p, 0}});
    hold(c, LL, Rot, X, 10);
    hold(c, LR, Rot, X, 10);
    hold(c, HD, Rot, X, -45);
}

void jumpingJack(AnimationClip& c) {
    const float p = 0.8f;
    poses(c, AL, Rot, Z, {{0, -8}, {p / 2, -170}, {p, -8}});
    poses(c, AR, Rot, Z, {{0, 8}, {p / 2, 170}, {p, 8}});
    poses(c, LL, Rot, Z, {{0, 0}, {p / 2, -22}, {p, 0}});
    poses(c, LR, Rot, Z, {{0, 0}, {p / 2, 22}, {p, 0}});
    poses(c, H, Pos, Y,
          {{0, kStand},
           {p / 4, kStand + 0.12f},
           {p / 2, kStand},
           {3 * p / 4, kStand + 0.12f},
           {p, kStand}});
}

void curl(AnimationClip& c) {
    const float p = 1.6f;
    hold(c, AL, Rot, X, -5);
    hold(c, AR, Rot, X, -5);
    poses(c, FL, Rot, X, {{0, -5}, {p / 2, -135}, {p, -5}});
    poses(c, FR, Rot, X, {{0, -135}, {p / 2, -5}, {p, -135}});
    wave(c, T, Rot, X, p, 0, 2);
    hold(c, H, Pos, Y, kStand);
}

void lunge(AnimationClip& c) {
    const float p = 2.4f;
    poses(c, H, Pos, Y,
          {{0, kStand}, {p / 4, 0.6f}, {p / 2, kStand}, {3 * p / 4, 0.6f}, {p, kStand}});
    // Left leg forward, then right.
    poses(c, LL, Rot, X, {{0, 0}, {p / 4, -80}, {p / 2, 0}, {3 * p / 4, 30}, {p, 0}});
    poses(c, SL, Rot, X, {{0, 0}, {p / 4, 80}, {p / 2, 0}, {3 * p / 4, 90}, {p, 0}});
    poses(c, LR, Rot, X, {{0, 0}, {p / 4, 30}, {p / 2, 0}, {3 * p / 4, -80}, {p, 0}});
    poses(c, SR, Rot, X, {{0, 0}, {p / 4, 90}, {p / 2, 0}, {3 * p / 4, 80}, {p, 0}});
    hold(c, AL, Rot, Z, 10);
    hold(c, AR, Rot, Z, -10);
    hold(c, FL, Rot, X, -90);
    hold(c, FR, Rot, X, -90);
}

void climb(AnimationClip& c) {
    const float p = 1.2f;
    // Hand over hand above the head, knees drawn up in turn.
    wave(c, AL, Rot, X, p, -150, 25);
    wave(c, AR, Rot, X, p, -150, 25, 0.5f);
    wave(c, FL, Rot, X, p, -35, 30, 0.25f);
    wave(c, FR, Rot, X, p, -35, 30, 0.75f);
    wave(c, LL, Rot, X, p, -40, 30, 0.5f);
    wave(c, LR, Rot, X, p, -40, 30);
    wave(c, SL, Rot, X, p, 70, 20, 0.5f);
    wave(c, SR, Rot, X, p, 70, 20);
    hold(c, HD, Rot, X, -25);
    wave(c, H, Pos, Y, p, kStand, 0.03f, 0, 2);
}

void fire(AnimationClip& c) {
    // Aim along the bow with both arms, the shot's kick, back on aim.
    poses(c, AR, Rot, X, {{0, -90}, {0.25f, -90}, {0.35f, -110}, {0.8f, -90}});
    poses(c, AL, Rot, X, {{0, -90}, {0.25f, -90}, {0.35f, -105}, {0.8f, -90}});
    poses(c, FL, Rot, X, {{0, -20}, {0.8f, -20}});
    poses(c, FR, Rot, X, {{0, -40}, {0.8f, -40}});
    poses(c, AR, Rot, Z, {{0, -15}, {0.8f, -15}});
    poses(c, AL, Rot, Z, {{0, 15}, {0.8f, 15}});
    poses(c, T, Rot, X, {{0, 0}, {0.25f, 0}, {0.35f, -8}, {0.8f, 0}});
    hold(c, H, Pos, Y, kStand);
}

void takeHit(AnimationClip& c) {
    poses(c, T, Rot, X, {{0, 0}, {0.12f, -28}, {0.6f, 0}});
    poses(c, HD, Rot, X, {{0, 0}, {0.1f, -25}, {0.6f, 0}});
    poses(c, AL, Rot, Z, {{0, 0}, {0.12f, -35}, {0.6f, 0}});
    poses(c, AR, Rot, Z, {{0, 0}, {0.12f, 35}, {0.6f, 0}});
    poses(c, LL, Rot, X, {{0, 0}, {0.15f, -15}, {0.6f, 0}});
    poses(c, SL, Rot, X, {{0, 0}, {0.15f, 25}, {0.6f, 0}});
    poses(c, H, Pos, Y, {{0, kStand}, {0.15f, kStand - 0.06f}, {0.6f, kStand}});
}

void celebrate(AnimationClip& c) {
    const float p = 0.8f;
    wave(c, AL, Rot, Z, p, -155, 15);
    wave(c, AR, Rot, Z, p, 155, 15, 0.5f);
    wave(c, FL, Rot, Z, p, -10, 15);
    wave(c, FR, Rot, Z, p, 10, 15, 0.5f);
    poses(c, H, Pos, Y,
          {{0, kStand},
           {p / 4, kStand + 0.15f},
           {p / 2, kStand},
           {3 * p / 4, kStand + 0.15f},
           {p, kStand}});
    wave(c, HD, Rot, Z, p, 0, 8);
    poses(c, SL, Rot, X, {{0, 15}, {p / 4, 0}, {p / 2, 15}, {3 * p / 4, 0}, {p, 15}});
    poses(c, SR, Rot, X, {{0, 15}, {p / 4, 0}, {p / 2, 15}, {3 * p / 4, 0}, {p, 15}});
}

void wave_(AnimationClip& c) {
    hold(c, AR, Rot, Z, 150);
    wave(c, FR, Rot, Z, 0.8f, 0, 25);
    wave(c, HD, Rot, Z, 1.6f, 0, 6);
    wave(c, H, Pos, Y, 1.6f, kStand, 0.008f);
}

// Both arms up in front, for carrying or holding on (the upper-body layer).
void holdArms(AnimationClip& c) {
    wave(c, AL, Rot, X, 2, -80, 3);
    wave(c, AR, Rot, X, 2, -80, 3);
    hold(c, FL, Rot, X, -30);
    hold(c, FR, Rot, X, -30);
    hold(c, AL, Rot, Z, 10);
    hold(c, AR, Rot, Z, -10);
}
}  // namespace

std::shared_ptr<AnimationClip> makeHumanoidClip(const std::string& a) {
    struct Entry {
        const char* name;
        WrapMode wrap;
        float length;
        void (*make)(AnimationClip&);
    };
    static const Entry entries[] = {
        {"Idle", WrapMode::Loop, 3, idle},
        {"Walk", WrapMode::Loop, 1.0f,
         [](AnimationClip& c) { gait(c, 1.0f, 28, 18, 22, 12, 3, 0.025f); }},
        {"Run", WrapMode::Loop, 0.6f,
         [](AnimationClip& c) { gait(c, 0.6f, 45, 45, 45, 80, 12, 0.05f); }},
        {"Jump", WrapMode::Once, 0.9f, jump},
        {"Sit", WrapMode::Loop, 5, sit},
        {"RideTube", WrapMode::Loop, 1.6f, rideTube},
        {"RideHorse", WrapMode::Loop, 0.5f, rideHorse},
        {"Swim", WrapMode::Loop, 1.4f, swim},
        {"Fall", WrapMode::Loop, 0.5f, fall},
        {"Work", WrapMode::Loop, 6, work},
        {"Water", WrapMode::Loop, 2, water},
        {"Squat", WrapMode::Loop, 2, squat},
        {"PushUp", WrapMode::Loop, 1.6f, pushUp},
        {"JumpingJack", WrapMode::Loop, 0.8f, jumpingJack},
        {"Curl", WrapMode::Loop, 1.6f, curl},
        {"Lunge", WrapMode::Loop, 2.4f, lunge},
        {"Climb", WrapMode::Loop, 1.2f, climb},
        {"Fire", WrapMode::Once, 0.8f, fire},
        {"TakeHit", WrapMode::Once, 0.6f, takeHit},
        {"Celebrate", WrapMode::Loop, 0.8f, celebrate},
        {"Wave", WrapMode::Loop, 1.6f, wave_},
        {"Hold", WrapMode::Loop, 2, holdArms},
    };
    for (const Entry& e : entries)
        if (a == e.name) {
            auto c = clip(e.name, e.wrap, e.length);
            e.make(*c);
            return c;
        }
    return nullptr;
}

}  // namespace sp::detail
