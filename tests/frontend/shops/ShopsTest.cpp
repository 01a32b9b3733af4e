/*
 * Presses shop components the way a player would and checks what follows on screen and in the
 * saved preferences. RingShop adds a cash label, camera and event probe to the running world of
 * FrontendFixture; open() wires a four-item shop while it is still detached, attaches it and steps
 * one frame, and the tests then click, step and read. Ownership, cash and the chosen item live in
 * the settings store, which the shops share, so a starting value is written before open() runs.
 * The ride, the two-choice picker and the gliding camera use the plain fixture.
 */
#include <gtest/gtest.h>

#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "effects/motion/cameraMove.h"
#include "frontend/shops/CamLerp.h"
#include "frontend/shops/MiniCarSelection.h"
#include "frontend/shops/MiniCarSelection1.h"
#include "frontend/shops/SlideRing.h"
#include "frontend/shops/SlideRingsAndBoatSelection.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

using P = PlayerPrefsManager;

// The park's cash label and a ring shop of four items standing side by side, each with its
// viewpoint and confetti, as the water world lays them out.
class RingShop : public FrontendFixture {
protected:
    Text* earnings = nullptr;
    cameraMove* camera = nullptr;
    // Probes write here for as long as the world lives. The base TearDown releases the world
    // before the fixture's members are destroyed, so the journal outlasts them.
    Journal journal;
    Probe* events = nullptr;

    void SetUp() override {
        FrontendFixture::SetUp();
        SceneObject* gm = world->createDetached("GameManager");
        earnings = make<Text>("Earnings", gm);
        gm->addComponent<GameManager>()->GamePlayEarnings = earnings;
        world->attach(*gm);
        camera = make<cameraMove>("ShopCamera");
        SceneObject* probe = world->createDetached("Events");
        events = addProbe(*probe, journal, "events");
        world->attach(*probe);
    }

    struct Shop {
        MiniCarSelection* shop;
        std::vector<SceneObject*> items, views, confetti;
        Image* lock;
        Button *buy, *select, *left, *right;
        SceneObject *pricePanel, *alert;
        Text* price;
    };
    template <class T = MiniCarSelection>
    Shop open(const std::string& name) {
        // Item 2 costs 200 and is seen from x = 8, as view i stands at 4i. Confetti and alert
        // start switched off, so finding them on later means the shop did it.
        Shop s{};
        SceneObject* root = world->createDetached(name);
        for (int i = 0; i < 4; ++i) {
            s.items.push_back(make("Item" + std::to_string(i), root));
            s.views.push_back(make("View" + std::to_string(i), root));
            s.views.back()->transform().setPosition({float(i) * 4, 2, -5});
            s.confetti.push_back(make("Confetti" + std::to_string(i), root));
            s.confetti.back()->setActive(false);
        }
        s.lock = make<Image>("Lock", root);
        s.buy = make<Button>("Buy", root);
        s.select = make<Button>("Select", root);
        s.left = make<Button>("Left", root);
        s.right = make<Button>("Right", root);
        s.pricePanel = make("PricePnl", root);
        s.price = make<Text>("Price", s.pricePanel);
        s.alert = make("Alert", root);
        s.alert->setActive(false);
        T* shop = root->addComponent<T>();
        for (int i = 0; i < 4; ++i) {
            shop->RingsAndBoat.emplace_back(s.items[i]);
            shop->Views.emplace_back(s.views[i]);
            shop->Confetti.emplace_back(s.confetti[i]);
        }
        shop->prices = {100, 150, 200, 300};
        shop->Price = s.price;
        shop->lockImg = s.lock;
        shop->buyBtn = s.buy;
        shop->SelectBtn = s.select;
        shop->Left = &s.left->object();
        shop->Right = &s.right->object();
        shop->PricePnl = s.pricePanel;
        shop->AlertPanel = s.alert;
        shop->cameraView = camera;
        shop->eventtime = 0.5f;
        // Both events call the same operation; the arguments 1 and 2 tell them apart in the
        // journal and show their order.
        shop->SelectEvent.add(*events, "Ping", Arg::ofInt(1));
        shop->WaitEvent.add(*events, "Ping", Arg::ofInt(2));
        s.shop = shop;
        world->attach(*root);
        frames(1);
        return s;
    }
    // Goes there by arrow clicks, so the items in between are visited too and may change the saved
    // choice. A click must move chIndex at once and the index must lie within 0 to 3, or the loop
    // would not end.
    void browseTo(Shop& s, int index) {
        while (s.shop->chIndex < index) s.right->click();
        while (s.shop->chIndex > index) s.left->click();
    }
    // Lock, price and buy button show exactly while the item is not owned; the select button can
    // be pressed exactly when it is.
    void expectOwnedView(const Shop& s, bool owned) {
        EXPECT_EQ(s.lock->enabled(), !owned);
        EXPECT_EQ(s.pricePanel->activeSelf(), !owned);
        EXPECT_EQ(s.buy->object().activeSelf(), !owned);
        EXPECT_EQ(s.select->interactable, owned);
    }
};

