// Memory per plain object (a transform and one small component), as the peak resident memory
// of a process that holds 50,000 of them, each way in its own process so one peak does not
// hide another:
//   bench_memory            runs every way below, each in a child process, and prints them
//   bench_memory code N     N objects made from code: the engine's own layout
//   bench_memory scene N    N objects loaded from a scene text: the layout plus the loader
//   bench_memory text N     only the scene text held in memory: the reference to subtract
// Each prints "<way> <objects> <peak KiB> <KiB above the start> <bytes per object>".
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SlabPool.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuild.h"

namespace sp {
namespace {

class Small : public Component {
public:
    static constexpr std::string_view kTypeName = "BenchSmall";
    static void describe(TypeBuilder<Small>& t) { t.field("value", &Small::value); }
    float value = 0;
};

long peakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::string sceneText(int n) {
    std::string text = "objects:\n";
    text.reserve(std::size_t(n) * 96);
    for (int i = 0; i < n; ++i)
        text += "  - {name: o" + std::to_string(i) + ", position: [" + std::to_string(i % 100) +
                ", 0, " + std::to_string(i / 100) +
                "], components: [{type: BenchSmall, fields: {value: 1.5}}]}\n";
    return text;
}

void report(const char* way, int n, long startKiB) {
    const long peak = peakKiB();
    std::printf("%s %d %ld %ld %.0f\n", way, n, peak, peak - startKiB,
                double(peak - startKiB) * 1024.0 / n);
}

int measure(const std::string& way, int n) {
    log().setEcho(false);
    registry().typeOf<Small>();
    if (way == "text") {
        const long start = peakKiB();
        std::string text = sceneText(n);
        report("text", n, start);
        return text.empty();
    }
    World world;
    if (way == "code") {
        const long start = peakKiB();
        for (int i = 0; i < n; ++i) {
            SceneObject* o = world.createDetached("o" + std::to_string(i));
            o->transform().setLocalPosition({float(i % 100), 0, float(i / 100)});
            o->addComponent<Small>()->value = 1.5f;
        }
        report("code", n, start);
        std::printf("  object %zu B, component %zu B, slabs %zu KiB\n", sizeof(SceneObject),
                    sizeof(Small), slab::reservedBytes() / 1024);
        return 0;
    }
    std::string text = sceneText(n);
    const long start = peakKiB();
    SceneBuild build(world, std::move(text), "bench.yaml", nullptr);
    if (!build.run()) {
        std::fprintf(stderr, "%s\n", build.error().c_str());
        return 1;
    }
    const std::vector<SceneObject*> roots = build.take();
    report("scene", n, start);
    return roots.size() == std::size_t(n) ? 0 : 1;
}

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
    if (argc >= 2) return sp::measure(argv[1], argc >= 3 ? std::atoi(argv[2]) : 50000);
    // Each way in a fresh process: peak resident memory only ever grows.
    for (const char* way : {"text", "code", "scene"}) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            char count[] = "50000";
            char* args[] = {argv[0], const_cast<char*>(way), count, nullptr};
            execv("/proc/self/exe", args);
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    return 0;
}
