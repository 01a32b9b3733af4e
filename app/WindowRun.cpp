#include "app/WindowRun.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "app/FocusPause.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "platform/control/FreeLookCamera.h"
#include "platform/control/MotionInput.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ScreenshotFolder.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlUiPainter.h"
#include "platform/render/ui/Font.h"
#include "platform/render/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/AppLifecycle.h"
#include "platform/window/Application.h"
#include "platform/window/Window.h"

namespace sp {

namespace {

// F12: the frame just drawn, into the player's pictures folder, with a line saying where.
void saveScreenshot(gl::GlRenderer& renderer, glm::ivec2 size) {
    const std::filesystem::path folder = screenshotFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path file = folder / screenshotName(folder, local);
    std::string error;
    // The folder's error is tested first, so pixels are read back only when there is somewhere to
    // write them.
    if (ec)
        error = "cannot make " + folder.string() + ": " + ec.message();
    else if (writePng(file.string(), size.x, size.y, renderer.readPixels(size), error)) {
        logInfo("Screenshot saved to " + file.string());
        return;
    }
    logError("Screenshot not saved: " + error);
}

// The UI's pointer for each SDL finger: 1, 2, ... in the order fingers go down, each kept
// until it lifts, so a thumb on the joystick and one dragging the view are two pointers.
class FingerPointers {
public:
    // With fingers A and B down as 1 and 2, lifting A frees 1 for the next finger while B stays 2.
    // The entry is erased only after its id is read, so the Up event carries the same pointer as
    // the Down.
    int of(SDL_FingerID finger, bool lifting) {
        auto it = ids_.find(finger);
        int id = 1;
        if (it != ids_.end()) {
            id = it->second;
        } else {
            while (taken(id)) ++id;
            ids_[finger] = id;
        }
        if (lifting) ids_.erase(finger);
        return id;
    }

private:
    bool taken(int id) const {
        for (const auto& [f, used] : ids_)
            if (used == id) return true;
        return false;
    }
    std::map<SDL_FingerID, int> ids_;
};

// The mouse's left button as the UI's pointer 0 and each finger as a pointer of its own, in
// drawable pixels from the bottom-left.
void routePointer(const SDL_Event& e, UiSystem& ui, const Window& window, FingerPointers& fingers) {
    const glm::vec2 win(window.windowSize()), px(window.drawableSize());
    // Mouse positions come in window points from the top-left. In an 800x600 window with 1600x1200
    // pixels, (100, 50) becomes (200, 1100). The floor of 1 avoids dividing by a zero window size.
    auto fromWindow = [&](float x, float y) {
        glm::vec2 s = px / glm::max(win, glm::vec2(1));
        return glm::vec2(x * s.x, px.y - y * s.y);
    };
    // SDL gives finger positions as fractions of the window, also from the top: (0.5, 0.25) on
    // 1600x1200 pixels becomes (800, 900).
    auto fromTouch = [&](float x, float y) { return glm::vec2(x * px.x, (1 - y) * px.y); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event. Those are skipped here and below, or
            // one finger would act both as pointer 0 and as its own pointer.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                ui.pointer(fromWindow(e.button.x, e.button.y), PointerPhase::Down);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                ui.pointer(fromWindow(e.button.x, e.button.y), PointerPhase::Up);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering sends the UI nothing.
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                ui.pointer(fromWindow(e.motion.x, e.motion.y), PointerPhase::Move);
            break;
        case SDL_FINGERDOWN:
            ui.pointer(fromTouch(e.tfinger.x, e.tfinger.y), PointerPhase::Down,
                       fingers.of(e.tfinger.fingerId, false));
            break;
        case SDL_FINGERMOTION:
            ui.pointer(fromTouch(e.tfinger.x, e.tfinger.y), PointerPhase::Move,
                       fingers.of(e.tfinger.fingerId, false));
            break;
        case SDL_FINGERUP:
            ui.pointer(fromTouch(e.tfinger.x, e.tfinger.y), PointerPhase::Up,
                       fingers.of(e.tfinger.fingerId, true));
            break;
        default: break;
    }
}

// Lets the world take pictures through one camera (the game's photo camera) with the window's
// renderer, at the quality the player chose, until it goes out of scope.
class PictureTakerScope {
public:
    PictureTakerScope(RenderSystem* render, const World& world, gl::GlRenderer& renderer)
        : render_(render) {
        if (!render_) return;
        render_->pictureTaker = [render, &world, &renderer](const Camera& camera, glm::ivec2 size,
                                                            std::vector<std::uint8_t>& rgba,
                                                            std::string&) {
            const RenderQuality quality = qualityOf(render->quality);
            PlanOptions options;
            options.shadowMapSize = quality.shadowMapSize;
            options.shadowDistanceScale = quality.shadowDistanceScale;
            options.onlyCamera = &camera;
            rgba = renderer.drawPicture(planFrame(world, size, options), size);
            return true;
        };
    }
    ~PictureTakerScope() {
        if (render_) render_->pictureTaker = nullptr;
    }
    PictureTakerScope(const PictureTakerScope&) = delete;
    PictureTakerScope& operator=(const PictureTakerScope&) = delete;

private:
    RenderSystem* render_;
};

// Puts every camera that draws at the scene's object Viewpoints/NAME and stops the player's
// from following, for pictures of the park from set places. Called every frame, since a
// cutscene or a ride may draw through a camera of its own meanwhile; false when there is no
// such viewpoint.
bool lookFromViewpoint(World& world, const std::string& name) {
    SceneObject* view = world.find("Viewpoints/" + name);
    const std::vector<Camera*> cameras = Camera::allCameras(world);
    if (!view || cameras.empty()) return false;
    for (Camera* camera : cameras) {
        if (FreeLookCamera* rig = camera->object().getComponent<FreeLookCamera>())
            rig->setEnabled(false);
        camera->transform().setPositionAndRotation(view->transform().position(),
                                                   view->transform().rotation());
    }
    return true;
}

int play(const Options& o, const SessionConfig& sessionConfig) {
    // A scene that does not exist is a bad command line: said before any window opens.
    std::string error;
    auto session = GameSession::open(sessionConfig, error);
    if (!session) {
        if (!error.empty()) std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }
    const std::string scene = session->startingScene(o.scene, error);
    if (scene.empty()) {
        std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }
    if (!session->makeDataFolder(error)) {
        std::fprintf(stderr, "summerpark: %s\n", error.c_str());
        return 2;
    }

    WindowConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    config.gles = o.gles;
    auto window = Window::open(config, error);
    if (!window) {
        logError("summerpark: " + error);
        return 1;
    }
    gl::GlRenderer renderer;
    gl::GlUiPainter painter;
    if (!renderer.init(error) || !painter.init(error)) {
        logError("summerpark: " + error);
        return 1;
    }

    World& world = session->world();
    AppLifecycle& app = world.addSystem<AppLifecycle>();
    RenderSystem* render = world.system<RenderSystem>();
    // The game's photo camera draws through the window's renderer, for as long as it lives.
    PictureTakerScope pictures(render, world, renderer);
    Input* input = world.system<Input>();
    UiSystem* ui = world.system<UiSystem>();
    SdlInput sdlInput;
    FingerPointers fingers;
    MotionInput* motion = world.system<MotionInput>();
    app.addListener([input, motion](bool active) {
        if (!active && input) input->releaseAll();
        if (!active && motion) motion->releaseAll();
    });
    pauseOnFocusLoss(world, app);
    window->onFocusChanged = [&app](bool active) { app.setActive(active); };
    bool screenshotAsked = false;
    window->onEvent = [&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat)
            screenshotAsked = true;
        if (input) sdlInput.handle(e, *input);
        if (ui) routePointer(e, *ui, *window, fingers);
    };
    if (Application* application = world.system<Application>()) {
        application->linkOpener = [](const std::string& address) {
            return SDL_OpenURL(address.c_str()) == 0;
        };
        application->fullscreenSetter = [&window](bool on) { window->setFullscreen(on); };
        application->fullscreenGetter = [&window] { return window->fullscreen(); };
        application->windowModeFromCommandLine = o.windowModeGiven;
    }
    if (!session->start(scene)) return 1;
    if (!o.viewpoint.empty() && !lookFromViewpoint(world, o.viewpoint)) {
        std::fprintf(stderr, "summerpark: the scene has no viewpoint called %s\n",
                     o.viewpoint.c_str());
        return 2;
    }

