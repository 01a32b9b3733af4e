// The whole park as a player plays it: "GamePlay" loaded, its task closed as a player closes
// it (so game time runs at scale 1), and the player running a route from start zone to start
// zone, steered by the stick along the navigation mesh. Every frame of physics, navigation,
// animation, UI and the park's own components is timed in CPU time of the main thread.
//
//   bench_park [--frames N] [--window WxH] [--ride horse|helicopter]
//
// With --ride horse it plays the trail ride instead: the cutscene skipped, the walk to the
// stable and the ride paid for untimed, then the frames timed while the horse gallops through
// the trail's gates (until the finish or N frames). With --ride helicopter, the sky tour: the
// walk up the hill, boarding and take-off untimed, then N frames timed while the helicopter
// flies wide circles over the park with W and E held.
//
// Headless by default; with --window it draws every frame in a real window too (run it under
// Xvfb on a machine without a display). Prints the time to the park's first frame, the median,
// 99th percentile and worst frame, the game time that passed and how far the player ran, and
// the memory held after warming up and at the end.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AllTypes.h"
#include "app/GameSession.h"
#include "core/progress/PlayerPrefsManager.h"
#include "platform/control/MotionInput.h"
#include "platform/control/PathSteering.h"
#include "platform/control/ThirdPersonCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlUiPainter.h"
#include "platform/render/ui/Font.h"
#include "platform/render/ui/UiDrawList.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

namespace {

using namespace sp;
using Clock = std::chrono::steady_clock;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Resident memory of the process, in kilobytes.
long residentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The route: the activities' start zones in the order a day in the park might take them.
const char* kRoute[] = {
    "Park/WaterWorld/StartZone",      "Park/Helipad/StartZone",     "Park/Lagoon/StartZone",
    "Park/CoasterLoop/StartZone",     "Park/Stable/StartZone",      "Park/StaffBuilding/GymStart",
    "Park/StaffBuilding/OfficeStart", "Park/DodgeCourse/StartZone", "Park/SportsCourt/DartsStart",
    "Park/SportsCourt/HoopsStart",    "Park/Entrance/Plaza",
};

// The trail ride's gates, in the order they are ridden.
const char* kTrailGates[] = {
    "Activities/TrailRide/Route/Gate0", "Activities/TrailRide/Route/Gate1",
    "Activities/TrailRide/Route/Gate2", "Activities/TrailRide/Route/Gate3",
    "Activities/TrailRide/Route/Gate4", "Activities/TrailRide/Route/Gate5",
    "Activities/TrailRide/Route/Gate6",
};

bool clickWhenShown(World& world, const char* path, const std::function<void()>& step) {
    for (int i = 0; i < 900; ++i) {
        SceneObject* o = world.find(path);
        if (o && o->activeInHierarchy())
            if (Button* b = o->getComponent<Button>(); b && b->click()) return true;
        step();
    }
    std::fprintf(stderr, "bench_park: %s never showed\n", path);
    return false;
}

// Walks whoever is in control to `path` along the navigation mesh, untimed.
bool walkTo(World& world, const char* path, const std::function<void()>& step, float dt) {
    // The first in control, as the scenarios' walk takes it: the park's walkers come after.
    ThirdPersonCharacter* walker = nullptr;
    for (ThirdPersonCharacter* c : world.findComponents<ThirdPersonCharacter>())
        if (c->inControl() && !walker) walker = c;
    SceneObject* goal = world.find(path);
    MotionInput* motion = MotionInput::of(world);
    PathSteering steering;
    std::string error;
    if (!walker || !goal || !motion ||
        !steering.plan(world, walker->transform().position(), goal->transform().position(),
                       error)) {
        std::fprintf(stderr, "bench_park: no way to %s %s\n", path, error.c_str());
        return false;
    }
    for (int i = 0; i < 60 * 90 && !steering.arrived(); ++i) {
        const Camera* cam = Camera::main(world);
        motion->setSteer(steering.steer(world, walker->transform().position(),
                                        cam ? &cam->transform() : nullptr, dt),
                         true);
        step();
    }
    motion->setSteer(glm::vec2(0));
    return steering.arrived();
}

// Up to the moment the horse sets off: the cutscene skipped, the task closed, the walk to the
// stable, Pepper paid for and mounted, the gallop button held.
bool startTrailRide(World& world, const std::function<void()>& step, float dt) {
    if (!clickWhenShown(world, "Canvas/CutsceneBar/SkipCutscene", step) ||
        !clickWhenShown(world, "Canvas/TaskPanel/TaskClose", step) ||
        !walkTo(world, "Activities/TrailRide/StableGate", step, dt) ||
        !clickWhenShown(world, "Canvas/controlsPanel/ActionButton", step) ||
        !clickWhenShown(world, "Activities/TrailRide/StableCanvas/HorsePanel/Card/Ride", step))
        return false;
    for (int i = 0; i < 600; ++i) {
        SceneObject* gallop = world.find("Canvas/controlsPanel/GallopButton");
        if (gallop && gallop->activeInHierarchy()) return sendPointerDown(*gallop);
        step();
    }
    std::fprintf(stderr, "bench_park: the ride never started\n");
    return false;
}

// Into the helicopter and up, untimed: the cutscene skipped, the task closed, the walk up the
// hill, the action button, the engine started, a few seconds to lift off.
SceneObject* takeOff(World& world, const std::function<void()>& step, float dt) {
    if (!clickWhenShown(world, "Canvas/CutsceneBar/SkipCutscene", step) ||
        !clickWhenShown(world, "Canvas/TaskPanel/TaskClose", step) ||
        !walkTo(world, "Activities/SkyTour/Boarding", step, dt) ||
        !clickWhenShown(world, "Canvas/controlsPanel/ActionButton", step))
        return nullptr;
    step();
    SceneObject* engine = world.find("Activities/SkyTour/SkyCanvas/Controls/EngineUp");
    SceneObject* heli = world.find("Park/Helipad/Helicopter");
    if (!engine || !heli || !sendPointerDown(*engine)) {
        std::fprintf(stderr, "bench_park: no helicopter to fly\n");
        return nullptr;
    }
    step();
    sendPointerUp(*engine);
    for (int i = 0; i < 240; ++i) step();
    return heli;
}

struct Drawing {
    std::unique_ptr<Window> window;
    gl::GlRenderer renderer;
    gl::GlUiPainter painter;
    FontLibrary fonts;
    UiDrawList uiList;

