/*
 * Carries the ball in the hand, sweeps a power slider up and down, and throws when a press has
 * been noted. The slider value picks one of three aim points, solve() works out the arc to it, and
 * launch() gives the ball that velocity and sets the world's gravity to match. Gravity is shared
 * by the whole world, so the value from before the first throw is kept and restored in onDestroy.
 */
#include "sports/basketball/Player.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace sp {

namespace {
// One sweep between the two turning points takes about (0.99 - 0.01) / 0.25 = 3.9 seconds.
constexpr float kSweepPerSecond = 0.25f;
constexpr float kTop = 0.99f;
constexpr float kBottom = 0.01f;
constexpr int kPathPoints = 30;

// The gravity of the world before the first throw of the court changed it. The physics world
// outlives the scene, so it is put back when the throwers go, or every later scene would
// fall at the court's pace.
std::optional<glm::vec3> gravityBeforeThrows;
}  // namespace

void Player::describe(TypeBuilder<Player>& t) {
    t.field("ball", &Player::ball);
    t.field("sli", &Player::sli);
    t.field("slidervalue", &Player::slidervalue);
    t.field("holdingBall", &Player::holdingBall);
    t.field("IsClick", &Player::IsClick);
    t.field("SliderStatus", &Player::SliderStatus);
    t.field("ball1", &Player::ball1);
    t.field("target", &Player::target);
    t.field("target1", &Player::target1);
    t.field("target2", &Player::target2);
    t.field("debugPath", &Player::debugPath);
    t.field("h", &Player::h);
    t.field("gravity", &Player::gravity);
    t.field("ballposition", &Player::ballposition);
    t.op("isclick", &Player::isclick);
    t.op<float>("Launch", &Player::Launch);
    t.op("DrawPath", &Player::DrawPath);
}

// Each band includes its lower limit: 0.39 is Short, 0.4 is OnTarget and 0.56 is already Long.
Player::Band Player::bandOf(float sliderValue) {
    const double a = sliderValue;
    if (a < 0.4) return Band::Short;
    if (a < 0.56) return Band::OnTarget;
    return Band::Long;
}

// Finds the velocity that peaks h above `from` and comes down on `to`. With g = -10, h = 5, a rise
// of 3.2 and 8 across, the climb takes 1 second and the fall of 1.8 takes 0.6, so the flight lasts
// 1.6 seconds, with 5 across and 10 upward.
std::optional<Player::LaunchData> Player::solve(const glm::vec3& from, const glm::vec3& to, float g,
                                                float h) {
    const float rise = to.y - from.y;
    // The tests are written as negations so that NaN, which fails every comparison, is refused
    // too. They also keep the square roots below from getting a negative number.
    if (!(g < 0) || !(h > 0) || !(rise < h) || !std::isfinite(g) || !std::isfinite(h))
        return std::nullopt;
    const glm::vec3 across{to.x - from.x, 0, to.z - from.z};
    const float up = std::sqrt(-2 * h / g);
    const float down = std::sqrt(2 * (rise - h) / g);
    const float flight = up + down;
    const float vy = std::sqrt(-2 * g * h);
    const float sign = g >= 0 ? 1.0f : -1.0f;
    LaunchData d;
    // g is below 0 here, so sign is -1 and the vertical part points up.
    d.initialVelocity = across / flight + glm::vec3(0, vy, 0) * -sign;
    d.timeToTarget = flight;
    if (!std::isfinite(d.initialVelocity.x) || !std::isfinite(d.initialVelocity.z))
        return std::nullopt;
    return d;
}

// Without this the ball would gather falling speed while it is held; launch() switches gravity on
// for the thrown body.
void Player::onFirstFrame() {
    if (Ball* b = ball.get())
        if (Rigidbody* body = b->object().getComponent<Rigidbody>()) body->setUseGravity(false);
}

void Player::onDestroy() {
    // Only the thrower that stored the old gravity has this flag set, so the optional holds a
    // value when it is read below. Clearing it lets a later court store its own.
    if (!changedGravity_) return;
    if (PhysicsWorld* physics = PhysicsWorld::of(world()))
        physics->setGravity(*gravityBeforeThrows);
    gravityBeforeThrows.reset();
    changedGravity_ = false;
}

