#pragma once
#include <vector>

#include "effects/motion/cameraMove.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// The ring and boat shop of the water world: a carousel of models standing side by side,
// the camera gliding from one to the next; items are bought once with cash and owned for good,
// and the one chosen is what the slides put the player on.
class MiniCarSelection : public Component {
public:
    static constexpr std::string_view kTypeName = "MiniCarSelection";
    static void describe(TypeBuilder<MiniCarSelection>& t);

    // The item models, by index.
    std::vector<Ref<SceneObject>> RingsAndBoat;
    // The price of the item on show.
    Ref<TextLabel> Price;
    std::vector<int> prices;
    // Over an item not owned.
    Ref<Image> lockImg;
    Ref<Button> buyBtn;
    // Interactable only while an owned item is on show.
    Ref<Button> SelectBtn;
    // The arrows; each carries a button.
    Ref<SceneObject> Left;
    Ref<SceneObject> Right;
    Ref<SceneObject> PricePnl;
    // Shown for a second when the cash does not cover a price.
    Ref<SceneObject> AlertPanel;
    // A second after a selection.
    EventList SelectEvent;
    // When the selected model is put away, `eventtime` seconds after SelectEvent.
    EventList WaitEvent;
    // The item on show.
    int chIndex = 0;
    // The camera whose viewpoint the shop sets.
    Ref<cameraMove> cameraView;
    // Camera viewpoint for each item.
    std::vector<Ref<SceneObject>> Views;
    // Confetti for each item.
    std::vector<Ref<SceneObject>> Confetti;
    float eventtime = 1.0f;

    static constexpr float kAlertSeconds = 1.0f;
    static constexpr float kConfettiSeconds = 1.5f;
    static constexpr float kSelectDelay = 1.0f;
    // Both shops keep ownership under the same keys, so an item bought in one is owned in
    // the other.
    static constexpr const char* kOwnedPrefix = "Rings";

    void onEnable() override;
    void onFirstFrame() override;

    void Next();
    void Previous();
    void Buy();
    void Selected();
    void confettifalse();

    Routine select();
    Routine ShowAlertPanel();

private:
    bool owned(int index) const;
    void showOwnership();
    void showPrice();
    void showItem();
    void lookAtItem();
    void confetti();
    int count() const { return int(RingsAndBoat.size()); }
};

}  // namespace sp