TEST_F(RingShop, FreshInstallationLocksTheFirstItemAndShowsTheCash) {
    // A leftover choice of 3 that opening the shop must overwrite with 0. No cash is written, so
    // the 500 below is what a fresh store starts with.
    P::BoatAndRings(3);
    Shop s = open("Shop");
    EXPECT_EQ(P::BoatAndRings(), 0);
    EXPECT_TRUE(s.lock->enabled());
    EXPECT_TRUE(s.pricePanel->activeSelf());
    EXPECT_TRUE(s.buy->object().activeSelf());
    EXPECT_FALSE(s.left->object().activeSelf());
    EXPECT_EQ(earnings->text, "500");
}

TEST_F(RingShop, BuyingItemTwoForTwoHundredWithTwoHundredFiftyLeavesFifty) {
    P::CashPref(250);
    Shop s = open("Shop");
    browseTo(s, 2);
    EXPECT_EQ(s.price->text, "200");
    EXPECT_EQ(camera->currentview.get(), s.views[2]);
    expectOwnedView(s, false);
    // The 200 comes off the 250 within the click itself: cash, ownership, choice and label are
    // read with no frame stepped in between.
    s.buy->click();
    EXPECT_EQ(P::CashPref(), 50);
    EXPECT_EQ(P::Get("Rings2", 0), 1);
    EXPECT_EQ(P::BoatAndRings(), 2);
    EXPECT_EQ(earnings->text, "50");
    expectOwnedView(s, true);
    EXPECT_TRUE(s.confetti[2]->activeSelf());
    seconds(1.4f);
    EXPECT_TRUE(s.confetti[2]->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(s.confetti[2]->activeSelf());

    s.buy->click();  // an item too dear now: the alert, and nothing else
    browseTo(s, 3);
    // Item 3 costs 300 against the 50 left, so cash and ownership stay as they are; the alert is
    // gone again within 63 frames.
    s.buy->click();
    EXPECT_TRUE(s.alert->activeSelf());
    EXPECT_EQ(P::CashPref(), 50);
    EXPECT_EQ(P::Get("Rings3", 0), 0);
    seconds(1.05f);
    EXPECT_FALSE(s.alert->activeSelf());
}

TEST_F(RingShop, BrowsingKeepsTheLastOwnedChoiceAndItemZeroAlwaysResetsIt) {
    P::Set("Rings2", 1);
    Shop s = open("Shop");
    browseTo(s, 2);
    expectOwnedView(s, true);
    EXPECT_EQ(P::BoatAndRings(), 2);
    browseTo(s, 3);
    EXPECT_EQ(P::BoatAndRings(), 2);
    EXPECT_FALSE(s.select->interactable);
    EXPECT_FALSE(s.right->object().activeSelf()) << "no arrow past the last item";
    // The way back passes owned item 2 and unowned item 1, which leave the choice at 2; the 0
    // comes from reaching item 0.
    browseTo(s, 0);
    EXPECT_EQ(P::BoatAndRings(), 0) << "even though item 0 is not owned";
    EXPECT_FALSE(s.left->object().activeSelf());
    for (SceneObject* item : s.items) EXPECT_TRUE(item->activeSelf()) << "models stay side by side";
}

TEST_F(RingShop, BothShopsShareOwnershipAndTheLastOneUsedDecides) {
    P::CashPref(1000);
    Shop rings = open("RingShop");
    browseTo(rings, 1);
    // Costs 150 of the 1000 and records the ownership by item index, where the second shop, of
    // another class, finds it.
    rings.buy->click();
    Shop boats = open<SlideRingsAndBoatSelection>("BoatShop");
    EXPECT_EQ(P::BoatAndRings(), 0) << "a shop starting resets the choice";
    browseTo(boats, 1);
    expectOwnedView(boats, true);
    EXPECT_EQ(P::BoatAndRings(), 1);
}

TEST_F(RingShop, ReEnablingTheShopWiresEachButtonOnce) {
    Shop s = open("Shop");
    // Handlers added a second time on enabling would make one click count twice and leave chIndex
    // at 2.
    s.shop->object().setActive(false);
    s.shop->object().setActive(true);
    s.right->click();
    EXPECT_EQ(s.shop->chIndex, 1);
}

TEST_F(RingShop, SelectingPlaysConfettiThenFiresItsEventsAndPutsTheModelAway) {
    P::Set("Rings1", 1);
    Shop s = open("Shop");
    browseTo(s, 1);
    s.select->click();
    EXPECT_TRUE(s.confetti[1]->activeSelf());
    // 57 frames, just short of the first event, which arrives by frame 63. The second event has
    // come, and model and confetti are off, by frame 93.
    seconds(0.95f);
    EXPECT_TRUE(journal.only("Ping").empty());
    seconds(0.1f);
    EXPECT_EQ(journal.only("Ping"), std::vector<std::string>{"events.Ping(int 1)"});
    EXPECT_TRUE(s.items[1]->activeSelf());
    seconds(0.5f);
    EXPECT_FALSE(s.items[1]->activeSelf());
    EXPECT_FALSE(s.confetti[1]->activeSelf());
    EXPECT_EQ(journal.only("Ping"),
              (std::vector<std::string>{"events.Ping(int 1)", "events.Ping(int 2)"}));
}

TEST_F(FrontendFixture, SlideRingPutsTheChosenItemOnTheRide) {
    // Saved before the rig is attached, and no frame is stepped afterwards, so SlideRing has to
    // apply the choice while joining the world. The rings start off, so the one found on was
    // switched on by it.
    P::BoatAndRings(2);
    SceneObject* rig = world->createDetached("Rig");
    std::vector<SceneObject*> rings;
    for (int i = 0; i < 4; ++i) {
        rings.push_back(make("Ring" + std::to_string(i), rig));
        rings.back()->setActive(false);
    }
    SlideRing* slide = rig->addComponent<SlideRing>();
    for (SceneObject* r : rings) slide->rings.emplace_back(r);
    world->attach(*rig);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rings[i]->activeSelf(), i == 2);
}

