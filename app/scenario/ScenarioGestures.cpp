/*
 * Turns the bodies of drag, aim and repeat steps into functions that run later. Each reader checks
 * its keys, numbers and frame budget while the script is read, then returns a lambda holding
 * copies of the parsed values, so nothing points back into the YAML. Targets are resolved only
 * when the lambda runs, against the world as it is then. Drag and aim act through a Finger, which
 * sends each touch to both the game input and the interface, and they call play.frame() after a
 * change so the world steps with it.
 */
#include "app/scenario/ScenarioGestures.h"

#include <algorithm>
#include <cmath>

#include "app/scenario/ScenarioConditions.h"
#include "app/scenario/ScenarioTargets.h"
#include "app/scenario/ScenarioValues.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace sp {

namespace {

// The finger gestures use; the one taps use too, so a gesture never overlaps a tap.
constexpr int kFinger = 1;

// One finger on the screen, reaching the game's input as a touch and the user interface as its
// pointer, as the window routes a real one.
class Finger {
public:
    explicit Finger(ScenarioPlay& play) : ui_(play.world().system<UiSystem>()) {}
    // Lifts a finger still down when a gesture leaves early, as aim does when it fails, so the
    // touch does not stay held into later steps.
    ~Finger() {
        if (down_) up();
    }
    void down(glm::vec2 p) {
        input().touchDown(kFinger, p);
        if (ui_) ui_->pointer(p, PointerPhase::Down, kFinger);
        at_ = p;
        down_ = true;
    }
    void move(glm::vec2 p) {
        input().touchMove(kFinger, p);
        if (ui_) ui_->pointer(p, PointerPhase::Move, kFinger);
        at_ = p;
    }
    // Takes no position: the lift happens where the last down or move left the finger.
    void up() {
        input().touchUp(kFinger, at_);
        if (ui_) ui_->pointer(at_, PointerPhase::Up, kFinger);
        down_ = false;
    }
    bool isDown() const { return down_; }
    glm::vec2 at() const { return at_; }
    // Without a user interface there is no size to ask for, so gestures work on a 1920 by 1080
    // screen.
    glm::vec2 screen() const { return ui_ ? ui_->screenSize() : glm::vec2(1920, 1080); }

private:
    UiSystem* ui_;
    glm::vec2 at_{0};
    bool down_ = false;
};

glm::vec2 pair(const YAML::Node& n, const char* what) {
    if (!n.IsSequence() || n.size() != 2)
        refuse(n, std::string(what) + " wants [x, y] in screen pixels, not " + show(n));
    return {number(n[0], what), number(n[1], what)};
}

// The middle of a widget on the screen, or why it is not there.
bool widgetMiddle(ScenarioPlay& play, const TargetSpec& target, glm::vec2& out, std::string& why) {
    auto t = target.resolve(play.world(), why);
    if (!t) return false;
    UiSystem* ui = play.world().system<UiSystem>();
    if (!ui) return (why = "this world has no user interface"), false;
    if (!t->object->activeInHierarchy())
        return (why = "'" + t->object->path() + "' is not on the screen"), false;
    // The layout rect is in units that scaleFactor turns into screen pixels: a rect from x 100 to
    // 300 at scale 1.5 has its middle at 200, which is pixel 300.
    const Layout l = layoutOf(*t->object, ui->screenSize());
    out = (l.rect.min + l.rect.max) * 0.5f * l.scaleFactor;
    return true;
}

}  // namespace

StepRun readDrag(const YAML::Node& b, StepCheck& check) {
    onlyKeys(b, {"from", "by", "seconds", "hold"}, "drag");
    if (!b["from"] || !b["by"]) refuse(b, "drag needs from and by");
    // A sequence is a fixed screen point; anything else is read as a target, whose place is looked
    // up when the drag runs.
    const bool fromPoint = b["from"].IsSequence();
    const glm::vec2 point = fromPoint ? pair(b["from"], "from") : glm::vec2(0);
    std::optional<TargetSpec> widget;
    if (!fromPoint) widget = TargetSpec::read(b["from"]);
    const glm::vec2 by = pair(b["by"], "by");
    const float seconds = b["seconds"] ? amount(b["seconds"], "seconds") : 0.3f;
    const float hold = b["hold"] ? amount(b["hold"], "hold") : 0.0f;
    // Seconds and hold share one frame budget, so 2 s of moving and 1 s of holding count as 180
    // frames at 60 fps.
    if (std::ceil((seconds + hold) * check.fps) > kMaxStepFrames)
        refuse(b,
               "drag of " + showNumber(seconds + hold) + " s is more frames than one step may run");
    return [=](ScenarioPlay& play) {
        glm::vec2 from = point;
        std::string why;
        if (widget && !widgetMiddle(play, *widget, from, why)) return play.fail(why);
        Finger finger(play);
        finger.down(from);
        play.frame();
        // At least one move, so a drag of 0 seconds still covers the whole distance, in a single
        // frame.
        const int moves = std::max(1, int(std::ceil(seconds / play.dt)));
        for (int i = 1; i <= moves; ++i) {
            // Each place is worked out from the start rather than added to the last one, so
            // rounding does not build up and the last move, at a fraction of 1, lands on from +
            // by.
            finger.move(from + by * (float(i) / float(moves)));
            play.frame();
        }
        // The hold is measured in unscaled time, so slow motion does not stretch it. The small
        // tolerance keeps a rounding error from costing an extra frame, and a hold of 0 runs none.
        const double until = play.world().time().unscaledTime() + hold;
        while (play.world().time().unscaledTime() < until - 1e-6) play.frame();
        finger.up();
        play.frame();
    };
}

