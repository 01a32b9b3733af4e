/*
 * Runs a shop in which Next and Previous move chIndex, then bring the model, price, lock and
 * buttons into line with it. Ownership flags, cash and the current character are kept through
 * PlayerPrefsManager. Stopping on an owned character already stores it as the current one, so Play
 * only has to change scene. The reward, the alert and the way back to the main menu take time and
 * run as routines.
 */
#include "frontend/characters/CharacterSelection.h"

#include "core/progress/PlayerPrefsManager.h"
#include "frontend/Switches.h"
#include "frontend/loading/BackgroundLoad.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"

namespace sp {

using Prefs = PlayerPrefsManager;

using namespace ui;

void CharacterSelection::describe(TypeBuilder<CharacterSelection>& t) {
    t.field("characters", &CharacterSelection::characters);
    t.field("Cash", &CharacterSelection::Cash);
    t.field("Price", &CharacterSelection::Price);
    t.field("prices", &CharacterSelection::prices);
    t.field("lockImg", &CharacterSelection::lockImg);
    t.field("buyBtn", &CharacterSelection::buyBtn);
    t.field("PlayBtn", &CharacterSelection::PlayBtn);
    t.field("MoreCahBtn", &CharacterSelection::MoreCahBtn);
    t.field("Left", &CharacterSelection::Left);
    t.field("Right", &CharacterSelection::Right);
    t.field("PricePnl", &CharacterSelection::PricePnl);
    t.field("loading", &CharacterSelection::loading);
    t.field("AlertPanel", &CharacterSelection::AlertPanel);
    t.field("chIndex", &CharacterSelection::chIndex);
    t.op("Next", &CharacterSelection::Next);
    t.op("Previous", &CharacterSelection::Previous);
    t.op("Buy", &CharacterSelection::Buy);
    t.op("MoreCash", &CharacterSelection::MoreCash);
    t.op("Play", &CharacterSelection::Play);
    t.op("BackLevel", &CharacterSelection::BackLevel);
    // The op leads to the plain starter, because giveReward is a routine and has to be handed to
    // startRoutine.
    t.op<int>("giveReward", &CharacterSelection::start_giveReward);
    t.routine("ShowAlertPanel", &CharacterSelection::ShowAlertPanel);
}

SceneObject* CharacterSelection::character(int index) const {
    if (index < 0 || index >= int(characters.size())) return nullptr;
    return characters[std::size_t(index)].get();
}

// Only a stored 1 counts as owned; a key that was never written reads as 0.
bool CharacterSelection::owned(int index) const {
    return Prefs::Get(Prefs::ComposedKey(kOwnedPrefix, index), 0) == 1;
}

void CharacterSelection::showCash() {
    if (TextLabel* label = Cash.get()) label->text = std::to_string(Prefs::CashPref());
}

void CharacterSelection::showPrice() {
    TextLabel* label = Price.get();
    if (label && chIndex >= 0 && chIndex < int(prices.size()))
        label->text = std::to_string(prices[std::size_t(chIndex)]);
}

// Opening the shop stores character 0 again, so an earlier choice lasts only if the player stops
// on that character once more.
void CharacterSelection::onFirstFrame() {
    chIndex = 0;
    for (const auto& c : characters) show(c, false);
    show(characters.empty() ? Ref<SceneObject>() : characters.front(), true);
    show(Left, false);
    enable(lockImg, false);
    show(PricePnl, false);
    showCash();
    show(buyBtn, false);
    Prefs::CharacterPref(0);
}

// The branch for an unowned character leaves lockImg alone, so callers enable it first. It also
// leaves the stored character as it was: stepping from owned 0 to unowned 1 keeps 0 stored.
void CharacterSelection::showOwnership() {
    if (owned(chIndex)) {
        show(PricePnl, false);
        setInteractable(PlayBtn, true);
        show(buyBtn, false);
        enable(lockImg, false);
        Prefs::CharacterPref(chIndex);
    } else {
        setInteractable(PlayBtn, false);
        show(PricePnl, true);
        show(buyBtn, true);
    }
}

void CharacterSelection::Next() {
    // The right arrow is hidden on the last character; a call from elsewhere stops there too.
    if (chIndex + 1 >= int(characters.size())) return;
    show(character(chIndex), false);
    ++chIndex;
    // Goes on before showOwnership, which takes it off again if the character is owned.
    enable(lockImg, true);
    showPrice();
    showOwnership();
    show(Right, true);
    show(Left, true);
    show(character(chIndex), true);
    if (chIndex == int(characters.size()) - 1) show(Right, false);
}

void CharacterSelection::Previous() {
    if (chIndex <= 0) return;
    show(character(chIndex), false);
    --chIndex;
    enable(lockImg, true);
    showOwnership();
    show(character(chIndex), true);
    showPrice();
    show(Left, true);
    show(Right, true);
    // Has to follow showOwnership, which goes by the flag and would lock character 0 when its flag
    // is unset.
    if (chIndex == 0) {
        // The first character is always free, whatever its flag says.
        show(PricePnl, false);
        enable(lockImg, false);
        show(Left, false);
        show(buyBtn, false);
        setInteractable(PlayBtn, true);
        Prefs::CharacterPref(0);
    }
}

void CharacterSelection::Buy() {
    if (chIndex < 0 || chIndex >= int(prices.size())) return;
    const int price = prices[std::size_t(chIndex)];
    const int cash = Prefs::CashPref();
    // Cash equal to the price is enough: at a price of 100, a balance of 100 buys and leaves 0,
    // while 99 brings up the alert and changes nothing in the store.
    if (cash < price) {
        startRoutine("ShowAlertPanel");
        return;
    }
    setInteractable(PlayBtn, true);
    show(PricePnl, false);
    show(buyBtn, false);
    enable(lockImg, false);
    // Stored before showCash runs, as the label is filled from the stored balance.
    Prefs::CashPref(cash - price);
    Prefs::CharacterPref(chIndex);
    Prefs::Set(Prefs::ComposedKey(kOwnedPrefix, chIndex), 1);
    showCash();
}

void CharacterSelection::MoreCash() { start_giveReward(kRewardCash); }

void CharacterSelection::start_giveReward(int c) { startRoutine("giveReward", giveReward(c)); }

Routine CharacterSelection::giveReward(int c) {
    co_await wait(kRewardDelay);
    // The balance is read after the wait, so a purchase made meanwhile still counts: 50 cash less
    // a purchase of 30, plus a reward of 20, ends at 40.
    Prefs::CashPref(Prefs::CashPref() + c);
    showCash();
}

Routine CharacterSelection::ShowAlertPanel() {
    show(AlertPanel, true);
    co_await wait(kAlertSeconds);
    show(AlertPanel, false);
}

void CharacterSelection::Play() {
    SceneManager* scenes = sceneManager();
    if (!scenes) return;
    // The first play goes through TimeLineScene, later ones straight to LevelSelection. The flag
    // is set only once a scene manager was found, so a call without one does not use up the
    // cutscene.
    if (Prefs::Get(kCutsceneShown, 0) != 0) {
        scenes->loadScene("LevelSelection");
        return;
    }
    scenes->loadScene("TimeLineScene");
    Prefs::Set(kCutsceneShown, 1);
}

void CharacterSelection::BackLevel() { startRoutine("loadScene", loadScene("MainMenu")); }

Routine CharacterSelection::loadScene(std::string sceneName) {
    show(loading, true);
    // Constructing it starts the load; the local then lives in the routine until the load ends or
    // fails.
    BackgroundLoad load(sceneName);
    while (load.running()) co_await nextFrame();
}

}  // namespace sp
