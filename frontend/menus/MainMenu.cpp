/*
 * Connects the title menu's buttons to scene loading and to links opened through the application.
 * Play shows the loading panel and starts the LoadScene routine, which waits, loads in the
 * background and feeds the slider until the load stops running.
 */
#include "frontend/menus/MainMenu.h"

#include "frontend/loading/BackgroundLoad.h"
#include "frontend/menus/Links.h"
#include "platform/core/SceneObject.h"
#include "platform/window/Application.h"

namespace sp {

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
    t.field("Loading", &MainMenu::Loading);
    t.field("loadingSlider", &MainMenu::loadingSlider);
    t.op("Play", &MainMenu::Play);
    t.op("MoreGames", &MainMenu::MoreGames);
    t.op("RateUs", &MainMenu::RateUs);
    t.op("PrivacyPolicy", &MainMenu::PrivacyPolicy);
    t.op<std::string>("LoadScene", &MainMenu::start_LoadScene);
}

void MainMenu::Play() {
    if (SceneObject* panel = Loading.get()) panel->setActive(true);
    start_LoadScene("LevelSelection");
}

void MainMenu::MoreGames() { application().openLink(links::MakerPage()); }
void MainMenu::RateUs() { application().openLink(links::GamePage()); }
void MainMenu::PrivacyPolicy() { application().openLink(links::PrivacyPolicy()); }

void MainMenu::start_LoadScene(std::string levelName) {
    startRoutine("LoadScene", LoadScene(std::move(levelName)));
}

// levelName is taken by value so that the routine keeps its own copy across its waits.
Routine MainMenu::LoadScene(std::string levelName) {
    co_await wait(kWaitBeforeLoading);
    BackgroundLoad load(levelName);
    while (load.running()) {
        load.show(loadingSlider.get(), kBarFull);
        // Hands the frame back between updates; without this the loop would spin inside a single
        // frame.
        co_await nextFrame();
    }
}

}  // namespace sp
