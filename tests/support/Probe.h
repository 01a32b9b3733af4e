#pragma once
// A component that writes every hook it receives into a shared journal, so tests can assert
// the exact order the world delivered them in.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp::test {

struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    std::size_t count(const std::string& s) const {
        std::size_t n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
    // The lines that contain `needle` (say, only the operation calls, not the hooks).
    std::vector<std::string> only(std::string_view needle) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.find(needle) != std::string::npos) out.push_back(l);
        return out;
    }
    std::ptrdiff_t indexOf(const std::string& s) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
};

class Probe : public Component {
public:
    static constexpr std::string_view kTypeName = "Probe";
    static void describe(TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label);
        t.op("Ping", &Probe::Ping);
        t.op<int>("Ping", &Probe::PingInt);
        t.op<float>("Ping", &Probe::PingFloat);
        t.op<bool>("Toggle", &Probe::Toggle);
        t.routine("Ticker", &Probe::Ticker);
    }

    std::string label = "p";
    Journal* journal = nullptr;
    std::function<void(Probe&)> onCreateDo, onEnableDo, onFrameDo, onFirstFrameDo;

    void onCreate() override {
        log("create");
        if (onCreateDo) onCreateDo(*this);
    }
    void onEnable() override {
        log("enable");
        if (onEnableDo) onEnableDo(*this);
    }
    void onFirstFrame() override {
        log("first");
        if (onFirstFrameDo) onFirstFrameDo(*this);
    }
    void onFrame() override {
        log("frame");
        if (onFrameDo) onFrameDo(*this);
    }
    void onPhysicsStep() override { log("step"); }
    void onAfterFrame() override { log("after"); }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }

    void Ping() { log("Ping()"); }
    void PingInt(int v) { log("Ping(int " + std::to_string(v) + ")"); }
    void PingFloat(float v) { log("Ping(float " + std::to_string(v) + ")"); }
    void Toggle(bool v) { log(std::string("Toggle(") + (v ? "true" : "false") + ")"); }
    Routine Ticker() {
        for (;;) {
            log("tick");
            co_await wait(1);
        }
    }

    void log(const std::string& what) {
        if (journal) journal->add(label + "." + what);
    }
};

// Adds a probe to an object of a dormant tree (built with createDetached), so the journal is
// wired before any hook runs; attach the root to start it.
inline Probe* addProbe(SceneObject& dormant, Journal& journal, std::string label) {
    Probe* p = dormant.addComponent<Probe>();
    p->journal = &journal;
    p->label = std::move(label);
    return p;
}

}  // namespace sp::test
