/*
 * Translates SDL events into calls on Input, one event at a time. Key codes become indices by way
 * of their names, mouse and finger positions become drawable pixels counted from the bottom-left,
 * and controllers are opened, tracked and closed as they come and go. The viewport has to be set
 * before pointer events arrive, since positions are scaled by its sizes. The result of handle
 * tells the caller whether the event was used up or should be passed on.
 */
#include "platform/input/SdlInput.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace sp {

// Closes the pads that were never unplugged; those removed earlier have already left the map.
SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Sizes are held at 1 or more because pixelX and pixelY divide by the window size, which can
    // be reported as 0.
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    pixelW_ = std::max(1, pixelWidth);
    pixelH_ = std::max(1, pixelHeight);
}

// High-DPI windows report the mouse in window coordinates, smaller than the drawable pixels.
float SdlInput::pixelX(float windowX) const { return windowX * float(pixelW_) / float(windowW_); }
// Flips the vertical axis and scales. With a 600-high window over 1200 pixels, the bottom row 599
// gives 0 and the top row 0 gives 599 * 1200 / 600 = 1198.
float SdlInput::pixelY(float windowY) const {
    return (float(windowH_) - 1.0f - windowY) * float(pixelH_) / float(windowH_);
}

// Goes by way of the name rather than a second table of numbers, so the order of the list in
// KeyNames.cpp can change without touching this function. A name used here must be spelled exactly
// as in that list, or the key comes out as kNoKey.
int SdlInput::keyFor(SDL_Keycode code) {
    // SDL's codes for letters and digits are their ASCII values, so the code itself is the
    // one-letter name.
    if (code >= SDLK_a && code <= SDLK_z) return keyFromName(std::string(1, char(code)));
    if (code >= SDLK_0 && code <= SDLK_9) return keyFromName(std::string(1, char(code)));
    // The function key codes are consecutive: SDLK_F1 + 4 gives "f5".
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return keyFromName("f" + std::to_string(code - SDLK_F1 + 1));
    // Keypad codes run from 1 to 9 with 0 after the 9, so "[0]" cannot come from this arithmetic
    // and has its own case below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return keyFromName("[" + std::to_string(code - SDLK_KP_1 + 1) + "]");
    const char* name = nullptr;
    switch (code) {
        case SDLK_ESCAPE: name = "escape"; break;
        case SDLK_RETURN: name = "return"; break;
        case SDLK_SPACE: name = "space"; break;
        case SDLK_TAB: name = "tab"; break;
        case SDLK_BACKSPACE: name = "backspace"; break;
        case SDLK_DELETE: name = "delete"; break;
        case SDLK_INSERT: name = "insert"; break;
        case SDLK_HOME: name = "home"; break;
        case SDLK_END: name = "end"; break;
        case SDLK_PAGEUP: name = "page up"; break;
        case SDLK_PAGEDOWN: name = "page down"; break;
        case SDLK_UP: name = "up"; break;
        case SDLK_DOWN: name = "down"; break;
        case SDLK_LEFT: name = "left"; break;
        case SDLK_RIGHT: name = "right"; break;
        case SDLK_LSHIFT: name = "left shift"; break;
        case SDLK_RSHIFT: name = "right shift"; break;
        case SDLK_LCTRL: name = "left ctrl"; break;
        case SDLK_RCTRL: name = "right ctrl"; break;
        case SDLK_LALT: name = "left alt"; break;
        case SDLK_RALT: name = "right alt"; break;
        case SDLK_LGUI: name = "left cmd"; break;
        case SDLK_RGUI: name = "right cmd"; break;
        case SDLK_CAPSLOCK: name = "caps lock"; break;
        case SDLK_PAUSE: name = "pause"; break;
        case SDLK_PRINTSCREEN: name = "print screen"; break;
        case SDLK_APPLICATION: name = "menu"; break;
        case SDLK_MINUS: name = "-"; break;
        case SDLK_EQUALS: name = "="; break;
        case SDLK_LEFTBRACKET: name = "["; break;
        case SDLK_RIGHTBRACKET: name = "]"; break;
        case SDLK_BACKSLASH: name = "\\"; break;
        case SDLK_SEMICOLON: name = ";"; break;
        case SDLK_QUOTE: name = "'"; break;
        case SDLK_COMMA: name = ","; break;
        case SDLK_PERIOD: name = "."; break;
        case SDLK_SLASH: name = "/"; break;
        case SDLK_BACKQUOTE: name = "`"; break;
        case SDLK_KP_0: name = "[0]"; break;
        case SDLK_KP_ENTER: name = "enter"; break;
        case SDLK_KP_PERIOD: name = "[.]"; break;
        case SDLK_KP_DIVIDE: name = "[/]"; break;
        case SDLK_KP_MULTIPLY: name = "[*]"; break;
        case SDLK_KP_MINUS: name = "[-]"; break;
        case SDLK_KP_PLUS: name = "[+]"; break;
        default: return kNoKey;
    }
    return keyFromName(name);
}