    void frame(World& world) {
        window->pump();
        const glm::ivec2 drawable = glm::max(window->drawableSize(), glm::ivec2(1));
        if (UiSystem* ui = world.system<UiSystem>()) ui->setScreenSize(glm::vec2(drawable));
        if (RenderSystem* render = world.system<RenderSystem>()) render->screen = drawable;
        renderer.draw(planFrame(world, drawable), drawable);
        buildUiDrawList(world, glm::vec2(drawable), fonts, uiList);
        painter.draw(uiList, drawable, renderer);
        window->present();
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    int frames = 3000;
    int width = 0, height = 0;
    bool horse = false, helicopter = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--window") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--ride") && i + 1 < argc &&
                 !std::strcmp(argv[i + 1], "horse"))
            horse = (++i, true);
        else if (!std::strcmp(argv[i], "--ride") && i + 1 < argc &&
                 !std::strcmp(argv[i + 1], "helicopter"))
            helicopter = (++i, true);
        else {
            std::fprintf(
                stderr,
                "usage: bench_park [--frames N] [--window WxH] [--ride horse|helicopter]\n");
            return 2;
        }
    }
    log().setEcho(false);
    registerAllTypes();
    SessionConfig config;
    config.headless = width <= 0;
    const std::string data = "/tmp/sp_bench_park_" + std::to_string(::getpid());
    config.dataDir = data;
    std::string error;
    auto session = GameSession::open(config, error);
    if (!session) {
        std::fprintf(stderr, "bench_park: %s\n", error.c_str());
        return 1;
    }
    Drawing drawing;
    if (width > 0) {
        WindowConfig wc;
        wc.width = width;
        wc.height = height;
        wc.vsync = false;  // the frame's own cost, not the display's pace
        drawing.window = Window::open(wc, error);
        if (!drawing.window || !drawing.renderer.init(error) || !drawing.painter.init(error)) {
            std::fprintf(stderr, "bench_park: %s\n", error.c_str());
            return 1;
        }
    }
    World& world = session->world();
    const float dt = 1.0f / 60.0f;
    if (!session->start("GamePlay")) return 1;
    // The settings store opens with the session's start: the activity is chosen there, and the
    // park opened again on it, as the level selection does.
    if (horse || helicopter) {
        PlayerPrefsManager::UnlockedActivityPref(horse ? 2 : 8);
        PlayerPrefsManager::ActivityPref(horse ? 2 : 8);
        if (!session->scenes().loadSceneNow("GamePlay")) return 1;
    }
    std::function<void()> step = [&] {
        session->step(dt);
        if (drawing.window) drawing.frame(world);
    };
    step();
    const double firstFrame = std::chrono::duration<double>(Clock::now() - started).count();

    if (helicopter) {
        SceneObject* heli = takeOff(world, step, dt);
        if (!heli) return 1;
        Input& keys = input();
        keys.holdKey("w");
        keys.holdKey("e");
        std::vector<double> cpu;
        cpu.reserve(std::size_t(frames));
        glm::vec3 last = heli->transform().position();
        double flown = 0;
        for (int i = 0; i < frames; ++i) {
            const double t0 = threadCpuSeconds();
            step();
            cpu.push_back((threadCpuSeconds() - t0) * 1000.0);
            const glm::vec3 now = heli->transform().position();
            flown += glm::distance(now, last);
            last = now;
        }
        double sum = 0;
        for (double c : cpu) sum += c;
        std::printf("bench_park: flying the helicopter, %s, %d frames of 1/60 s\n",
                    width > 0 ? "in a window" : "headless", frames);
        std::printf("  start to the park's first frame  %.3f s\n", firstFrame);
        std::printf(
            "  CPU per frame (ms)               median %.3f  p99 %.3f  worst %.3f  mean %.3f\n",
            percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0),
            sum / double(cpu.size()));
        std::printf("  the helicopter flew              %.0f m, %.1f m up at the end\n", flown,
                    heli->transform().position().y);
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        return 0;
    }
    // The task shows half a second in; the player reads it and closes it.
    if (horse ? !startTrailRide(world, step, dt)
              : !clickWhenShown(world, "Canvas/TaskPanel/TaskClose", step))
        return 1;
    ThirdPersonCharacter* player = nullptr;
    for (ThirdPersonCharacter* c : world.findComponents<ThirdPersonCharacter>())
        if (c->inControl() && !player) player = c;
    MotionInput* motion = MotionInput::of(world);
    if (!player || !motion) {
        std::fprintf(stderr, "bench_park: no player to walk\n");
        return 1;
    }

    PathSteering steering;
    std::size_t leg = 0;
    const std::size_t legCount = horse ? std::size(kTrailGates) : std::size(kRoute);
    auto nextLeg = [&] {
        for (std::size_t tries = 0; tries < legCount; ++tries) {
            SceneObject* goal =
                world.find(horse ? kTrailGates[leg++ % legCount] : kRoute[leg++ % legCount]);
            if (goal && steering.plan(world, player->transform().position(),
                                      goal->transform().position(), error))
                return true;
        }
        return false;
    };
    if (!nextLeg()) {
        std::fprintf(stderr, "bench_park: no way along the route: %s\n", error.c_str());
        return 1;
    }

    std::vector<double> cpu;
    cpu.reserve(std::size_t(frames));
    const double gameStart = world.time().time();
    glm::vec3 last = player->transform().position();
    double ran = 0;
    long warmKb = 0;
    int legs = 0;
    for (int i = 0; i < frames; ++i) {
        const Camera* cam = Camera::main(world);
        const glm::vec2 stick = steering.steer(world, player->transform().position(),
                                               cam ? &cam->transform() : nullptr, dt);
        if (steering.arrived()) {
            ++legs;
            // The ride is over at the finish: what follows is the level-complete panel.
            if (horse && legs == int(legCount)) break;
            nextLeg();
        }
        motion->setSteer(stick, true);
        const double t0 = threadCpuSeconds();
        step();
        cpu.push_back((threadCpuSeconds() - t0) * 1000.0);
        const glm::vec3 now = player->transform().position();
        ran += glm::length(glm::vec2(now.x - last.x, now.z - last.z));
        last = now;
        if (i == std::min(frames - 1, 300)) warmKb = residentKb();
    }
    const long endKb = residentKb();
    double sum = 0;
    for (double c : cpu) sum += c;
    std::printf("bench_park: %s%s, %d frames of 1/60 s\n", horse ? "riding the trail, " : "",
                width > 0
                    ? (std::to_string(width) + "x" + std::to_string(height) + " window").c_str()
                    : "headless",
                int(cpu.size()));
    std::printf("  start to the park's first frame  %.3f s\n", firstFrame);
    std::printf("  CPU per frame (ms)               median %.3f  p99 %.3f  worst %.3f  mean %.3f\n",
                percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0),
                sum / double(cpu.size()));
    std::printf("  game time passed                 %.2f s (time scale %.2f)\n",
                world.time().time() - gameStart, world.time().timeScale());
    std::printf("  the player ran                   %.0f m, %d %s reached\n", ran, legs,
                horse ? "gates" : "start zones");
    std::printf(
        "  resident memory                  %ld kB after 300 frames, %ld kB at the end (%+ld kB)\n",
        warmKb, endKb, endKb - warmKb);
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}
