/*
 * Runs the dart round as a small state machine driven by one button. A press only sets a flag;
 * each frame writes the score labels, advances the camera glide, poses the rig and then acts on
 * the flag. `mode` is the state asked for, while `last` and `current` are the two ends of the
 * glide, which catches up with `mode` once it is at rest. A throw casts a ray from the camera
 * through the crosshair, turns the hit into the rig's parent's space, and there both places the
 * dart and scores it.
 */
#include "sports/darts/DartgameController.h"

#include <cmath>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ValueLimits.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace sp {

namespace {
using D = DartgameController;

// Where a widget sits on the screen, in pixels from the bottom-left: the middle of its rect,
// or for an object outside the user interface its own x and y.
glm::vec3 screenPointOf(const SceneObject& o, const World& world) {
    if (!o.getComponent<RectTransform>()) return o.transform().position();
    const Layout l = layoutOf(o, screenSize(world));
    // Layout units times the scale factor give pixels: a rect from (100, 200) to (300, 400) at
    // scale 2 has its middle at (400, 600).
    const glm::vec2 mid = (l.rect.min + l.rect.max) * 0.5f * l.scaleFactor;
    return {mid.x, mid.y, 0};
}

// Each row holds the clockwise end of a sector, and the first bound above the angle wins, so the
// rows must ascend. With the default angles, 60 passes 18, 36 and 54 and stops at 72, giving 4;
// exactly 18 already counts as 1.
int sectorNumber(const D::ScoringAngles& s, float a) {
    const std::pair<float, int> rows[] = {
        {s.angle20_1, 20}, {s.angle1_18, 1},  {s.angle18_4, 18},  {s.angle4_13, 4},
        {s.angle13_6, 13}, {s.angle6_10, 6},  {s.angle10_15, 10}, {s.angle15_2, 15},
        {s.angle2_17, 2},  {s.angle17_3, 17}, {s.angle3_19, 3},   {s.angle19_7, 19},
        {s.angle7_16, 7},  {s.angle16_8, 16}, {s.angle8_11, 8},   {s.angle11_14, 11},
        {s.angle14_9, 14}, {s.angle9_12, 9},  {s.angle12_5, 12},
    };
    for (const auto& [bound, number] : rows)
        if (a < bound) return number;
    return 5;
}
}  // namespace

void DartgameController::describe(TypeBuilder<DartgameController>& t) {
    t.field("MainMotionSpeed", &D::MainMotionSpeed).within(-kMaxWorldSpeed, kMaxWorldSpeed);
    t.field("MainMotionDistance", &D::MainMotionDistance).within(-1000, 1000);
    t.field("crosshair", &D::crosshair);
    t.field("P1ScoreTxt", &D::P1ScoreTxt);
    t.field("P2ScoreTxt", &D::P2ScoreTxt);
    t.field("P1Score", &D::P1Score);
    t.field("P2Score", &D::P2Score);
    t.field("P1Turn", &D::P1Turn);
    t.field("throwNumber", &D::throwNumber);
    t.field("dartOffset", &D::dartOffset);
    t.field("dartAngle", &D::dartAngle);
    t.field("dartPre", &D::dartPre);
    t.field("currentDart", &D::currentDart);
    t.field("darts", &D::darts);
    t.fieldAt<glm::vec3>("scoringValue.center",
                         [](D& d) -> glm::vec3& { return d.scoringValue.center; });
    auto radius = [&t](const char* name, float ScoringValue::*m) {
        t.fieldAt<float>(std::string("scoringValue.") + name, [m](D& d) -> float& {
             return d.scoringValue.*m;
         }).within(0, 1000);
    };
    radius("BE1xRadius", &ScoringValue::BE1xRadius);
    radius("BE2xRadius", &ScoringValue::BE2xRadius);
    radius("min3X", &ScoringValue::min3X);
    radius("max3X", &ScoringValue::max3X);
    radius("min2X", &ScoringValue::min2X);
    radius("max2X", &ScoringValue::max2X);
    auto angle = [&t](const char* name, float ScoringAngles::*m) {
        t.fieldAt<float>(std::string("scoringValue.scoringAngles.") + name, [m](D& d) -> float& {
             return d.scoringValue.scoringAngles.*m;
         }).within(-360, 720);
    };
    angle("angle5_20", &ScoringAngles::angle5_20);
    angle("angle20_1", &ScoringAngles::angle20_1);
    angle("angle1_18", &ScoringAngles::angle1_18);
    angle("angle18_4", &ScoringAngles::angle18_4);
    angle("angle4_13", &ScoringAngles::angle4_13);
    angle("angle13_6", &ScoringAngles::angle13_6);
    angle("angle6_10", &ScoringAngles::angle6_10);
    angle("angle10_15", &ScoringAngles::angle10_15);
    angle("angle15_2", &ScoringAngles::angle15_2);
    angle("angle2_17", &ScoringAngles::angle2_17);
    angle("angle17_3", &ScoringAngles::angle17_3);
    angle("angle3_19", &ScoringAngles::angle3_19);
    angle("angle19_7", &ScoringAngles::angle19_7);
    angle("angle7_16", &ScoringAngles::angle7_16);
    angle("angle16_8", &ScoringAngles::angle16_8);
    angle("angle8_11", &ScoringAngles::angle8_11);
    angle("angle11_14", &ScoringAngles::angle11_14);
    angle("angle14_9", &ScoringAngles::angle14_9);
    angle("angle9_12", &ScoringAngles::angle9_12);
    angle("angle12_5", &ScoringAngles::angle12_5);
    t.field("transitionTime", &D::transitionTime).within(0, kMaxSeconds);
    t.field("mode", &D::mode);
    t.field("current", &D::current);
    t.field("last", &D::last);
    t.field("progressUnsmoothed", &D::progressUnsmoothed);
    t.field("progress", &D::progress);
    t.field("ThrowButton", &D::ThrowButton);
    t.field("ButtonPosh", &D::ButtonPosh);
    t.field("win", &D::win);
    t.field("lose", &D::lose);
    t.op("buttonPress", &D::buttonPress);
    t.op("updatePos", &D::updatePos);
}