namespace {
// SDL's controller buttons and axes come in the same order as ours, up to the d-pad.
bool toButton(Uint8 sdl, GamepadButton& out) {
    // Buttons numbered after the d-pad, such as paddles, have no counterpart and are dropped; out
    // is left unset then, so callers must test the result first.
    if (sdl > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return false;
    out = GamepadButton(sdl);
    return true;
}

float axisValue(GamepadAxis axis, Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
    // A stick pushed fully up therefore reads exactly 1 after the flip below. Triggers start at 0
    // and keep their sign.
    float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks grow downwards; the game's forward is up.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
    return v;
}
}  // namespace

bool SdlInput::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int key = keyFor(e.key.keysym.sym);
            // A key without a name is still reported as consumed, so the caller does not handle it
            // a second time.
            if (key == kNoKey) return true;
            if (e.type == SDL_KEYUP)
                input.keyUp(key);
            else if (!e.key.repeat)  // auto-repeat is not a new press
                input.keyDown(key);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as a mouse; the finger events below already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // The left button drives the pointer, while right and middle are treated as keys, so
            // they go through the same press and release calls as the keyboard. Further buttons
            // are consumed without effect.
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p(pixelX(float(e.button.x)), pixelY(float(e.button.y)));
            if (e.button.button == SDL_BUTTON_LEFT) {
                down ? input.pointerDown(p) : input.pointerUp(p);
            } else if (e.button.button == SDL_BUTTON_RIGHT ||
                       e.button.button == SDL_BUTTON_MIDDLE) {
                const int key =
                    keyFromName(e.button.button == SDL_BUTTON_RIGHT ? "mouse 1" : "mouse 2");
                down ? input.keyDown(key) : input.keyUp(key);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.pointerMove({pixelX(float(e.motion.x)), pixelY(float(e.motion.y))});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse, again
            // Finger positions are 0..1 across the window, top-down.
            const glm::vec2 p(e.tfinger.x * float(pixelW_), (1.0f - e.tfinger.y) * float(pixelH_));
            // The finger id lets Input tell simultaneous touches apart; SDL keeps it the same from
            // down through motion to up.
            const std::int64_t id = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN)
                input.touchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                input.touchMove(id, p);
            else
                input.touchUp(id, p);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // On this event "which" is a device index, valid only for opening. The later
            // controller events carry the joystick instance id instead, so that id is looked up
            // below and used as the key.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                logError(std::string("could not open game controller: ") + SDL_GetError());
                return true;
            }
            const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            // Opening a pad that is already open returns the same handle with its reference count
            // raised. The extra close only undoes that count, and returning here keeps Input from
            // hearing of the same pad twice.
            if (controllers_.count(id)) {
                SDL_GameControllerClose(
                    c);  // already open: SDL reports pads present at start twice
                return true;
            }
            // Recorded before Input is told, so the handle is already owned by the map and will be
            // closed on removal or destruction.
            controllers_[id] = c;
            logInfo(std::string("game controller connected: ") +
                    (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
            input.gamepadConnected(id);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here "which" is the instance id, matching the map's key. A pad that failed to open
            // has no entry, and Input is told of the removal all the same.
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            input.gamepadDisconnected(e.cdevice.which);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (toButton(e.cbutton.button, b))
                input.gamepadButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The bound has to be tested before the cast, which relies on GamepadAxis numbering
            // its axes as SDL does.
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            const auto axis = GamepadAxis(e.caxis.axis);
            input.gamepadAxis(e.caxis.which, axis, axisValue(axis, e.caxis.value));
            return true;
        }
        case SDL_WINDOWEVENT:
            // Keys held when the window lost focus would never see their release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releaseAll();
            return false;  // the window wants its events too
        default: return false;
    }
}

}  // namespace sp
