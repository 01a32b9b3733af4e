/*
 * Remembers what the game asks of the system and passes it on through the callbacks that are set.
 */
#include "platform/window/Application.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sp {

void Application::quit() {
    if (!quitRequested_) logInfo("Quitting");
    quitRequested_ = true;
}

void Application::openLink(const std::string& address) {
    // Stored before the opener runs, so a refused address is still the last link.
    lastLink_ = address;
    logInfo("Opening " + address);
    if (linkOpener && !linkOpener(address)) logError("The system could not open " + address);
}

void Application::setFullscreen(bool on) {
    fullscreen_ = on;
    if (fullscreenSetter) fullscreenSetter(on);
}

Application& application() {
    if (World* w = World::current())
        if (Application* a = w->system<Application>()) return *a;
    // Shared by all calls that find no application, so what they ask is kept between calls.
    static Application idle;
    return idle;
}

}  // namespace sp
