#pragma once
#include <memory>
#include <string>

namespace sp {

class SceneLoad;
class Slider;

// A scene loading in the background while a menu shows its bar. The menus' loading sequences
// start one, then once a frame show its progress until the new scene replaces theirs.
class BackgroundLoad {
public:
    explicit BackgroundLoad(const std::string& scene);

    // Until the load is done; a load that failed (an unknown scene, a bad file, or one that a
    // later load replaced) stops too, so its sequence does not spin for ever.
    bool running() const;
    // Sets `bar` (when there is one) to the progress divided by `full`, clamped to 0..1.
    void show(Slider* bar, float full) const;
    float progress() const;

    // What a bar shows for a load progress: full from `full` on.
    static float BarValue(float progress, float full);

private:
    std::shared_ptr<const SceneLoad> load_;
};

}  // namespace sp
