/*
 * Turns queued key, pointer, touch and gamepad events into a per-frame picture of what is held,
 * what just went down and what just went up. The event functions only append to pending_;
 * beginFrame then clears the last frame's edges, takes the whole queue and feeds it through apply.
 * Events it has to hold back go into pending_ again for the next frame. The queries read the
 * result, so their answers stay the same until beginFrame runs again. Mouse and fingers share one
 * pointer, and pointerOwner_ records which of them drives it.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/KeyNames.h"

namespace sp {

Input::Input()
    : held_(std::size_t(keyCount()), 0),
      pressed_(std::size_t(keyCount()), 0),
      released_(std::size_t(keyCount()), 0) {}

// Queries -------------------------------------------------------------------------------------

int Input::lookUp(std::string_view name) const {
    const int key = keyFromName(name);
    if (key == kNoKey && reportedNames_.insert(std::string(name)).second)
        logError("unknown key name \"" + std::string(name) + "\"");
    return key;
}

bool Input::keyBit(const std::vector<char>& bits, std::string_view name) const {
    const int key = lookUp(name);
    return key != kNoKey && bits[std::size_t(key)];
}

bool Input::keyHeld(std::string_view name) const { return keyBit(held_, name); }
bool Input::keyPressed(std::string_view name) const { return keyBit(pressed_, name); }
bool Input::keyReleased(std::string_view name) const { return keyBit(released_, name); }
bool Input::anyKeyHeld() const { return std::find(held_.begin(), held_.end(), 1) != held_.end(); }
bool Input::anyKeyPressed() const {
    return std::find(pressed_.begin(), pressed_.end(), 1) != pressed_.end();
}

// The pointer leads into pads_, where a connect or disconnect applied by beginFrame can move or
// remove pads, so ask again each frame rather than keep it.
const Gamepad* Input::gamepad(int index) const {
    return index >= 0 && index < int(pads_.size()) ? &pads_[std::size_t(index)] : nullptr;
}

bool Input::gamepadHeld(GamepadButton b) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [&](const Gamepad& p) { return p.held[int(b)]; });
}
bool Input::gamepadPressed(GamepadButton b) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [&](const Gamepad& p) { return p.pressed[int(b)]; });
}
bool Input::gamepadReleased(GamepadButton b) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [&](const Gamepad& p) { return p.released[int(b)]; });
}
float Input::gamepadAxis(GamepadAxis a) const {
    return pads_.empty() ? 0.0f : pads_.front().axes[int(a)];
}

glm::vec2 Input::moveAxis() const {
    auto held = [&](const char* a, const char* b) {
        return held_[std::size_t(keyFromName(a))] || held_[std::size_t(keyFromName(b))];
    };
    // Opposite keys cancel to 0, and two keys at right angles give (1, 1), which the last lines
    // scale down to about (0.71, 0.71).
    glm::vec2 v(float(held("d", "right")) - float(held("a", "left")),
                float(held("w", "up")) - float(held("s", "down")));
    glm::vec2 stick(gamepadAxis(GamepadAxis::LeftX), gamepadAxis(GamepadAxis::LeftY));
    // With the dead zone at 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 in the stick's
    // direction. The min caps a corner push, whose length can exceed 1, and the dead zone test
    // also keeps a centred stick from dividing by zero.
    const float len = glm::length(stick);
    // Rescaled past the dead zone so a slight push still starts a slow walk.
    if (len > kStickDeadZone)
        v += stick / len * std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
    const float total = glm::length(v);
    return total > 1.0f ? v / total : v;
}

// Events --------------------------------------------------------------------------------------

bool Input::holdKey(std::string_view name) {
    const int key = lookUp(name);
    if (key == kNoKey) return false;
    keyDown(key);
    return true;
}
bool Input::releaseKey(std::string_view name) {
    const int key = lookUp(name);
    if (key == kNoKey) return false;
    keyUp(key);
    return true;
}
bool Input::pressKey(std::string_view name) {
    const int key = lookUp(name);
    if (key == kNoKey) return false;
    keyDown(key);
    keyUp(key);
    return true;
}
void Input::keyDown(int key) {
    // apply indexes the key arrays without a check, so an out-of-range key is dropped before it
    // enters the queue.
    if (key >= 0 && key < keyCount()) post({Kind::KeyDown, key});
}
void Input::keyUp(int key) {
    if (key >= 0 && key < keyCount()) post({Kind::KeyUp, key});
}
void Input::pointerDown(glm::vec2 p) { post({Kind::PointerDown, 0, 0, p}); }
void Input::pointerMove(glm::vec2 p) { post({Kind::PointerMove, 0, 0, p}); }
void Input::pointerUp(glm::vec2 p) { post({Kind::PointerUp, 0, 0, p}); }
void Input::touchDown(std::int64_t id, glm::vec2 p) { post({Kind::TouchDown, id, 0, p}); }
void Input::touchMove(std::int64_t id, glm::vec2 p) { post({Kind::TouchMove, id, 0, p}); }
void Input::touchUp(std::int64_t id, glm::vec2 p) { post({Kind::TouchUp, id, 0, p}); }
void Input::touchCancel(std::int64_t id) { post({Kind::TouchCancel, id}); }
void Input::gamepadConnected(std::int32_t id) { post({Kind::PadConnect, id}); }
void Input::gamepadDisconnected(std::int32_t id) { post({Kind::PadDisconnect, id}); }
void Input::gamepadButton(std::int32_t id, GamepadButton b, bool down) {
    if (int(b) < 0 || b >= GamepadButton::Count) return;
    post({down ? Kind::PadDown : Kind::PadUp, id, int(b)});
}
void Input::gamepadAxis(std::int32_t id, GamepadAxis a, float value) {
    // A NaN or infinite value would carry into the stick length and the sum in moveAxis, so it is
    // dropped here along with an out-of-range axis.
    if (int(a) < 0 || a >= GamepadAxis::Count || !std::isfinite(value)) return;
    post({Kind::PadAxis, id, int(a), {}, value});
}
void Input::releaseAll() { post({Kind::ReleaseAll}); }

// The frame boundary ------------------------------------------------------------------------

Input::Channel Input::channelOf(const Event& e) {
    // The three pointer kinds share one channel, so a move posted after a held-back up waits with
    // it and the order is kept. Fingers are told apart by id, pad buttons by pad and button. The
    // remaining kinds are numbered from 4 up, so an axis event is not delayed by a held-back
    // button.
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: return {0, e.id, 0};
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp: return {1, 0, 0};
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel: return {2, e.id, 0};
        case Kind::PadDown:
        case Kind::PadUp: return {3, e.id, e.code};
        default: return {4 + int(e.kind), e.id, e.code};
    }
}
bool Input::isPress(Kind k) {
    return k == Kind::KeyDown || k == Kind::PointerDown || k == Kind::TouchDown ||
           k == Kind::PadDown;
}
bool Input::isRelease(Kind k) {
    return k == Kind::KeyUp || k == Kind::PointerUp || k == Kind::TouchUp ||
           k == Kind::TouchCancel || k == Kind::PadUp;
}

void Input::clearEdges() {
    std::fill(pressed_.begin(), pressed_.end(), 0);
    std::fill(released_.begin(), released_.end(), 0);
    pointerPressed_ = pointerReleased_ = false;
    // Taken before the new batch is applied, so pointerDelta covers just the movement that batch
    // brings.
    framePointerStart_ = pointerPosition_;
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0);
    }
    for (Gamepad& p : pads_) {
        std::fill(std::begin(p.pressed), std::end(p.pressed), false);
        std::fill(std::begin(p.released), std::end(p.released), false);
    }
}

void Input::beginFrame() {
    clearEdges();
    std::vector<Event> batch;
    // Swapping empties pending_, so held-back events can be queued there for the next frame while
    // the loop walks the old batch.
    batch.swap(pending_);
    std::vector<Channel> pressedNow, heldBack;
    auto has = [](const std::vector<Channel>& v, const Channel& c) {
        return std::find(v.begin(), v.end(), c) != v.end();
    };
    for (const Event& e : batch) {
        // Letting go of everything also waits behind a press of this batch, so that press
        // still gets its frame.
        if (e.kind == Kind::ReleaseAll && !pressedNow.empty()) {
            pending_.push_back(e);
            continue;
        }
        const Channel ch = channelOf(e);
        // Once one event of a channel waits, the later ones wait too, or they would overtake it.
        // Two quick taps of a key, down up down up, spread over three frames: the first down; then
        // its up and the second down; then the last up.
        if (has(heldBack, ch) || (isRelease(e.kind) && has(pressedNow, ch))) {
            if (!has(heldBack, ch)) heldBack.push_back(ch);
            pending_.push_back(e);
            continue;
        }
        apply(e);
        if (isPress(e.kind)) pressedNow.push_back(ch);
    }
}

// Applying one event ------------------------------------------------------------------------

Gamepad* Input::pad(std::int32_t id, bool create) {
    for (Gamepad& p : pads_)
        if (p.id == id) return &p;
    if (!create) return nullptr;
    // A button event can beat the connection event of a pad; it is taken as connected.
    pads_.push_back(Gamepad{});
    pads_.back().id = id;
    return &pads_.back();
}

Touch* Input::touch(std::int64_t id) {
    // An ended touch stays listed until the next frame, so it is skipped here; a new touch that
    // reuses its id then gets an entry of its own.
    for (Touch& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void Input::pointerGoesDown(glm::vec2 p) {
    pointerHeld_ = true;
    pointerPressed_ = true;
    pointerPosition_ = p;
}

void Input::pointerGoesUp(glm::vec2 p) {
    pointerHeld_ = false;
    pointerReleased_ = true;
    pointerPosition_ = p;
    // With no owner, the next down from either the mouse or a finger can claim the pointer;
    // fingers still on the screen do not inherit it.
    pointerOwner_ = Owner::None;
}

void Input::apply(const Event& e) {
    switch (e.kind) {
        case Kind::KeyDown:
            // Edges are set only when the state changes, so a repeated down for a held key does
            // not count as a new press.
            if (!held_[std::size_t(e.id)]) {
                held_[std::size_t(e.id)] = 1;
                pressed_[std::size_t(e.id)] = 1;
            }
            break;
        case Kind::KeyUp:
            if (held_[std::size_t(e.id)]) {
                held_[std::size_t(e.id)] = 0;
                released_[std::size_t(e.id)] = 1;
            }
            break;
        case Kind::PointerDown:
            // A mouse down while a finger owns the pointer is ignored, and so is its up, because
            // only a down that was taken makes Mouse the owner.
            if (pointerOwner_ == Owner::None) {
                pointerOwner_ = Owner::Mouse;
                pointerGoesDown(e.position);
            }
            break;
        case Kind::PointerMove:
            // A finger owns the pointer while it is down; the mouse only hovers otherwise.
            if (pointerOwner_ != Owner::Touch) pointerPosition_ = e.position;
            break;
        case Kind::PointerUp:
            if (pointerOwner_ == Owner::Mouse) pointerGoesUp(e.position);
            break;
        case Kind::TouchDown:
            if (touch(e.id)) break;  // a repeated down for a finger already down
            touches_.push_back({e.id, e.position, glm::vec2(0), TouchPhase::Began});
            if (pointerOwner_ == Owner::None) {
                pointerOwner_ = Owner::Touch;
                pointerTouch_ = e.id;
                pointerGoesDown(e.position);
            }
            break;
        case Kind::TouchMove:
            if (Touch* t = touch(e.id)) {
                // Several moves can fall in one frame, so the delta adds up: going from x 10 to 13
                // to 18 gives 3 + 5 = 8.
                t->delta += e.position - t->position;
                t->position = e.position;
                // A finger that lands and moves in the same frame keeps Began, so its first frame
                // is not missed.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                if (pointerOwner_ == Owner::Touch && pointerTouch_ == e.id)
                    pointerPosition_ = e.position;
            }
            break;
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (Touch* t = touch(e.id)) {
                // A cancel event carries no position, only the default zero; using it would throw
                // the touch and the pointer to the window's corner.
                if (e.kind == Kind::TouchUp) {
                    t->delta += e.position - t->position;
                    t->position = e.position;
                }
                t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                if (pointerOwner_ == Owner::Touch && pointerTouch_ == e.id)
                    pointerGoesUp(t->position);
            }
            break;
        case Kind::PadConnect: pad(std::int32_t(e.id), true); break;
        case Kind::PadDisconnect:
            std::erase_if(pads_, [&](const Gamepad& p) { return p.id == std::int32_t(e.id); });
            break;
        case Kind::PadDown:
            if (Gamepad* p = pad(std::int32_t(e.id), true); !p->held[e.code]) {
                p->held[e.code] = true;
                p->pressed[e.code] = true;
            }
            break;
        case Kind::PadUp:
            if (Gamepad* p = pad(std::int32_t(e.id), false); p && p->held[e.code]) {
                p->held[e.code] = false;
                p->released[e.code] = true;
            }
            break;
        case Kind::PadAxis: pad(std::int32_t(e.id), true)->axes[e.code] = e.value; break;
        case Kind::ReleaseAll:
            for (std::size_t k = 0; k < held_.size(); ++k)
                if (held_[k]) {
                    held_[k] = 0;
                    released_[k] = 1;
                }
            // Fingers that ended in this batch keep Ended; the rest are marked Canceled and leave
            // the list at the next clearEdges.
            for (Touch& t : touches_)
                if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
            // Going up at its current position keeps the pointer from jumping; it also clears the
            // owner, so the up of that same mouse press does nothing if it arrives later.
            if (pointerHeld_) pointerGoesUp(pointerPosition_);
            for (Gamepad& p : pads_) {
                for (int b = 0; b < Gamepad::kButtons; ++b)
                    if (p.held[b]) {
                        p.held[b] = false;
                        p.released[b] = true;
                    }
                std::fill(std::begin(p.axes), std::end(p.axes), 0.0f);
            }
            break;
    }
}

// Looks the system up on each call, so the result follows a change of current world. The static
// fallback gives callers a valid reference even when there is no world.
Input& input() {
    if (World* w = World::current())
        if (Input* i = w->system<Input>()) return *i;
    static Input idle;
    return idle;
}

}  // namespace sp
