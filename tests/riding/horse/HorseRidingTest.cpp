/*
 * Plays a visit to a riding stable built from scene text: the player walks into its trigger, opens
 * the horse's panel, pays, waits through the timed start and then uses the Run and Jump buttons.
 * Each test calls open with a cash balance and then openPanel, and reads the results from the
 * objects' active flags, the stored cash and the labels. The stable's three event lists ping a
 * probe with 1, 2 and 3, and the probe writes to the fixture's journal, so their order and timing
 * show up as recorded lines.
 */
#include <gtest/gtest.h>

#include "core/progress/PlayerPrefsManager.h"
#include "effects/EffectsTypes.h"
#include "effects/motion/cameraMove.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"
#include "riding/RidingTypes.h"
#include "riding/horse/HorseRiding.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// The stable at the origin with its panel, close camera, controls and two horses, the park's
// controller with its action button, cash label and reward panel, and a visitor of each kind.
const char* const kStable = R"(scene: Stable
objects:
  - name: GameManager
    components:
      - type: GameManager
        fields:
          ActionButton: {object: Canvas/Controls/ActionButton, type: Button}
          GamePlayEarnings: {object: Canvas/Cash, type: Text}
          RewardPanel: Canvas/RewardPanel
  - name: Canvas
    children:
      - {name: Cash, components: [{type: Text}]}
      - {name: RewardPanel, active: false}
      - name: Controls
        components: [{type: CanvasGroup}]
        children:
          - {name: ActionButton, active: false, components: [{type: Button}]}
      - name: Ride
        children:
          - {name: Run, components: [{type: Button}]}
          - {name: Jump, components: [{type: Button, fields: {interactable: false}}]}
      - name: Panel
        active: false
        children:
          - {name: Speed, components: [{type: Text}]}
          - {name: Jumping, components: [{type: Text}]}
          - {name: Temper, components: [{type: Text}]}
          - {name: Back, components: [{type: Button}]}
          - {name: Select, components: [{type: Button}]}
  - {name: CloseView, position: [3, 2, 3]}
  - {name: CloseCamera, active: false, components: [{type: Camera}, {type: cameraMove}]}
  - name: Horse
    components: [{type: Animator, fields: {controller: horse}}, {type: ModelsAnimator, fields: {model: Horse}}]
  - {name: RideHorse, active: false}
  - name: Stable
    components:
      - {type: BoxCollider, fields: {isTrigger: true, size: [4, 4, 4]}}
      - type: HorseRiding
        fields:
          BackButton: {object: Canvas/Panel/Back, type: Button}
          SelectButton: {object: Canvas/Panel/Select, type: Button}
          Run: {object: Canvas/Ride/Run, type: Button}
          Jump: {object: Canvas/Ride/Jump, type: Button}
          eventmidwait: 1
          eventwait: 2
          Cm: {object: CloseCamera, type: Camera}
          CameraView: CloseView
          HorseAttributes: [{object: Canvas/Panel/Speed, type: Text}, {object: Canvas/Panel/Jumping, type: Text}, {object: Canvas/Panel/Temper, type: Text}]
          horeseattribute: ["Speed: fast", "Jumps: high", "Temper: sweet"]
          HorseAttributePanel: Canvas/Panel
          Controls: Canvas/Controls
          Horse: Horse
          HorseModel: RideHorse
          Trigger: [Stable]
          ridePrice: 50
          TriggerEvents: [{target: Journal, component: Probe, op: Ping, arg: 1}]
          MidEvent: [{target: Journal, component: Probe, op: Ping, arg: 2}]
          WaitEvent: [{target: Journal, component: Probe, op: Ping, arg: 3}]
  - {name: Player, tag: Player, position: [0, 0, -30], components: [{type: BoxCollider, fields: {size: [0.5, 0.5, 0.5]}}, {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}]}
  - {name: Walker, tag: Car, position: [0, 0, -34], components: [{type: BoxCollider, fields: {size: [0.5, 0.5, 0.5]}}, {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}]}
  - name: Journal
    components: [{type: Probe, fields: {label: heard}}]
)";

