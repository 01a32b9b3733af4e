/*
 * Waits, reveals the bar and then polls a background load of the main menu. Control goes from
 * onFirstFrame through the delayed SpawnObject to the routine, which the registered op can also
 * start for another scene.
 */
#include "frontend/loading/Splash.h"

#include "frontend/loading/BackgroundLoad.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sp {

void Splash::describe(TypeBuilder<Splash>& t) {
    t.field("game_obj", &Splash::game_obj);
    t.field("sliderBar_obj", &Splash::sliderBar_obj);
    t.op("SpawnObject", &Splash::SpawnObject);
    t.op<std::string>("load_scene_bar_fn", &Splash::start_load_scene_bar_fn);
}

void Splash::onFirstFrame() { invoke("SpawnObject", kSpawnDelay); }

void Splash::SpawnObject() {
    if (SceneObject* o = game_obj.get()) o->setActive(true);
    start_load_scene_bar_fn("MainMenu");
}

void Splash::start_load_scene_bar_fn(std::string Scene) {
    startRoutine("load_scene_bar_fn", load_scene_bar_fn(std::move(Scene)));
}

Routine Splash::load_scene_bar_fn(std::string Scene) {
    BackgroundLoad load(Scene);
    logInfo("Loading....");
    while (load.running()) {
        // Set before the wait, so the bar shows the load's progress from the first pass.
        load.show(sliderBar_obj.get(), kBarFull);
        co_await nextFrame();
    }
}

}  // namespace sp