// Works as a feedback loop: each round finds the target again, measures how far it sits from the
// middle of the screen, and then passes, fails or makes one finger change before the next frame.
StepRun readAim(const YAML::Node& b, StepCheck& check) {
    onlyKeys(b, {"at", "within"}, "aim");
    if (!b["at"]) refuse(b, "aim needs at:, what to bring under the middle of the screen");
    const TargetSpec at = TargetSpec::read(b["at"]);
    const float within = b["within"] ? amount(b["within"], "within") : 10.0f;
    if (std::ceil(within * check.fps) > kMaxStepFrames)
        refuse(b["within"],
               "aim within " + showNumber(within) + " s is more frames than one step may run");
    return [=](ScenarioPlay& play) {
        // Close enough that the crosshair covers it, in pixels of the screen.
        constexpr float kOnTarget = 14;
        // How far the finger goes in a frame, and how much of the way it drags at once.
        constexpr float kMaxStep = 40, kShare = 0.2f;
        World& world = play.world();
        Finger finger(play);
        const glm::vec2 screen = finger.screen(), middle = screen * 0.5f;
        const double deadline = world.time().unscaledTime() + within;
        std::string why;
        while (true) {
            // Resolved anew each round, so a moving target is followed and one that can no longer
            // be found fails the step.
            auto t = at.resolve(world, why);
            if (!t) return play.fail(why);
            const std::vector<Camera*> cams = Camera::allCameras(world);
            if (cams.empty()) return play.fail("no camera draws the scene");
            const glm::vec3 p = cams.back()->worldToScreenPoint(t->object->transform().position());
            // Pixels of the camera's viewport, measured on the screen the interface uses.
            const glm::vec2 seen = glm::vec2(p) / cams.back()->pixelSize() * screen;
            glm::vec2 off = seen - middle;
            // A point behind the camera projects mirrored, so its sideways sign is flipped. The
            // full screen width stands in for the distance, which makes the step below the largest
            // allowed until the target comes in front.
            if (p.z <= 0) off = glm::vec2(off.x >= 0 ? -screen.x : screen.x, 0);  // behind: turn
            if (p.z > 0 && glm::length(off) <= kOnTarget) {
                if (finger.isDown()) finger.up();
                play.frame();
                return play.pass();
            }
            // Tested after the on-target check, so a target reached on the very last frame still
            // passes.
            if (world.time().unscaledTime() >= deadline - 1e-6)
                return play.fail("not on target in " + showNumber(within) + " s: it is " +
                                 showNumber(std::round(glm::length(off))) +
                                 " pixels from the middle of the screen");
            // Putting the finger down takes a frame of its own; the offset is then measured again
            // before the first move.
            if (!finger.isDown()) {
                finger.down(middle);
                play.frame();
                continue;
            }
            // Steps shrink as the target nears, which keeps the view from swinging past it: 100
            // pixels off gives a step of 20, while 500 off would give 100 and is cut to 40.
            glm::vec2 step = off * kShare;
            if (glm::length(step) > kMaxStep) step = glm::normalize(step) * kMaxStep;
            const glm::vec2 next = finger.at() + step;
            // The finger stays within the middle 80% of the screen, x from 192 to 1728 on a width
            // of 1920. A step that would leave it is dropped, and the next round starts again from
            // the middle.
            if (next.x < screen.x * 0.1f || next.x > screen.x * 0.9f || next.y < screen.y * 0.1f ||
                next.y > screen.y * 0.9f) {
                finger.up();  // at the edge: the player lifts and starts again in the middle
            } else {
                finger.move(next);
            }
            play.frame();
        }
    };
}

StepRun readRepeat(const YAML::Node& b, StepCheck& check) {
    onlyKeys(b, {"times", "steps", "until"}, "repeat");
    if (!b["times"] || !b["steps"]) refuse(b, "repeat needs times and steps");
    const int times = whole(b["times"], "times");
    if (times < 0 || times > 10000) refuse(b["times"], "repeat times wants 0 to 10000");
    std::optional<Holds> until;
    if (b["until"]) until = readCondition(b["until"]);
    // The inner steps are read here with the same check, so a mistake in one is refused before the
    // scenario plays, even if times is 0.
    const std::vector<ReadStep> steps = readSteps(b["steps"], check);
    return [=](ScenarioPlay& play) {
        for (int i = 0; i < times; ++i) {
            std::string found;
            // Checked before each round but not after the last. Running out of rounds with the
            // condition still unmet is not a failure here; what was found is dropped.
            if (until && (*until)(play, found)) return;
            for (const ReadStep& s : steps) {
                // Announces each inner step under its own line and text, in every round, before
                // running it.
                play.beginStep(s.line, s.shown);
                s.run(play);
            }
        }
    };
}

}  // namespace sp