// The journal lives in the fixture and the scene's probe only points at it, so its lines outlast
// the loaded objects. Every load makes a new probe, which has to be tied to the journal again.
class Stable : public SceneText {
protected:
    Stable() {
        registerEffectsTypes();
        registerWorldTypes();
        registerRidingTypes();
        registry().typeOf<Probe>();
    }
    // The journal is destroyed before the base class is, so the probe lets go of it here and
    // cannot write to a dead object afterwards. The object may be gone already, as it is at the
    // end of the payment test.
    void TearDown() override {
        if (SceneObject* o = world.find("Journal"))
            if (auto* p = o->getComponent<Probe>()) p->journal = nullptr;
    }
    // The balance is stored before the scene loads, so the objects start up with it, and the probe
    // is tied to the journal before the first frame runs.
    void open(int cash) {
        PlayerPrefsManager::CashPref(cash);
        load(kStable);
        get<Probe>("Journal")->journal = &journal;
        frames(1);
    }
    void click(const char* path) { get<Button>(path)->click(); }
    bool shown(const char* path) { return at(path)->activeSelf(); }
    // Walks in, opens the panel with the action button.
    void openPanel() {
        moveTo("Player", {0, 0, 0});
        // A failed ASSERT leaves only this helper, so the calling test would still run on with the
        // panel closed.
        ASSERT_TRUE(shown("Canvas/Controls/ActionButton"));
        click("Canvas/Controls/ActionButton");
    }
    std::vector<std::string> lists() const { return journal.only("Ping"); }

    Journal journal;
};

TEST_F(Stable, StandingInsideOffersTheActionButtonAndItOpensThePanelWithTheCloseView) {
    open(100);
    moveTo("Walker", {0, 0, 0});
    EXPECT_FALSE(shown("Canvas/Controls/ActionButton")) << "only the player is offered it";
    openPanel();
    EXPECT_TRUE(shown("Canvas/Panel"));
    EXPECT_EQ(get<Text>("Canvas/Panel/Jumping")->text, "Jumps: high");
    EXPECT_TRUE(shown("CloseCamera"));
    EXPECT_EQ(get<cameraMove>("CloseCamera")->currentview.get(), at("CloseView"));
    auto* controls = get<CanvasGroup>("Canvas/Controls");
    // The controls are hidden through their group and stay active, so the action button inside
    // keeps its own active flag. Blocking is turned off too, or the invisible controls would still
    // catch presses.
    EXPECT_EQ(controls->alpha, 0.0f);
    EXPECT_FALSE(controls->blocksRaycasts);

    click("Canvas/Panel/Back");
    EXPECT_FALSE(shown("Canvas/Panel"));
    EXPECT_FALSE(shown("CloseCamera"));
    EXPECT_EQ(controls->alpha, 1.0f);
    EXPECT_TRUE(controls->blocksRaycasts);

    moveTo("Player", {0, 0, -30});
    EXPECT_FALSE(shown("Canvas/Controls/ActionButton"));
    // Leaving has to drop the listeners; if they stayed, another visit would add a second set and
    // one press would act twice.
    EXPECT_EQ(get<Button>("Canvas/Panel/Select")->onClick.listenerCount(), 0u);
    EXPECT_EQ(get<Button>("Canvas/Controls/ActionButton")->onClick.listenerCount(), 0u);
}

TEST_F(Stable, PayingTakesThePriceAsTheHorseAppearsOrOffersTheRewardWhenShort) {
    struct Case {
        int cash;
        bool rides;
        int after;
    };
    // The price is 50, so 50 is just enough and leaves 0, 49 is one short and stays untouched, and
    // 120 leaves 70.
    for (const Case c : {Case{50, true, 0}, Case{49, false, 49}, Case{120, true, 70}}) {
        SCOPED_TRACE(c.cash);
        open(c.cash);
        openPanel();
        click("Canvas/Panel/Select");
        if (!c.rides) {
            EXPECT_TRUE(shown("Canvas/RewardPanel"));
            EXPECT_TRUE(shown("Canvas/Panel")) << "the panel stays open";
            // Four seconds outlast the whole start, 1 s and then 2 s, so a ride begun without
            // payment would show itself here.
            seconds(4);
            EXPECT_TRUE(lists().empty());
            EXPECT_FALSE(shown("RideHorse"));
        } else {
            EXPECT_FALSE(shown("Canvas/RewardPanel"));
            // Nothing is taken until the horse is switched on; then the label shows it at once.
            for (int i = 0; i < 200 && !shown("RideHorse"); ++i) {
                // The balance must stay whole in every frame before the horse appears. After 200
                // frames the loop gives up, and the assert below reports the missing horse.
                EXPECT_EQ(PlayerPrefsManager::CashPref(), c.cash);
                frames(1);
            }
            ASSERT_TRUE(shown("RideHorse"));
            EXPECT_EQ(get<Text>("Canvas/Cash")->text, std::to_string(c.after));
            EXPECT_FALSE(shown("Canvas/Panel"));
        }
        EXPECT_EQ(PlayerPrefsManager::CashPref(), c.after);
        journal.lines.clear();
        std::vector<SceneObject*> roots;
        // The roots are copied out first because destroying one changes the list being walked.
        // With all of them gone, the next case's paths find only its own objects.
        for (const auto& r : world.roots()) roots.push_back(r.get());
        for (SceneObject* r : roots) world.destroyImmediate(*r);
    }
}

