#pragma once
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// The character shop: a carousel of characters, the first free, every other bought once with
// cash and owned for good. The character on show, when owned, is the one the park uses.
class CharacterSelection : public Component {
public:
    static constexpr std::string_view kTypeName = "CharacterSelection";
    static void describe(TypeBuilder<CharacterSelection>& t);

    // The carousel; exactly one is shown at a time.
    std::vector<Ref<SceneObject>> characters;
    // The cash balance.
    Ref<TextLabel> Cash;
    // The price of the character on show.
    Ref<TextLabel> Price;
    // Price of each character, by index; entry 0 is never charged.
    std::vector<int> prices;
    // Over a character not owned.
    Ref<Image> lockImg;
    Ref<Button> buyBtn;
    // Interactable only while an owned character is on show.
    Ref<Button> PlayBtn;
    // The cash reward's button; its click list calls MoreCash.
    Ref<Button> MoreCahBtn;
    Ref<SceneObject> Left;
    Ref<SceneObject> Right;
    // Holds the price label.
    Ref<SceneObject> PricePnl;
    // Shown while the main menu loads.
    Ref<SceneObject> loading;
    // Shown for a second when the cash does not cover a price.
    Ref<SceneObject> AlertPanel;
    // The character on show.
    int chIndex = 0;

    static constexpr float kAlertSeconds = 1.0f;
    static constexpr float kRewardDelay = 2.0f;
    static constexpr int kRewardCash = 20;
    static constexpr const char* kOwnedPrefix = "car";
    static constexpr const char* kCutsceneShown = "TimeLineSceneValue";

    void onFirstFrame() override;

    void Next();
    void Previous();
    void Buy();
    void MoreCash();
    void Play();
    void BackLevel();

    void start_giveReward(int c);
    Routine giveReward(int c);
    Routine ShowAlertPanel();
    Routine loadScene(std::string sceneName);

private:
    bool owned(int index) const;
    // The lock, price panel, buy and play buttons for the character on show.
    void showOwnership();
    void showCash();
    void showPrice();
    SceneObject* character(int index) const;
};

}  // namespace sp
