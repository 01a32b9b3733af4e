#pragma once
#include <functional>
#include <string>

#include "platform/core/WorldSystem.h"

namespace sp {

// The application as the game reaches it: asking to quit, and handing an address to the
// system's browser or store. The window run connects both to the real system; headless runs
// and tests only remember what was asked, so menus behave the same with or without a window.
class Application : public WorldSystem {
public:
    // Asks the run to end after the current frame.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Hands `address` to the system, which decides whether a browser or a store opens.
    void openLink(const std::string& address);
    // The last address handed over; empty before the first.
    const std::string& lastLink() const { return lastLink_; }

    // Fullscreen or windowed, as the player's setting asks; headless runs only remember it.
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreenGetter ? fullscreenGetter() : fullscreen_; }

    // True when the command line said --windowed or --fullscreen: the player's stored choice
    // then waits until they change it while playing.
    bool windowModeFromCommandLine = false;

    // Opens an address for real; set by the window run. False when the system refused.
    std::function<bool(const std::string&)> linkOpener;
    // Switches the window and reads what it is (F11 switches it too); set by the window run.
    std::function<void(bool)> fullscreenSetter;
    std::function<bool()> fullscreenGetter;

private:
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    std::string lastLink_;
};

// The running world's application; a quiet one that only remembers when the world has none.
Application& application();

}  // namespace sp