// The ball moves to the hand before the press is handled, so a throw starts from the hand's
// current position. The slider is swept first as well, and the throw uses the value it then shows.
void Player::onFrame() {
    if (holdingBall)
        if (Ball* b = ball.get())
            if (SceneObject* hand = ballposition.get())
                b->object().transform().setPosition(hand->transform().position());
    sweepSlider(time().deltaTime());
    if (IsClick) {
        const Slider* s = sli.get();
        // A throw the arc cannot make leaves the ball in the hand for the next press.
        if (s && launch(s->value())) holdingBall = false;
        // Cleared even when nothing was thrown, so one press gives one attempt.
        IsClick = false;
    }
    if (debugPath) DrawPath();
}

void Player::sweepSlider(float dt) {
    Slider* s = sli.get();
    if (!s) return;
    if (!SliderStatus) {
        slidervalue += dt * kSweepPerSecond;
        s->setValue(slidervalue);
        if (s->value() >= kTop) SliderStatus = true;
    }
    // Not an else: on the frame that reaches the top, the step just added is taken off again. From
    // 0.985 a step of 0.01 gives 0.995, which turns the sweep and returns it to 0.985.
    if (SliderStatus) {
        slidervalue -= dt * kSweepPerSecond;
        s->setValue(slidervalue);
        if (s->value() <= kBottom) SliderStatus = false;
    }
}

// Only notes the press; the throw happens in onFrame.
void Player::isclick() {
    logInfo("IsClick");
    IsClick = true;
}

void Player::Launch(float a) { launch(a); }

// The body, the aim point and the arc are all checked before gravity or the ball is touched, so a
// refused throw leaves both as they were.
bool Player::launch(float a) {
    Rigidbody* body = ball1.get();
    if (!body) return false;
    const Band band = bandOf(a);
    const Ref<SceneObject>& aim = band == Band::OnTarget ? target
                                  : band == Band::Short  ? target1
                                                         : target2;
    SceneObject* aimObject = aim.get();
    if (!aimObject) return false;
    const std::optional<LaunchData> arc =
        solve(ballPosition(), aimObject->transform().position(), gravity, h);
    if (!arc) {
        std::ostringstream why;
        why << body->object().path() << ": throw toward " << aimObject->path()
            << " refused: the arc needs gravity below 0 (it is " << gravity
            << ") and its top, h = " << h << " above the ball, above the aim point ("
            << aimObject->transform().position().y - ballPosition().y << " above the ball)";
        logError(why.str());
        IsClick = false;
        return false;
    }
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
        // Stored on the first throw only; a later one would read back the gravity set by an
        // earlier throw and take it for the original.
        if (!gravityBeforeThrows) {
            gravityBeforeThrows = physics->gravity();
            changedGravity_ = true;
        }
        // The arc was solved for this gravity, so the world must use the same value or the ball
        // would miss the aim point.
        physics->setGravity({0, gravity, 0});
    }
    body->setUseGravity(true);
    body->setVelocity(arc->initialVelocity);
    IsClick = false;
    return true;
}

glm::vec3 Player::ballPosition() const {
    const Rigidbody* body = ball1.get();
    return body ? body->object().transform().position() : glm::vec3(0);
}

Player::LaunchData Player::launchDataTo(const Ref<SceneObject>& aim) const {
    const SceneObject* a = aim.get();
    if (!a) return {};
    if (auto d = solve(ballPosition(), a->transform().position(), gravity, h)) return *d;
    // An arc that cannot be made comes back as NaN, which tells it apart from the default result
    // for an unset aim.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    return {{nan, nan, nan}, nan};
}

Player::LaunchData Player::CalculateLaunchData() const { return launchDataTo(target); }
Player::LaunchData Player::CalculateLaunchData1() const { return launchDataTo(target1); }
Player::LaunchData Player::CalculateLaunchData2() const { return launchDataTo(target2); }

// Samples the arc to `target`, whatever the slider shows, as the start plus 30 equal time steps.
// Point 15 is half the flight time, and point 30 falls on the aim point.
void Player::DrawPath() {
    path_.clear();
    const LaunchData d = CalculateLaunchData();
    const glm::vec3 from = ballPosition();
    path_.push_back(from);
    for (int i = 1; i <= kPathPoints; ++i) {
        const float t = d.timeToTarget * float(i) / kPathPoints;
        path_.push_back(from + d.initialVelocity * t + glm::vec3(0, gravity, 0) * (t * t / 2));
    }
}

}  // namespace sp
