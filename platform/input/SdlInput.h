#pragma once
#include <cstdint>
#include <unordered_map>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

namespace sp {

class Input;

// Turns the window's SDL events into input events. The window owns one, tells it the window
// size (in SDL's window coordinates) and the drawable size in pixels, and hands it every event
// it polls. Pointer positions come out in pixels with the origin at the bottom-left.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // True if the event was an input event (consumed here).
    bool handle(const SDL_Event& event, Input& input);

    // The SDL key code's name in Input's naming, or kNoKey for keys the game cannot name.
    static int keyFor(SDL_Keycode code);

private:
    float pixelX(float windowX) const;
    float pixelY(float windowY) const;

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    // Controllers opened on connection, by joystick instance id; closed on removal.
    std::unordered_map<std::int32_t, SDL_GameController*> controllers_;
};

}  // namespace sp
