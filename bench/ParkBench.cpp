// The whole park as a player plays it: "GamePlay" loaded, its task closed as a player closes
// it (so game time runs at scale 1), and the player running a route from start zone to start
// zone, steered by the stick along the navigation mesh. Every frame of physics, navigation,
// animation, UI and the park's own components is timed in CPU time of the main thread.
//
//   bench_park [--frames N] [--window WxH] [--lagoon]
//
// With --lagoon the park opens on the lagoon fight instead: the cutscene skipped, the player
// walks out along the jetty, dives in and fights the shark, shooting a bolt every two seconds
// (so the slow-motion chase is on for much of the time); the frames of the fight are timed.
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
#include "chores/dragdrop/DragDrop.h"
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
#include "platform/ui/Slider.h"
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

void report(const char* what, int frames, double firstFrame, const std::vector<double>& cpu,
            double gameSeconds, float timeScale) {
    double sum = 0;
    for (double c : cpu) sum += c;
    std::printf("bench_park: %s, headless, %d frames of 1/60 s\n", what, frames);
    std::printf("  start to the park's first frame  %.3f s\n", firstFrame);
    std::printf("  CPU per frame (ms)               median %.3f  p99 %.3f  worst %.3f  mean %.3f\n",
                percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0),
                sum / double(cpu.size()));
    std::printf("  game time passed                 %.2f s (time scale %.2f)\n", gameSeconds,
                timeScale);
}

// The lagoon: out along the jetty, the dive, then the timed frames of the fight.
int fightTheShark(GameSession& session, World& world, ThirdPersonCharacter& player,
                  MotionInput& motion, int frames, double firstFrame) {
    const float dt = 1.0f / 60.0f;
    std::string error;
    PathSteering steering;
    SceneObject* zone = world.find("Activities/Lagoon/DiveZone");
    if (!zone ||
        !steering.plan(world, player.transform().position(), zone->transform().position(), error)) {
        std::fprintf(stderr, "bench_park: no way to the lagoon's jetty: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 60 * 90 && !steering.arrived(); ++i) {
        const Camera* cam = Camera::main(world);
        motion.setSteer(steering.steer(world, player.transform().position(),
                                       cam ? &cam->transform() : nullptr, dt),
                        true);
        session.step(dt);
    }
    motion.setSteer(glm::vec2(0));
    session.step(dt);
    SceneObject* action = world.find("Canvas/controlsPanel/ActionButton");
    if (!action || !action->activeInHierarchy() || !action->getComponent<Button>()->click()) {
        std::fprintf(stderr, "bench_park: the jetty's end offered no dive\n");
        return 1;
    }
    session.step(dt);
    SceneObject* slider = world.find("Activities/Lagoon/LagoonCanvas/DivePanel/DiveSlider");
    SceneObject* fight = world.find("Activities/Lagoon/LagoonCanvas/FightLayer/FightPanel");
    if (!slider || !fight) {
        std::fprintf(stderr, "bench_park: the lagoon has no dive slider or fight panel\n");
        return 1;
    }
    slider->getComponent<DragDrop>()->onPointerDown(PointerEvent{});
    slider->getComponent<Slider>()->setValue(1);
    for (int i = 0; i < 600 && !fight->activeInHierarchy(); ++i) session.step(dt);
    slider->getComponent<DragDrop>()->onPointerUp(PointerEvent{});
    Button* fire =
        world.find("Activities/Lagoon/LagoonCanvas/FightLayer/FightPanel/Crossbow/FireButton")
            ->getComponent<Button>();
    if (!fight->activeInHierarchy() || !fire) {
        std::fprintf(stderr, "bench_park: the dive never reached the shark\n");
        return 1;
    }
    std::vector<double> cpu;
    cpu.reserve(std::size_t(frames));
    const double gameStart = world.time().time();
    for (int i = 0; i < frames; ++i) {
        // Ten taps load the crossbow, the eleventh shoots: a bolt every two seconds.
        if (i % 120 < 11 && fire->object().activeInHierarchy()) fire->click();
        const double t0 = threadCpuSeconds();
        session.step(dt);
        cpu.push_back((threadCpuSeconds() - t0) * 1000.0);
    }
    report("the lagoon fight", frames, firstFrame, cpu, world.time().time() - gameStart,
           world.time().timeScale());
    const auto* bars = world.find("Activities/Lagoon/LagoonCanvas/FightLayer/FightPanel");
    const Slider* shark =
        world.find("Activities/Lagoon/LagoonCanvas/FightLayer/FightPanel/SharkBar/Bar")
            ->getComponent<Slider>();
    const Slider* diver =
        world.find("Activities/Lagoon/LagoonCanvas/FightLayer/FightPanel/PlayerBar/Bar")
            ->getComponent<Slider>();
    std::printf("  the fight                        shark %.1f, diver %.1f%s\n", shark->value(),
                diver->value(), bars->activeSelf() ? "" : " (the shark is dead)");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    int frames = 3000;
    int width = 0, height = 0;
    bool lagoon = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--lagoon"))
            lagoon = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--window") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else {
            std::fprintf(stderr, "usage: bench_park [--frames N] [--window WxH] [--lagoon]\n");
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
    if (lagoon) {
        // The park opens on the stored activity: the store is written before the session
        // opens it.
        std::filesystem::create_directories(data);
        openSettings(data);
        settings().set("CurrentLevel", 9);
        settings().set("UnlockedLevel", 9);
    }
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

    if (lagoon) {
        const int code = fightTheShark(*session, world, *player, *motion, frames, firstFrame);
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        return code;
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
    double sum = 0;
    for (double c : cpu) sum += c;
    std::printf("bench_park: %s, %d frames of 1/60 s\n",
                width > 0
                    ? (std::to_string(width) + "x" + std::to_string(height) + " window").c_str()
                    : "headless",
                frames);
    std::printf("  start to the park's first frame  %.3f s\n", firstFrame);
    std::printf("  CPU per frame (ms)               median %.3f  p99 %.3f  worst %.3f  mean %.3f\n",
                percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0),
                sum / double(cpu.size()));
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
