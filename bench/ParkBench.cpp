// The whole park as a player plays it: "GamePlay" loaded, its task closed as a player closes
// it (so game time runs at scale 1), and the player running a route from start zone to start
// zone, steered by the stick along the navigation mesh. Every frame of physics, navigation,
// animation, UI and the park's own components is timed in CPU time of the main thread.
//
//   bench_park [--frames N] [--window WxH] [--chore office|garden|gym|photo]
//
// With --chore the park opens on that chore's activity instead, its cutscene skipped, and the
// chore is started as its zone's action button starts it; the chore's button is then held (the
// photo: the viewfinder is up and the shutter pressed a second in) while the frames are timed.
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
#include <string>
#include <vector>

#include "app/AllTypes.h"
#include "app/GameSession.h"
#include "core/triggers/TriggerEvent.h"
#include "platform/control/MotionInput.h"
#include "platform/control/PathSteering.h"
#include "platform/control/ThirdPersonCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlUiPainter.h"
#include "platform/render/ui/Font.h"
#include "platform/render/ui/UiDrawList.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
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

// A chore to time: its activity, the zone whose action button starts it, and the button held
// to do it (none: the photo, whose shutter is pressed once).
struct Chore {
    const char* name;
    int level;
    const char* zone;
    const char* hold;
};
const Chore kChores[] = {
    {"office", 6, "Activities/ParkHelper/Office/DeskZone",
     "Activities/ParkHelper/OfficeControls/Hold"},
    {"garden", 6, "Activities/ParkHelper/Garden/PlantZone1",
     "Activities/ParkHelper/GardenControls/Hold"},
    {"gym", 7, "Activities/Fitness/Gym/GymZone", "Activities/Fitness/GymControls/Hold"},
    {"photo", 7, "Activities/Fitness/PhotoSpot/PhotoZone", nullptr},
};
const char* const kShutter = "Activities/Fitness/PhotoViewfinder/Viewfinder/Shutter";

// Runs frames until the object at `path` is shown, at most `limit` of them.
template <class Step>
SceneObject* stepUntilShown(World& world, const char* path, int limit, Step&& step) {
    for (int i = 0; i < limit; ++i) {
        SceneObject* o = world.find(path);
        if (o && o->activeInHierarchy()) return o;
        step();
    }
    return nullptr;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    int frames = 3000;
    int width = 0, height = 0;
    const Chore* chore = nullptr;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--window") && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (!std::strcmp(argv[i], "--chore") && i + 1 < argc) {
            ++i;
            for (const Chore& c : kChores)
                if (!std::strcmp(argv[i], c.name)) chore = &c;
            bad = bad || !chore;
        } else {
            bad = true;
        }
    }
    if (bad) {
        std::fprintf(stderr,
                     "usage: bench_park [--frames N] [--window WxH] "
                     "[--chore office|garden|gym|photo]\n");
        return 2;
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
    if (chore) {
        session->openDevices();  // the store the park reads, before the park opens
        settings().set("UnlockedLevel", chore->level);
        settings().set("CurrentLevel", chore->level);
    }
    if (!session->start("GamePlay")) return 1;
    auto step = [&] {
        session->step(dt);
        if (drawing.window) drawing.frame(world);
    };
    step();
    const double firstFrame = std::chrono::duration<double>(Clock::now() - started).count();

    // A chore's activity opens on its cutscene, which the player skips.
    if (chore) {
        SceneObject* skip = stepUntilShown(world, "Canvas/CutsceneBar/SkipCutscene", 600, step);
        step();  // a finger's press and lift take a frame; the cutscene is under way by then
        if (!skip || !skip->getComponent<Button>() || !skip->getComponent<Button>()->click()) {
            std::fprintf(stderr, "bench_park: the %s activity's cutscene never showed\n",
                         chore->name);
            return 1;
        }
    }
    // The task shows half a second in; the player reads it and closes it.
    SceneObject* close = nullptr;
    for (int i = 0; i < 600; ++i) {
        step();
        SceneObject* panel = world.find("Canvas/TaskPanel");
        if (panel && panel->activeInHierarchy()) {
            close = world.find("Canvas/TaskPanel/TaskClose");
            break;
        }
    }
    if (!close || !close->getComponent<Button>() || !close->getComponent<Button>()->click()) {
        std::fprintf(stderr, "bench_park: the task panel never showed, or would not close\n");
        return 1;
    }
    ThirdPersonCharacter* player = nullptr;
    for (ThirdPersonCharacter* c : world.findComponents<ThirdPersonCharacter>())
        if (c->inControl()) player = c;
    MotionInput* motion = MotionInput::of(world);
    if (!player || !motion) {
        std::fprintf(stderr, "bench_park: no player to walk\n");
        return 1;
    }

    // The chore started from its zone, its controls waited for, and its button held.
    PointerEvents* hold = nullptr;
    if (chore) {
        SceneObject* zone = world.find(chore->zone);
        TriggerEvent* start = zone ? zone->getComponent<TriggerEvent>() : nullptr;
        if (!start) {
            std::fprintf(stderr, "bench_park: no %s to start the %s\n", chore->zone, chore->name);
            return 1;
        }
        start->InvokeFunction();
        SceneObject* shown = stepUntilShown(world, chore->hold ? chore->hold : kShutter, 600, step);
        hold = shown ? shown->getComponent<PointerEvents>() : nullptr;
        if (!shown || (chore->hold && !hold)) {
            std::fprintf(stderr, "bench_park: the %s's controls never showed\n", chore->name);
            return 1;
        }
        if (hold) hold->pointerDown.fire();
    }

    PathSteering steering;
    std::size_t leg = 0;
    auto nextLeg = [&] {
        for (std::size_t tries = 0; tries < std::size(kRoute); ++tries) {
            SceneObject* goal = world.find(kRoute[leg++ % std::size(kRoute)]);
            if (goal && steering.plan(world, player->transform().position(),
                                      goal->transform().position(), error))
                return true;
        }
        return false;
    };
    if (!chore && !nextLeg()) {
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
        if (!chore) {
            const Camera* cam = Camera::main(world);
            const glm::vec2 stick = steering.steer(world, player->transform().position(),
                                                   cam ? &cam->transform() : nullptr, dt);
            if (steering.arrived()) {
                ++legs;
                nextLeg();
            }
            motion->setSteer(stick, true);
        } else if (!chore->hold && i == 60) {
            if (SceneObject* shutter = world.find(kShutter))
                if (Button* b = shutter->getComponent<Button>()) b->click();
        }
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
    std::printf("bench_park: %s, %d frames of 1/60 s%s%s\n",
                width > 0
                    ? (std::to_string(width) + "x" + std::to_string(height) + " window").c_str()
                    : "headless",
                frames, chore ? ", during the " : "", chore ? chore->name : "");
    std::printf("  start to the park's first frame  %.3f s\n", firstFrame);
    std::printf("  CPU per frame (ms)               median %.3f  p99 %.3f  worst %.3f  mean %.3f\n",
                percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0),
                sum / double(cpu.size()));
    std::printf("  game time passed                 %.2f s (time scale %.2f)\n",
                world.time().time() - gameStart, world.time().timeScale());
    std::printf("  the player ran                   %.0f m, %d start zones reached\n", ran, legs);
    std::printf(
        "  resident memory                  %ld kB after 300 frames, %ld kB at the end (%+ld kB)\n",
        warmKb, endKb, endKb - warmKb);
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}