    FontLibrary fonts;
    UiDrawList uiList;
    // With a fixed number of frames every frame is 1/60 s, so a screenshot shows the same
    // moment on every machine.
    const bool fixedStep = o.frames >= 0;
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (true) {
        const bool open = window->pump();
        const bool lastFrame =
            !open || session->quitRequested() || (o.frames >= 0 && frames + 1 >= o.frames);
        const glm::ivec2 drawable = glm::max(window->drawableSize(), glm::ivec2(1));
        const glm::ivec2 points = window->windowSize();
        sdlInput.setViewport(points.x, points.y, drawable.x, drawable.y);
        if (ui) ui->setScreenSize(glm::vec2(drawable));
        if (render) render->screen = drawable;

        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(double(now - last) / double(SDL_GetPerformanceFrequency()));
        last = now;
        if (fixedStep) dt = 1.0f / 60.0f;
        session->step(std::min(dt, 0.1f));  // a long stall (a drag of the window) is not a leap
        if (!o.viewpoint.empty()) lookFromViewpoint(world, o.viewpoint);

        // The world at the quality setting's share of the pixels and shadows (the command
        // line's, for this run only, when it chose one); the UI always at the window's own.
        const RenderQuality quality = qualityOf(o.quality ? *o.quality
                                                : render  ? render->quality
                                                          : QualityPreset::High);
        const glm::ivec2 worldPixels = glm::max(
            glm::ivec2(glm::round(glm::vec2(drawable) * quality.resolutionScale)), glm::ivec2(1));
        PlanOptions planOptions;
        planOptions.shadowMapSize = quality.shadowMapSize;
        planOptions.shadowDistanceScale = quality.shadowDistanceScale;
        const FramePlan plan = planFrame(world, worldPixels, planOptions);
        renderer.draw(plan, worldPixels, drawable);
        buildUiDrawList(world, glm::vec2(drawable), fonts, uiList);
        const int uiCalls = painter.draw(uiList, drawable, renderer);
        if (render) {
            render->lastDrawCalls = renderer.drawCalls() + uiCalls;
            render->lastObjectsDrawn = plan.itemCount();
        }
        ++frames;
        if (screenshotAsked) {
            screenshotAsked = false;
            saveScreenshot(renderer, drawable);
        }
        if (lastFrame && !o.screenshot.empty()) {
            if (!writePng(o.screenshot, drawable.x, drawable.y, renderer.readPixels(drawable),
                          error)) {
                logError("summerpark: " + error);
                return 1;
            }
            logInfo("summerpark: wrote " + o.screenshot);
        }
        window->present();
        if (lastFrame) break;
    }
    logInfo("summerpark: " + std::to_string(frames) + " frames");
    return 0;
}
}  // namespace

// The SDL users are locals of `play`, so each of its returns, early ones included, destroys them
// before SDL_Quit. One created here instead would outlive SDL.
int runWindow(const Options& o, const SessionConfig& config) {
    const int code = play(o, config);
    // Everything that used SDL (window, audio device, controllers) is gone by now.
    SDL_Quit();
    return code;
}

}  // namespace sp
