// The whole park as a player plays it: "GamePlay" loaded, its task closed as a player closes
// it (so game time runs at scale 1), and the player running a route from start zone to start
// zone, steered by the stick along the navigation mesh. Every frame of physics, navigation,
// animation, UI and the park's own components is timed in CPU time of the main thread.
//
//   bench_park [--frames N] [--window WxH]
//   bench_park --ride slide|coaster|horse|helicopter
//   bench_park --sport hoops|darts|dodge
//   bench_park --chore office|garden|gym|photo
//   bench_park --lagoon
//
// With an activity named, its bot plays it instead, from the level button on, through a
// player's inputs alone (tests/scenarios, the same files ctest plays), and the frames of the
// part a player came for are timed: the ride from setting off to the level complete, the
// game from its first throw, a chore from its controls showing to the next part of the
// activity, the lagoon from the fight. Those runs are headless and as long as the bot's.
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
#include <string>
#include <vector>

#include "app/AllTypes.h"
#include "app/GameSession.h"
#include "app/scenario/ScenarioRunner.h"
#include "creatures/AIPark.h"
#include "creatures/NavigateToTarget1.h"
#include "creatures/SampleNavMesh.h"
#include "effects/motion/RotateHelper.h"
#include "effects/motion/Rotator.h"
#include "effects/sprites/TSpriteSheet.h"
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

// How many of a kind are running now: the figure is only worth something with the park alive.
template <typename T>
int running(const World& world) {
    int n = 0;
    for (const T* c : world.findComponents<T>())
        if (c->isActiveAndEnabled()) ++n;
    return n;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void printCpu(const std::vector<double>& cpu) {
    double sum = 0;
    for (double c : cpu) sum += c;
    std::printf("  CPU per frame (ms)               median %.3f  p99 %.3f  worst %.3f  mean %.3f\n",
                percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0),
                sum / double(cpu.size()));
}

// An activity as its bot plays it: the frames from the first on which `from` shows to the one
// on which `to` shows are timed.
struct Activity {
    const char* option;
    const char* name;
    const char* what;
    const char* bot;  // under tests/scenarios
    const char* from;
    const char* to;
};
constexpr const char* kComplete = "Canvas/LevelCompletePanel";
const Activity kActivities[] = {
    {"--ride", "slide", "the orange slide", "rides/BigSplashRide.yaml",
     "Activities/BigSplash/Slides/LeftKit/RideCamera", kComplete},
    {"--ride", "coaster", "the coaster's three laps", "rides/CoasterRide.yaml",
     "Activities/Coaster/Ride/RideCamera", kComplete},
    {"--ride", "horse", "the trail ride", "riding/TrailRide.yaml", "Park/Stable/RideHorse",
     kComplete},
    {"--ride", "helicopter", "the sky tour's flight", "riding/SkyTour.yaml",
     "Activities/SkyTour/SkyCanvas/Controls", kComplete},
    {"--sport", "hoops", "hoops", "sports/HoopsBot.yaml", "Activities/Hoops/GameCanvas/Throw1",
     kComplete},
    {"--sport", "darts", "darts", "sports/DartsBot.yaml", "Activities/Darts/DartsCanvas/Play/Throw",
     kComplete},
    {"--sport", "dodge", "the dodge run", "sports/DodgeRunBot.yaml",
     "Activities/DodgeRun/DodgeCanvas/Jump", kComplete},
    {"--chore", "office", "the office work", "PlayParkHelper.yaml",
     "Activities/ParkHelper/OfficeControls/Hold", "Activities/ParkHelper/Garden/Trail0"},
    {"--chore", "garden", "the watering of the garden", "PlayParkHelper.yaml",
     "Activities/ParkHelper/Garden/Trail0", kComplete},
    // The gym ends as the family's cutscene starts.
    {"--chore", "gym", "the gym's five exercises", "PlayFitness.yaml",
     "Activities/Fitness/GymControls/Hold", "Canvas/CutsceneBar"},
    {"--chore", "photo", "the family's photo", "PlayFitness.yaml",
     "Activities/Fitness/PhotoSpot/Family", kComplete},
    {"--lagoon", nullptr, "the lagoon fight", "LagoonFightWon.yaml",
     "Activities/Lagoon/LagoonCanvas/FightLayer/FightPanel", kComplete},
};

bool shown(World& world, const char* path) {
    const SceneObject* o = world.find(path);
    return o && o->activeInHierarchy();
}

