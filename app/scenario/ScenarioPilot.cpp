/*
 * Flies a vehicle to a target by holding and releasing keys, as a player would. Reading the step
 * checks its values and key names; the returned function then loops once a frame, measuring
 * distance and bearing on the ground plane, choosing which keys are down and stepping the world.
 * Steering is judged from where the nose will soon point, pushing ahead from where it points now.
 * The loop ends on arrival, at the deadline or when the vehicle is gone, and each of these exits
 * releases the keys first.
 */
#include "app/scenario/ScenarioPilot.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/scenario/ScenarioTargets.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace sp {

namespace {

// Degrees off the target's bearing within which the nose counts as on it, and beyond which
// the pilot stops pushing ahead to turn first.
constexpr float kOnBearing = 6;
constexpr float kTurnFirst = 20;
// Seconds ahead the pilot judges the bearing, from how fast the nose is swinging: it lets the
// turn keys go before the nose reaches the target, as a player learns to, rather than
// swinging past it one way and the other.
constexpr float kLead = 0.8f;

// A key, or a list of keys held together.
std::vector<std::string> keysOf(const YAML::Node& b, const char* name,
                                std::vector<std::string> fallback) {
    if (!b[name]) return fallback;
    std::vector<std::string> keys;
    const YAML::Node n = b[name];
    if (n.IsSequence()) {
        for (const auto& k : n) keys.push_back(text(k, name));
    } else {
        keys.push_back(text(n, name));
    }
    if (keys.empty()) refuse(n, std::string(name) + " wants a key or a list of keys");
    // Names are checked while the script is read, so a misspelt key is refused before play starts.
    for (const auto& key : keys)
        if (keyFromName(key) == kNoKey) refuse(n, "no key named '" + key + "'");
    return keys;
}

}  // namespace

StepRun readPilot(const YAML::Node& b, StepCheck& check) {
    onlyKeys(b, {"who", "to", "within", "near", "left", "right", "ahead"}, "pilot");
    if (!b["who"]) refuse(b, "pilot needs `who:`, the vehicle to fly");
    if (!b["to"]) refuse(b, "pilot needs `to:`, the target to fly to");
    const TargetSpec who = TargetSpec::read(b["who"]);
    const TargetSpec to = TargetSpec::read(b["to"]);
    const float within = b["within"] ? amount(b["within"], "within") : 60.0f;
    if (std::ceil(within * check.fps) > kMaxStepFrames)
        refuse(b["within"],
               "pilot within " + showNumber(within) + " s is more frames than one step may run");
    const float near = b["near"] ? amount(b["near"], "near") : 2.0f;
    // Above 0 also keeps the steering sound: it divides by the distance, which is greater than
    // near whenever that code is reached. Written as a negation, the test refuses NaN too.
    if (!(near > 0)) refuse(b["near"], "pilot near wants metres above 0");
    const std::vector<std::string> left = keysOf(b, "left", {"q", "a"}),
                                   right = keysOf(b, "right", {"e", "d"}),
                                   ahead = keysOf(b, "ahead", {"w"});
    const std::string target = show(b["to"]);

    return [=](ScenarioPlay& play) {
        World& world = play.world();
        std::string why;
        auto vehicle = who.resolve(world, why);
        if (!vehicle) return play.fail(why);
        auto goal = to.resolve(world, why);
        if (!goal) return play.fail(why);
        // Held as a Ref and looked up every frame, because the vehicle may be destroyed during the
        // flight.
        const Ref<SceneObject> body = vehicle->object;
        // Read once at the start: the pilot flies to where the target stood then, even if it
        // moves.
        const glm::vec3 there = goal->object->transform().position();
        Input& in = input();
        // Touches only keys whose state has to change, so a key kept down over many frames is
        // pressed once.
        auto hold = [&in](const std::vector<std::string>& keys, bool down) {
            for (const std::string& key : keys)
                if (down != in.keyHeld(key)) down ? in.holdKey(key) : in.releaseKey(key);
        };
        auto letGo = [&] {
            hold(left, false);
            hold(right, false);
            hold(ahead, false);
        };
        const double deadline = world.time().unscaledTime() + within;
        float lastHeading = 0;
        bool headed = false;
        while (true) {
            SceneObject* o = body.get();
            if (!o) {
                letGo();
                return play.fail("the vehicle was destroyed on the way");
            }
            const glm::vec3 at = o->transform().position();
            // Height is left out, so arrival means being within near metres on the map, however
            // high the vehicle is.
            const glm::vec2 way(there.x - at.x, there.z - at.z);
            const float off = glm::length(way);
            if (off <= near) {
                letGo();
                play.frame();
                return play.pass();
            }
            if (world.time().unscaledTime() >= deadline - 1e-6) {
                letGo();
                char where[64];
                std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", at.x, at.y, at.z);
                return play.fail("not there in " + showNumber(within) + " s: the vehicle was at " +
                                 where + ", " + showNumber(std::round(off * 10) / 10) + " m from " +
                                 target);
            }
            const glm::vec3 f = o->transform().forward();
            glm::vec2 nose(f.x, f.z);
            float bearing = 0, judged = 0;
            // A nose pointing straight up or down has no bearing. Both angles then stay 0, which
            // releases the turn keys and keeps pushing ahead.
            if (glm::length(nose) > 1e-4f) {
                nose = glm::normalize(nose);
                const glm::vec2 want = way / off;
                // Left-handed, Y up: the right of (x, z) is (z, -x).
                const float across = nose.y * want.x - nose.x * want.y;
                // Positive means the target is to the right: a nose along +z with the target along
                // +x gives across 1 and dot 0, so 90 degrees.
                bearing = glm::degrees(std::atan2(across, glm::dot(nose, want)));
                // Measured from +z towards +x, so it grows as the nose turns right and the swing
                // has the same sign sense as the bearing.
                const float heading = glm::degrees(std::atan2(nose.x, nose.y));
                const float dt = world.time().unscaledDeltaTime();
                float swing = 0;
                if (headed && dt > 0) {
                    float turned = heading - lastHeading;
                    // Takes the short way round where the angle wraps: from 179 to -179 is -358
                    // degrees, which becomes 2.
                    turned -= 360.0f * std::round(turned / 360.0f);
                    swing = turned / dt;
                }
                lastHeading = heading;
                headed = true;
                // With the target 20 degrees to the right and the nose swinging right at 20
                // degrees a second, this gives 20 - 16 = 4, inside kOnBearing, so the key is let
                // go. At 40 a second it gives -12, and the left keys brake the swing.
                judged = bearing - swing * kLead;
            }
            hold(right, judged > kOnBearing);
            hold(left, judged < -kOnBearing);
            // Uses the present bearing, not the judged one, so a fast swing does not stop the push
            // while the nose is near enough to the target.
            hold(ahead, std::abs(bearing) < kTurnFirst);
            play.frame();
        }
    };
}

}  // namespace sp