// Eases in and out with no slope at either end, for t from 0 to 1: 0.25 gives 0.15625.
float DartgameController::smooth(float t) { return t * t * (3 - 2 * t); }

// The arc cosine covers just 0 to 180 degrees, so points left of centre are mirrored: (-1, 0)
// gives 90, then 270. The centre itself has no direction and returns 0, which also avoids a
// division by zero.
float DartgameController::sectorAngle(float dx, float dy) {
    const double len = std::sqrt(double(dx) * dx + double(dy) * dy);
    if (len == 0) return 0;
    const double cosine = std::clamp(double(dy) / len, -1.0, 1.0);
    double a = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    if (dx < 0) a = std::fmod(360.0 - a, 360.0);
    return static_cast<float>(a);
}

// The inner bull is tested first because its disc lies inside the outer one; it pays 2 x 25 = 50.
// The ring limits are strict, so a point exactly on the edge of the treble or double ring scores
// as a single, and one beyond max2X scores 0.
DartgameController::Score DartgameController::decodeScore(const glm::vec3& pos) const {
    const ScoringValue& s = scoringValue;
    const float dx = pos.x - s.center.x, dy = pos.y - s.center.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    using M = Score::ScoreMultiplier;
    Score score;
    auto sector = [&] { return sectorNumber(s.scoringAngles, sectorAngle(dx, dy)); };
    if (d < s.BE2xRadius) {
        score = {M::x2, 25};
    } else if (d < s.BE1xRadius) {
        score = {M::x1, 25};
    } else if (s.min3X < d && d < s.max3X) {
        score = {M::x3, sector()};
    } else if (s.min2X < d && d < s.max2X) {
        score = {M::x2, sector()};
    } else if (d > s.max2X) {
        score = {M::x1, 0};
    } else {
        score = {M::x1, sector()};
    }
    return score;
}

void DartgameController::onFirstFrame() {
    progress = 0;
    current = last = mode;
}

// The glide advances before the pose is set, so the rig uses this frame's progress. The press
// comes last, so its points reach the label on the next frame.
void DartgameController::onFrame() {
    if (TextLabel* label = P1ScoreTxt.get()) label->text = std::to_string(P1Score);
    if (TextLabel* label = P2ScoreTxt.get()) label->text = std::to_string(P2Score);
    glide();
    updatePos();
    if (ButtonPosh) handlePress();
}

void DartgameController::buttonPress() { ButtonPosh = true; }

// At rest, `last` equals `current` and a changed `mode` starts a new glide; a change during a
// glide waits until it ends. Arrival sets `last` to `current` and progress back to 0, so both ends
// are one pose and nothing jumps. With transitionTime 2 and frames of 0.5 seconds,
// progressUnsmoothed runs 0.25, 0.5, 0.75 and arrives on the fourth.
void DartgameController::glide() {
    if (current == last) {
        if (current != mode) current = mode;
        return;
    }
    // A glide of no length ends at once, paused or not.
    progressUnsmoothed += transitionTime > 0 ? time().deltaTime() / transitionTime : 1.0f;
    if (progressUnsmoothed >= 1) {
        progressUnsmoothed = 0;
        last = current;
    }
    progress = smooth(progressUnsmoothed);
}

