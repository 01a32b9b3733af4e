#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace sp {

struct WindowConfig {
    std::string title = "Summer Park";
    int width = 1280;  // logical size in screen points (pixels may be more on high-DPI)
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 0;     // frames per second at most (0: no cap beyond vsync)
    bool visible = true;  // hidden windows still draw (screenshots, benchmarks)
    bool gles = false;    // an OpenGL ES 3.0 context, the phones' API, instead of GL 3.3 core
};

// The game window with its OpenGL 3.3 core context (or OpenGL ES 3.0 when asked). F11 and Alt+Enter
// switch fullscreen; closing the window asks the run to end; losing focus or being minimised is
// reported so the game can pause.
class Window {
public:
    ~Window();
    // The window, or nothing with `error` saying why (no display, no GL 3.3).
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);

    // Handles the pending events; false once the window has been asked to close.
    bool pump();
    // Shows the frame just drawn and waits out the frame cap.
    void present();

    glm::ivec2 drawableSize() const;  // pixels
    glm::ivec2 windowSize() const;    // screen points
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    bool focused() const { return focused_; }
    bool closeRequested() const { return closing_; }
    void requestClose() { closing_ = true; }

    // Every SDL event, for input, before the window acts on it.
    std::function<void(const SDL_Event&)> onEvent;
    // Called with false when the window loses focus or is minimised, true when it is back.
    std::function<void(bool active)> onFocusChanged;

private:
    Window() = default;
    void setActive(bool active);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool closing_ = false;
    int frameCap_ = 0;
    unsigned long long lastPresent_ = 0;
};

}  // namespace sp
