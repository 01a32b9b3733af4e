#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/WorldSystem.h"

namespace sp {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
// Sticks read -1..1 with up and right positive; triggers read 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t id = 0;
    glm::vec2 position{0};  // pixels, origin at the bottom-left of the window
    glm::vec2 delta{0};     // pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
};

struct Gamepad {
    static constexpr int kButtons = int(GamepadButton::Count);
    static constexpr int kAxes = int(GamepadAxis::Count);
    std::int32_t id = 0;  // the device's instance id
    bool held[kButtons] = {};
    bool pressed[kButtons] = {};
    bool released[kButtons] = {};
    float axes[kAxes] = {};
};

// Keys, the primary pointer, touches and gamepads as the game's components see them during a
// frame. Everything arrives through one queue, whether from the window's SDL events or from
// the scenario runner and tests; the queue is applied at the start of the next frame, so a
// press is "pressed this frame" during exactly one frame's hooks. A release that arrives in
// the same frame as its press waits one frame, so even the quickest tap is seen held once.
class Input : public WorldSystem {
public:
    Input();

    // Keys by name (see KeyNames.h). An unknown name reads false, with one error line.
    bool keyHeld(std::string_view name) const;
    bool keyPressed(std::string_view name) const;   // went down this frame
    bool keyReleased(std::string_view name) const;  // went up this frame
    bool anyKeyHeld() const;
    bool anyKeyPressed() const;

    // The primary pointer: the left mouse button, or the first finger down on a touch screen.
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }
    // Pixels, origin at the bottom-left of the window.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    glm::vec2 pointerDelta() const { return pointerPosition_ - framePointerStart_; }
    // Every finger on the screen this frame, in the order they went down; ended ones are
    // listed in the frame they ended and gone the next.
    const std::vector<Touch>& touches() const { return touches_; }

    int gamepadCount() const { return int(pads_.size()); }
    // In connection order; nullptr past the last.
    const Gamepad* gamepad(int index = 0) const;
    // On any connected pad.
    bool gamepadHeld(GamepadButton b) const;
    bool gamepadPressed(GamepadButton b) const;
    bool gamepadReleased(GamepadButton b) const;
    // Of the first pad; 0 without one.
    float gamepadAxis(GamepadAxis a) const;

    // Walking: x right, y forward, from WASD, the arrow keys and the first pad's left stick
    // (with a dead zone), never longer than 1.
    glm::vec2 moveAxis() const;
    static constexpr float kStickDeadZone = 0.2f;

    // Events, applied at the start of the next frame in the order they came. The key
    // functions return false (with an error line) for a name they do not know.
    bool holdKey(std::string_view name);     // goes down and stays down
    bool releaseKey(std::string_view name);  // goes up
    bool pressKey(std::string_view name);    // a tap: down for one frame, then up
    void keyDown(int key);
    void keyUp(int key);
    void pointerDown(glm::vec2 position);  // the mouse's left button
    void pointerMove(glm::vec2 position);
    void pointerUp(glm::vec2 position);
    void click(glm::vec2 position) {
        pointerDown(position);
        pointerUp(position);
    }
    void touchDown(std::int64_t id, glm::vec2 position);
    void touchMove(std::int64_t id, glm::vec2 position);
    void touchUp(std::int64_t id, glm::vec2 position);
    void touchCancel(std::int64_t id);
    void gamepadConnected(std::int32_t id);
    void gamepadDisconnected(std::int32_t id);
    void gamepadButton(std::int32_t id, GamepadButton b, bool down);
    void gamepadAxis(std::int32_t id, GamepadAxis a, float value);
    // Lets go of every key, button, finger and the pointer (the window lost focus).
    void releaseAll();

    // Events waiting for the next frame.
    std::size_t pendingEvents() const { return pending_.size(); }

    void beginFrame() override;

private:
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        PadConnect,
        PadDisconnect,
        PadDown,
        PadUp,
        PadAxis,
        ReleaseAll
    };
    struct Event {
        Kind kind;
        std::int64_t id = 0;  // key, finger or pad
        int code = 0;         // pad button or axis
        glm::vec2 position{0};
        float value = 0;
    };
    // What an event acts on; a release on a channel pressed in the same batch is held back
    // with everything after it on that channel.
    struct Channel {
        int kind;
        std::int64_t id;
        int code;
        bool operator==(const Channel&) const = default;
    };
    static Channel channelOf(const Event& e);
    static bool isPress(Kind k);
    static bool isRelease(Kind k);

    void post(Event e) { pending_.push_back(e); }
    void apply(const Event& e);
    void clearEdges();
    int lookUp(std::string_view name) const;
    bool keyBit(const std::vector<char>& bits, std::string_view name) const;
    Gamepad* pad(std::int32_t id, bool create);
    Touch* touch(std::int64_t id);
    void pointerGoesDown(glm::vec2 p);
    void pointerGoesUp(glm::vec2 p);

    std::vector<Event> pending_;
    std::vector<char> held_, pressed_, released_;

    enum class Owner { None, Mouse, Touch };
    Owner pointerOwner_ = Owner::None;
    std::int64_t pointerTouch_ = 0;
    bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
    glm::vec2 pointerPosition_{0}, framePointerStart_{0};

    std::vector<Touch> touches_;
    std::vector<Gamepad> pads_;
    mutable std::set<std::string, std::less<>> reportedNames_;
};

// The running world's input; a quiet one that never sees an event when the world has none.
Input& input();

}  // namespace sp
