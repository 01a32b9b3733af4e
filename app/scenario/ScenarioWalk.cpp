/*
 * Reads a walk step and returns the closure that plays it. Reading throws on bad keys and values;
 * the closure resolves the goal and the walker in the running world, plans a way once, then
 * repeats one cycle per frame: steer, test for arrival, test the deadline, push the stick, play
 * the frame. Each return inside that loop sets the stick to zero first, so the walk leaves no push
 * behind for the next step.
 */
#include "app/scenario/ScenarioWalk.h"

#include <cmath>
#include <cstdio>

#include "app/scenario/ScenarioTargets.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/control/MotionInput.h"
#include "platform/control/PathSteering.h"
#include "platform/control/ThirdPersonCharacter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace sp {

namespace {

std::string place(const glm::vec3& p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return b;
}

// The walker: the one the file names, or the character control the player has now.
ThirdPersonCharacter* walkerOf(World& world, const std::optional<TargetSpec>& who,
                               std::string& why) {
    // A named walker needs the component but need not be in control, and when it lacks one there
    // is no falling back to the player.
    if (who) {
        auto t = who->resolve(world, why);
        if (!t) return nullptr;
        auto* c = targetComponent<ThirdPersonCharacter>(*t);
        if (!c) why = "'" + t->object->path() + "' has no ThirdPersonCharacter to walk with";
        return c;
    }
    for (ThirdPersonCharacter* c : world.findComponents<ThirdPersonCharacter>())
        if (c->inControl()) return c;
    why = "no player is walking in this scene (no ThirdPersonCharacter in control)";
    return nullptr;
}

}  // namespace

StepRun readWalk(const YAML::Node& b, StepCheck& check) {
    // This comes before the lookups because it also makes sure that b is a map.
    onlyKeys(b, {"to", "within", "run", "near", "who"}, "walk");
    if (!b["to"]) refuse(b, "walk needs `to:`, the target to walk to");
    const TargetSpec to = TargetSpec::read(b["to"]);
    std::optional<TargetSpec> who;
    if (b["who"]) who = TargetSpec::read(b["who"]);
    const float within = b["within"] ? amount(b["within"], "within") : 60.0f;
    // The time limit is counted in frames, rounded up: 60 s at 60 fps is 3600 frames.
    if (std::ceil(within * check.fps) > kMaxStepFrames)
        refuse(b["within"],
               "walk within " + showNumber(within) + " s is more frames than one step may run");
    const bool run = b["run"] ? flag(b["run"], "run") : false;
    const float near = b["near"] ? amount(b["near"], "near") : 1.0f;
    // amount lets zero through, so the arrival distance needs this stricter test.
    if (!(near > 0)) refuse(b["near"], "walk near wants metres above 0");
    const std::string target = show(b["to"]);

    // Everything is captured by copy, since the locals of readWalk are gone by the time the step
    // runs. World objects are looked up inside, when it plays.
    return [=](ScenarioPlay& play) {
        World& world = play.world();
        std::string why;
        auto goalAt = to.resolve(world, why);
        if (!goalAt) return play.fail(why);
        ThirdPersonCharacter* walker = walkerOf(world, who, why);
        if (!walker) return play.fail(why);
        MotionInput* motion = MotionInput::of(world);
        if (!motion) return play.fail("the scene has no motion input to steer with");
        const Ref<SceneObject> body = &walker->object();
        // Read once: a target that moves later is not followed, and the distance in the failure
        // message is measured to this same point.
        const glm::vec3 goal = goalAt->object->transform().position();
        PathSteering steering;
        steering.arriveDistance = near;
        if (!steering.plan(world, body->transform().position(), goal, why))
            return play.fail("no way from " + place(body->transform().position()) + " to " +
                             target + ": " + why);
        const double deadline = world.time().unscaledTime() + within;
        while (true) {
            // A played frame can destroy the player, so the reference is asked again on each pass,
            // before walker, a plain pointer, is used below.
            SceneObject* who = body.get();
            if (!who) {
                motion->setSteer(glm::vec2(0));
                return play.fail("the player was destroyed on the way");
            }
            const glm::vec3 at = who->transform().position();
            const Transform* view = walker->view ? &walker->view->transform() : nullptr;
            // The walker's own view comes first, then the main camera; with neither, steer gets a
            // null view.
            if (!view)
                if (Camera* cam = Camera::main(world)) view = &cam->transform();
            const glm::vec2 stick = steering.steer(world, at, view, world.time().deltaTime());
            // Arrival is tested before the deadline, so a player who gets there on the very last
            // frame still passes.
            if (steering.arrived()) {
                motion->setSteer(glm::vec2(0));
                // One more frame so the stick's release is what the next step starts from.
                play.frame();
                return play.pass();
            }
            // The slack absorbs rounding in the summed frame times: a clock at 11.9999999 counts
            // as having reached a deadline of 12, instead of playing one frame more.
            if (world.time().unscaledTime() >= deadline - 1e-6) {
                motion->setSteer(glm::vec2(0));
                // Distance over the ground only: from (3, 5, 4) to a goal at the origin it is 5,
                // whatever the height.
                const float off = glm::length(glm::vec2(at.x - goal.x, at.z - goal.z));
                const std::string how =
                    steering.gotStuck()
                        ? "got stuck at " + place(steering.stuckAt()) + " and stopped at "
                        : "was still on its way at ";
                return play.fail(
                    "not there in " + showNumber(within) + " s: the player " + how + place(at) +
                    ", " + showNumber(std::round(off * 10) / 10) + " m from " + target + " (" +
                    showNumber(std::round(steering.remaining(at))) + " m left along the way)");
            }
            motion->setSteer(stick, run);
            play.frame();
        }
    };
}

}  // namespace sp