// The waits add up: list 1 runs at the press, list 2 after eventmidwait at 1 s, and list 3 a
// further eventwait later at 3 s. The checks at 0.9, 1.1, 2.9 and 3.1 s bracket both moments, and
// the stable goes away only with the last.
TEST_F(Stable, TheRideStartRunsItsThreeListsOnTimeAndPutsTheStableAway) {
    open(100);
    openPanel();
    click("Canvas/Panel/Select");
    EXPECT_EQ(lists(), std::vector<std::string>{"heard.Ping(int 1)"});
    EXPECT_FALSE(shown("Canvas/Controls/ActionButton"));
    seconds(0.9f);
    EXPECT_EQ(lists().size(), 1u);
    seconds(0.2f);
    EXPECT_EQ(lists().back(), "heard.Ping(int 2)");
    EXPECT_TRUE(shown("RideHorse"));
    seconds(1.8f);
    EXPECT_EQ(lists().size(), 2u);
    EXPECT_TRUE(shown("Stable"));
    seconds(0.2f);
    EXPECT_EQ(lists().back(), "heard.Ping(int 3)");
    EXPECT_FALSE(shown("Stable"));
}

TEST_F(Stable, ASecondPressWhileTheRideStartsChargesNothingMore) {
    open(70);
    openPanel();
    click("Canvas/Panel/Select");
    seconds(0.5f);
    // At 0.5 s the balance is still 70, so a second ride could be afforded and would take another
    // 50. By the third press, at 1.5 s, only 20 is left, and a press that was not ignored would
    // bring up the reward panel.
    click("Canvas/Panel/Select");
    seconds(1.0f);
    // The second press is still within reach once the horse is out.
    click("Canvas/Panel/Select");
    seconds(3);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 20);
    EXPECT_EQ(get<Text>("Canvas/Cash")->text, "20");
    EXPECT_EQ(journal.count("heard.Ping(int 1)"), 1u);
    EXPECT_EQ(journal.count("heard.Ping(int 2)"), 1u);
    EXPECT_EQ(journal.count("heard.Ping(int 3)"), 1u);
    EXPECT_FALSE(shown("Canvas/RewardPanel"));
}

TEST_F(Stable, JumpWorksOnlyWhileRunIsHeld) {
    open(100);
    openPanel();
    click("Canvas/Panel/Select");
    // The start takes 3 s, so by now the ride is fully under way.
    seconds(3.1f);
    auto* animator = get<Animator>("Horse");
    Button* jump = get<Button>("Canvas/Ride/Jump");
    jump->click();
    EXPECT_NE(animator->lastPlayedState(), "Gallop Jump") << "not interactable yet";

    // Run answers to the pointer going down and up rather than to a click, since Jump is enabled
    // only for as long as it is held.
    sendPointerDown(*at("Canvas/Ride/Run"));
    EXPECT_TRUE(animator->getBool("Run"));
    EXPECT_TRUE(jump->interactable);
    jump->click();
    EXPECT_EQ(animator->lastPlayedState(), "Gallop Jump");

    sendPointerUp(*at("Canvas/Ride/Run"));
    EXPECT_FALSE(animator->getBool("Run"));
    EXPECT_FALSE(jump->interactable);
}

}  // namespace
}  // namespace sp::test
