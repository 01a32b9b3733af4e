/*
 * Opens an SDL window with an OpenGL context, feeds its events to the game and shows finished
 * frames. open either returns a window whose context has been checked or fills in the error and
 * returns null. After that, pump drains the event queue and keeps the focus, fullscreen and
 * closing state, while present swaps the buffers and holds the frame rate to the cap.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <memory>

namespace sp {

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        config.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here the half-built window is owned, so an early return runs the destructor on whatever
    // exists so far.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        // The destructor skips this when there is no window, so the subsystems are released here
        // instead.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    const char* wanted = config.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no ") + wanted + " context: " + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    // Needs the context made current by its creation. The result is ten times the major version
    // plus the minor, so 33 means 3.3.
    const int version = epoxy_gl_version();
    const bool es = !epoxy_is_desktop_gl();
    // The driver may give another kind or version than was asked for, so both are compared with
    // the request.
    if (es != config.gles || version < (config.gles ? 30 : 33)) {
        error = std::string(wanted) + " is needed, this system offers " +
                (es ? "OpenGL ES " : "OpenGL ") + std::to_string(version / 10) + "." +
                std::to_string(version % 10);
        return nullptr;
    }
    // Late swap tearing where the driver offers it, else plain vsync.
    if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    w->fullscreen_ = config.fullscreen;
    w->frameCap_ = config.frameCap;
    // Gives the first present a starting point for its frame cap.
    w->lastPresent_ = SDL_GetPerformanceCounter();
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::setActive(bool active) {
    // Minimising can bring both a minimise and a focus-loss event; the listener hears of the
    // change once.
    if (focused_ == active) return;
    focused_ = active;
    if (onFocusChanged) onFocusChanged(active);
}

void Window::setFullscreen(bool on) {
    // The flag follows only a switch that worked, so the next key toggle starts from the real
    // state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

bool Window::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The callback sees every event first, including those handled below.
        if (onEvent) onEvent(e);
        switch (e.type) {
            // Closing does not stop the loop: events still queued are handed out before pump
            // returns false.
            case SDL_QUIT: closing_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
            case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    setActive(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                         e.window.event == SDL_WINDOWEVENT_RESTORED)
                    setActive(true);
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    closing_ = true;
                break;
            case SDL_KEYDOWN:
                // A held key sends repeats, which would flip fullscreen back and forth.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11 ||
                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                    setFullscreen(!fullscreen_);
                break;
            default: break;
        }
    }
    return !closing_;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    if (frameCap_ > 0) {
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 frame = freq / static_cast<Uint64>(frameCap_);
        Uint64 now = SDL_GetPerformanceCounter();
        // Only a frame that finished early waits. With a cap of 50 and 1,000,000 ticks a second, a
        // frame is 20,000 ticks; after 12,500 the rest is 7.5 ms, cut to a delay of 7.
        if (now - lastPresent_ < frame) {
            Uint32 ms = static_cast<Uint32>((frame - (now - lastPresent_)) * 1000 / freq);
            if (ms > 0) SDL_Delay(ms);
        }
    }
    // Read again after the delay, so the next frame is timed from here and a late one is not made
    // up for.
    lastPresent_ = SDL_GetPerformanceCounter();
}

// In pixels, which can be more than the window size on a high-density display.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// In SDL's window units, the ones its mouse events use.
glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

}  // namespace sp