// The activity's bot played with its frames timed; 1 when the bot failed or the timed part
// never began or ended.
int timeActivity(const Activity& activity) {
    const std::string bot = std::string(SP_SOURCE_DIR "/tests/scenarios/") + activity.bot;
    std::vector<double> cpu;
    bool began = false, ended = false;
    double t0 = 0, gameStart = 0, gameEnd = 0;
    ScenarioHooks hooks;
    hooks.beforeFrame = [&](World&) { t0 = threadCpuSeconds(); };
    hooks.afterFrame = [&](World& world) {
        if (began && !ended) {
            cpu.push_back((threadCpuSeconds() - t0) * 1000.0);
            gameEnd = world.time().time();
        }
        if (!began && shown(world, activity.from)) {
            began = true;
            gameStart = world.time().time();
        }
        if (began && !ended && !cpu.empty() && shown(world, activity.to)) ended = true;
    };
    SessionConfig config;
    config.seed = 1;  // the same run every time
    const auto started = Clock::now();
    const int code = runScenario(bot, config, "", hooks);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (cpu.empty() || !ended) {
        std::fprintf(stderr, "bench_park: %s: %s never %s\n", activity.bot,
                     cpu.empty() ? activity.from : activity.to,
                     cpu.empty() ? "showed" : "followed");
        return 1;
    }
    std::printf("bench_park: %s, headless, %zu frames timed (the bot ran %.1f s in all)\n",
                activity.what, cpu.size(), seconds);
    printCpu(cpu);
    std::printf("  game time passed                 %.2f s\n", gameEnd - gameStart);
    if (code != 0) std::fprintf(stderr, "bench_park: the bot of %s failed\n", activity.bot);
    return code == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    int frames = 3000;
    int width = 0, height = 0;
    bool walkOptions = false;
    const Activity* activity = nullptr;
    bool bad = false;
    for (int i = 1; i < argc && !bad; ++i) {
        const Activity* named = nullptr;
        for (const Activity& a : kActivities)
            if (!std::strcmp(argv[i], a.option) &&
                (!a.name || (i + 1 < argc && !std::strcmp(argv[i + 1], a.name))))
                named = &a;
        if (named) {
            bad = activity != nullptr;
            activity = named;
            i += named->name ? 1 : 0;
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
            walkOptions = true;
        } else if (!std::strcmp(argv[i], "--window") && i + 1 < argc) {
            bad =
                std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0;
            walkOptions = true;
        } else {
            bad = true;
        }
    }
    // An activity's frames are its bot's, and the bot taps where a headless screen has its
    // buttons: --frames and --window go with the walk through the park.
    if (bad || (activity && walkOptions)) {
        std::fprintf(stderr,
                     "usage: bench_park [--frames N] [--window WxH]\n"
                     "       bench_park --ride slide|coaster|horse|helicopter\n"
                     "       bench_park --sport hoops|darts|dodge\n"
                     "       bench_park --chore office|garden|gym|photo\n"
                     "       bench_park --lagoon\n");
        return 2;
    }
    log().setEcho(false);
    registerAllTypes();
    if (activity) return timeActivity(*activity);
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
    auto step = [&] {
        session->step(dt);
        if (drawing.window) drawing.frame(world);
    };
    step();
    const double firstFrame = std::chrono::duration<double>(Clock::now() - started).count();

    SceneObject* close = nullptr;
    // An activity that opens on a cutscene shows its task when the cutscene ends (or is
    // skipped, as a player in a hurry does).
    for (int i = 0; i < 2400; ++i) {
        step();
        if (SceneObject* skip = world.find("Canvas/CutsceneBar/SkipCutscene"))
            if (skip->activeInHierarchy() && i % 30 == 0) skip->getComponent<Button>()->click();
        SceneObject* panel = world.find("Canvas/TaskPanel");
        if (panel && panel->activeInHierarchy()) close = world.find("Canvas/TaskPanel/TaskClose");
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
    const int walkers = running<AIPark>(world), carts = running<NavigateToTarget1>(world),
              chasers = running<SampleNavMesh>(world), sprites = running<TSpriteSheet>(world),
              turning = running<Rotator>(world) + running<RotateHelper>(world);
    std::printf("bench_park: %s, %d frames of 1/60 s\n",
                width > 0
                    ? (std::to_string(width) + "x" + std::to_string(height) + " window").c_str()
                    : "headless",
                frames);
    std::printf("  start to the park's first frame  %.3f s\n", firstFrame);
    printCpu(cpu);
    std::printf("  game time passed                 %.2f s (time scale %.2f)\n",
                world.time().time() - gameStart, world.time().timeScale());
    std::printf("  the player ran                   %.0f m, %d start zones reached\n", ran, legs);
    std::printf(
        "  running at the end               %d walkers, %d carts, %d chasers, %d sprite "
        "sheets, %d turning props\n",
        walkers, carts, chasers, sprites, turning);
    std::printf(
        "  resident memory                  %ld kB after 300 frames, %ld kB at the end (%+ld kB)\n",
        warmKb, endKb, endKb - warmKb);
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}