TEST_F(FrontendFixture, TheTwoChoicePickerRunsBothSequencesForChoiceZeroAndOneForChoiceOne) {
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        Journal journal;
        SceneObject* root = world->createDetached("Picker");
        Probe* probe = addProbe(*root, journal, "p");
        SceneObject* p1 = make("P1", root);
        SceneObject* p2 = make("P2", root);
        p1->setActive(false);
        p2->setActive(false);
        auto* picker = root->addComponent<MiniCarSelection1>();
        picker->p1 = p1;
        picker->p2 = p2;
        picker->time = 1;
        // Numbers 1 and 2 mark the sequence that runs for choice 0 alone, 3 and 4 the one that
        // runs for both choices. The opening events have come by frame 123, the closing ones after
        // it and by frame 183.
        picker->before.add(*probe, "Ping", Arg::ofInt(1));
        picker->after.add(*probe, "Ping", Arg::ofInt(2));
        picker->before1.add(*probe, "Ping", Arg::ofInt(3));
        picker->after1.add(*probe, "Ping", Arg::ofInt(4));
        world->attach(*root);
        frames(1);
        if (choice == 1) picker->Next();
        picker->Select();
        EXPECT_EQ(p1->activeSelf(), choice == 0);
        EXPECT_EQ(p2->activeSelf(), choice == 1);
        seconds(2.05f);
        const auto before = choice == 0 ? std::vector<std::string>{"p.Ping(int 1)", "p.Ping(int 3)"}
                                        : std::vector<std::string>{"p.Ping(int 3)"};
        EXPECT_EQ(journal.only("Ping"), before);
        seconds(1.0f);
        const auto all = choice == 0 ? std::vector<std::string>{"p.Ping(int 1)", "p.Ping(int 3)",
                                                                "p.Ping(int 2)", "p.Ping(int 4)"}
                                     : std::vector<std::string>{"p.Ping(int 3)", "p.Ping(int 4)"};
        EXPECT_EQ(journal.only("Ping"), all);
        // The probe writes to this pass's journal, so the picker has to go before the journal
        // leaves scope.
        world->destroyImmediate(*root);
    }
}

TEST_F(FrontendFixture, CamLerpGlidesToItsTargetHoldsWhileStoppedAndArrives) {
    // Instance is static and can carry over from earlier in the run; once cleared, the first
    // CamLerp made here registers itself.
    CamLerp::Instance.reset();
    CamLerp* glide = make<CamLerp>("Camera");
    EXPECT_EQ(CamLerp::Shared_Instance(), glide);
    make<CamLerp>("Second");
    EXPECT_EQ(CamLerp::Shared_Instance(), glide) << "the first one stays registered";
    SceneObject* target = make("Target");
    target->transform().setPosition({0, 0, 10});
    target->transform().setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_FALSE(glide->move);
    ASSERT_TRUE(callOp(*glide, "Set_Target", Arg::ofObject(target)));
    // One frame covers more than 0.5 of the 10 units but does not arrive, so the stop that follows
    // catches the glide midway.
    frames(1);
    const glm::vec3 after = glide->transform().position();
    EXPECT_GT(after.z, 0.5f);
    world->time().setTimeScale(0);
    frames(10);
    EXPECT_EQ(glide->transform().position(), after) << "a stopped game holds the glide";
    EXPECT_TRUE(glide->move);
    world->time().setTimeScale(1);
    frames(400);
    EXPECT_FALSE(glide->move);
    EXPECT_TRUE(vecEqual(glide->transform().position(), target->transform().position()));
    EXPECT_LT(quatAngle(glide->transform().rotation(), target->transform().rotation()), 0.01f);
}

}  // namespace
}  // namespace sp::test