// Worked out afresh for both ends on each update, so a glide toward the aiming pose follows it as
// it circles.
DartgameController::posRot DartgameController::poseOf(Mode m) const {
    switch (m) {
        case Mode::Main: return {{0, 0, -20}, glm::quat(1, 0, 0, 0)};
        case Mode::MainMotion: {
            const float c = static_cast<float>(time().time()) * MainMotionSpeed;
            return {{std::sin(c) * MainMotionDistance, std::cos(c) * MainMotionDistance, -20},
                    glm::quat(1, 0, 0, 0)};
        }
        case Mode::Dart:
            if (const SceneObject* dart = currentDart.get())
                return {toBoard(dart->transform().position()) + dartOffset,
                        quatFromEuler(dartAngle)};
            return {{0, 0, 0}, glm::quat(1, 0, 0, 0)};
    }
    return {};
}

void DartgameController::updatePos() {
    const posRot from = poseOf(last), to = poseOf(current);
    Transform& rig = transform();
    rig.setLocalPosition(from.pos + (to.pos - from.pos) * progress);
    rig.setLocalRotation(glm::slerp(from.rot, to.rot, progress));
}

void DartgameController::handlePress() {
    switch (mode) {
        case Mode::Main: mode = Mode::MainMotion; break;
        case Mode::MainMotion:
            // Progress above 0 means the rig is still gliding, so the press is dropped.
            if (progress == 0) throwDart();
            break;
        case Mode::Dart:
            if (progress == 0) {
                mode = Mode::Main;
                // throwDart has already moved the count on, so t1 here means the sixth dart was
                // just thrown and the board is emptied.
                if (throwNumber == ThrowNumber::t1) dropDarts();
            }
            break;
    }
    // Cleared even when the press was ignored, so it cannot take effect later.
    ButtonPosh = false;
}

// The checks come before any state changes: without a camera, crosshair or physics world, or when
// the ray hits nothing, the rig keeps aiming and no throw is used up.
void DartgameController::throwDart() {
    const Camera* cam = Camera::main(world());
    const SceneObject* aim = crosshair.get();
    PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!cam || !aim || !physics) return;
    const Ray ray = cam->screenPointToRay(screenPointOf(*aim, world()));
    RaycastHit hit;
    if (!physics->raycast(ray.origin, ray.direction, hit)) return;

    mode = Mode::Dart;
    const glm::vec3 onBoard = toBoard(hit.point);
    if (const SceneObject* original = dartPre.get()) {
        // The stand-off is added in board space, before the change to world space, so it stays
        // square to a turned board.
        SceneObject* dart =
            world().instantiate(*original, toWorld(onBoard + glm::vec3(0, 0, -kDartStandOff)),
                                boardRotation(), object().parent());
        // The template waits hidden in the scene; its copies are the darts the player sees.
        dart->setActive(true);
        if (Animation* clip = dart->getComponentInChildren<Animation>()) clip->play("Throw");
        currentDart = dart;
        darts.push_back(dart);
    }
    const Score score = decodeScore(onBoard);
    if (P1Turn) P1Score += score.Points();
    // The score is added before this test, so the sixth dart counts toward the total, and exactly
    // 60 wins.
    if (throwNumber == ThrowNumber::t6) {
        P1Turn = true;
        throwNumber = ThrowNumber::t1;
        if (P1Score >= kWinningTotal) {
            logInfo("You win");
            win.fire();
        } else {
            lose.fire();
        }
    } else {
        throwNumber = static_cast<ThrowNumber>(static_cast<int>(throwNumber) + 1);
    }
}

// The list is emptied at once, while the darts stay for kDropSeconds so the clip can be seen.
// currentDart is left set because the glide back to Main still starts from its pose.
void DartgameController::dropDarts() {
    for (const Ref<SceneObject>& d : darts) {
        SceneObject* dart = d.get();
        if (!dart) continue;
        if (Animation* clip = dart->getComponentInChildren<Animation>()) clip->play("Drop");
        world().destroy(*dart, kDropSeconds);
    }
    darts.clear();
}

// Without a parent, board space is world space and points pass unchanged.
glm::vec3 DartgameController::toBoard(const glm::vec3& world) const {
    const SceneObject* frame = object().parent();
    return frame ? frame->transform().inverseTransformPoint(world) : world;
}

glm::vec3 DartgameController::toWorld(const glm::vec3& board) const {
    const SceneObject* frame = object().parent();
    return frame ? frame->transform().transformPoint(board) : board;
}

glm::quat DartgameController::boardRotation() const {
    const SceneObject* frame = object().parent();
    return frame ? frame->transform().rotation() : glm::quat(1, 0, 0, 0);
}

}  // namespace sp
