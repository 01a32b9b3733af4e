/*
 * Plays coin pickups and ticket sales in a small park world and checks the player's cash, the
 * effects shown and the moment things disappear. Both fixtures build on ParkFixture and share the
 * stored balance behind P::CashPref, so a test sets or knows the cash before it compares it. Coins
 * puts a coin at a point and sends tagged visitors into its zone, while TicketBooth wires up a
 * complete offer and presses its buttons. Simulated time drives the delayed steps, so checks sit
 * just before and just after a delay.
 */
#include <gtest/gtest.h>

#include "core/pickups/PickupItem.h"
#include "core/pickups/Ticket.h"
#include "platform/anim/PopupTween.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/core/ParkFixture.h"

namespace sp::test {
namespace {

using P = PlayerPrefsManager;

class Coins : public ParkFixture {
protected:
    // The Ref turns false once the coin's object is destroyed, which is how the tests see it go.
    // The raw coin pointer gives no such sign, so use it only while coinObject still holds.
    Ref<SceneObject> coinObject;
    PickupItem* coin = nullptr;
    SceneObject* burstTemplate = nullptr;

    Coins() {
        P::CashPref(75);
        SceneObject* templates = world.createObject("Templates");
        templates->setActive(false);
        burstTemplate = world.createObject("CoinBurst", templates);
        burstTemplate->addComponent<ParticleSystem>();
    }
    void place(glm::vec3 at) {
        SceneObject* o = zone("Coin", at);
        o->addComponent<MeshRenderer>();
        coin = o->addComponent<PickupItem>();
        coin->CoinsCash = 10;
        coin->Ydistance = 1.5f;
        coin->particle = burstTemplate;
        coinObject = o;
    }
    // Looks at active root objects only, which leaves out the template: it is a child of the
    // inactive Templates object. The pointers last only as long as the bursts do, so ask again
    // after time has passed.
    std::vector<SceneObject*> bursts() const {
        std::vector<SceneObject*> out;
        for (const auto& r : world.roots())
            if (r->name() == "CoinBurst" && r->activeInHierarchy()) out.push_back(r.get());
        return out;
    }
};

TEST_F(Coins, AHorseStandingOnACoinIsPaidOnce) {
    place({0, 0, 0});
    SceneObject* floor = world.createObject("Floor");
    // The floor's top lies at -1.5 + 0.5 = -1 and the horse's underside starts at 0, so the horse
    // drops one unit and rests with its centre at -0.5.
    floor->transform().setPosition({0, -1.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
    SceneObject* horse = world.createObject("Horse");
    horse->setTag("Horse");
    horse->transform().setPosition({0, 0.5f, 0});
    horse->addComponent<BoxCollider>()->setSize({1, 1, 1});
    horse->addComponent<Rigidbody>();  // falls onto the floor and stays inside the coin's zone
    frames(2);
    EXPECT_EQ(P::CashPref(), 85);
    EXPECT_EQ(gm->GamePlayEarnings->text, "85");
    // The coin goes out of sight at once, although its object lives on until the delay has run.
    EXPECT_FALSE(coinObject->getComponent<MeshRenderer>()->enabled());
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->transform().position(), glm::vec3(0, 1.5f, 0));
    seconds(3);
    EXPECT_EQ(P::CashPref(), 85);
    EXPECT_FALSE(coinObject) << "the coin is destroyed half a second after it is taken";
    EXPECT_TRUE(bursts().empty()) << "the burst goes a second after it was made";
}

TEST_F(Coins, TheCoinIsGoneHalfASecondAfterItsTakenAndItsBurstASecondAfter) {
    place({0, 0, 0});
    SceneObject* player = visitor("Player");
    frames(1);
    moveTo(player, {0, 0, 0});
    seconds(0.4f);
    EXPECT_TRUE(coinObject);
    seconds(0.2f);
    EXPECT_FALSE(coinObject);
    EXPECT_EQ(bursts().size(), 1u);
    seconds(0.5f);
    EXPECT_TRUE(bursts().empty());
}

TEST_F(Coins, TwoContactsOfOneStepPayOnce) {
    place({0, 0, 0});
    SceneObject* car = visitor("PlayerCar");
    auto* other = car->addComponent<BoxCollider>();
    frames(1);
    // Both contacts arrive with no frame between them, so the coin still exists for the second one
    // and has to refuse it itself. A second payment would show as 95.
    coin->onTriggerEnter(*car->getComponent<BoxCollider>());
    coin->onTriggerEnter(*other);
    EXPECT_EQ(P::CashPref(), 85);
}

TEST_F(Coins, OnlyThePlayerOnFootOnAHorseOrInACarCollects) {
    const struct {
        const char* tag;
        int cash;
    } cases[] = {{"Player", 85}, {"PlayerCar", 85}, {"Horse", 85},
                 {"AI1", 75},    {"Car", 75},       {"Untagged", 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        P::CashPref(75);
        place({0, 0, 0});
        // The visitor waits five units above the coin for a frame and then moves in, so the
        // contact comes from entering the zone.
        SceneObject* v = visitor(c.tag, {0, 5, 0});
        frames(1);
        moveTo(v, {0, 0, 0});
        EXPECT_EQ(P::CashPref(), c.cash);
        world.destroy(*v);
        // A coin nobody may take would stay for the next round, and so would a taken one still
        // inside its half second. The wait that follows outlasts the burst as well.
        if (coinObject) world.destroy(*coinObject);
        seconds(1.2f);
    }
}

// A booth's ticket offer: the panel with its sliding card, yes and no, and the coin effect.
class TicketBooth : public ParkFixture {
protected:
    Ticket* ticket = nullptr;
    Button* yes = nullptr;
    Button* no = nullptr;
    SceneObject* panel = nullptr;
    PopupTween* card = nullptr;
    ParticleSystem* coins = nullptr;
    Text* info = nullptr;

    TicketBooth() {
        SceneObject* canvas = world.find("Park/Canvas");
        panel = world.createObject("TicketPanel", canvas);
        SceneObject* cardObject = world.createObject("Card", panel);
        card = cardObject->addComponent<PopupTween>();
        yes = world.createObject("Yes", cardObject)->addComponent<Button>();
        no = world.createObject("No", cardObject)->addComponent<Button>();
        info = world.createObject("Info", cardObject)->addComponent<Text>();
        SceneObject* effect = world.createObject("CoinEffect");
        effect->setActive(false);
        coins = effect->addComponent<ParticleSystem>();
        // Built detached so that all the ticket's fields are set before it joins the world and
        // starts to run.
        SceneObject* booth = world.createDetached("Booth");
        ticket = booth->addComponent<Ticket>();
        ticket->Yes = yes;
        ticket->No = no;
        ticket->RideInfo = info;
        ticket->RideInfoText = "Roller coaster: 20";
        ticket->TicketPanel = panel;
        ticket->coinparticle = coins;
        // Each sale pings the probe, so calls() tells how many sales went through.
        ticket->afterticketbuy.add(*probe, "Ping", Arg::ofInt(1));
        world.attach(*booth);
        frames(1);
    }
};

TEST_F(TicketBooth, At75CashATicketIsBoughtWhenItCostsAtMostThat) {
    // The middle case pins the boundary: a price equal to the cash still sells and leaves 0. At
    // 100 the balance stays 75 and the reward panel opens instead.
    const struct {
        int cost;
        int cashAfter;
        bool bought;
    } cases[] = {{20, 55, true}, {75, 0, true}, {100, 75, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        j.lines.clear();
        P::CashPref(75);
        gm->RewardPanel->setActive(false);
        // A sale in the round before has switched off both the ticket's object and the panel, so
        // they are put back before the offer is made again.
        ticket->object().setActive(true);
        panel->setActive(true);
        ticket->Cost = c.cost;
        ticket->AddListner();
        EXPECT_EQ(info->text, "Roller coaster: 20");

        EXPECT_TRUE(yes->click());
        EXPECT_EQ(P::CashPref(), c.cashAfter);
        EXPECT_EQ(calls().size(), c.bought ? 1u : 0u);
        EXPECT_EQ(gm->RewardPanel->activeSelf(), !c.bought);
        EXPECT_EQ(card->isShown(), !c.bought) << "the card slides out on a purchase";
        EXPECT_EQ(coins->object().activeSelf(), c.bought);
        if (c.bought) {
            EXPECT_EQ(gm->GamePlayEarnings->text, std::to_string(c.cashAfter));
        }
        // The checks stand at 1.2 s and 1.3 s, either side of the 1.25 s delay.
        seconds(1.2f);
        EXPECT_TRUE(ticket->object().activeSelf());
        seconds(0.1f);
        EXPECT_EQ(ticket->object().activeSelf(), !c.bought) << "switched off 1.25 s after a sale";
        EXPECT_EQ(panel->activeSelf(), !c.bought);
        EXPECT_FALSE(coins->object().activeSelf());
    }
}

TEST_F(TicketBooth, ARewardMakesAShortTicketAffordable) {
    P::CashPref(75);
    ticket->Cost = 100;
    yes->click();
    ASSERT_TRUE(gm->RewardPanel->activeSelf());
    gm->rewardVideo();
    EXPECT_EQ(P::CashPref(), 225);
    // The refused press did not use up the offer, so no AddListner is needed here: 75 + 150 from
    // the video is 225, less 100 is 125.
    yes->click();
    EXPECT_EQ(P::CashPref(), 125);
}

TEST_F(TicketBooth, ADoubleTapPaysOnceUntilTheOfferIsMadeAgain) {
    P::CashPref(75);
    ticket->Cost = 20;
    yes->click();
    frames(5);  // the card is still sliding out and the button still takes presses
    yes->click();
    yes->click();
    EXPECT_EQ(P::CashPref(), 55);
    EXPECT_EQ(calls().size(), 1u);
    // Making the offer again is what lets the button sell once more, taking 55 down to 35.
    ticket->AddListner();
    yes->click();
    EXPECT_EQ(P::CashPref(), 35) << "a fresh offer sells again";
}

TEST_F(TicketBooth, DecliningHidesThePanelAndKeepsTheOffer) {
    P::CashPref(75);
    ticket->Cost = 20;
    EXPECT_TRUE(no->click());
    EXPECT_FALSE(card->isShown());
    seconds(1.3f);
    EXPECT_FALSE(panel->activeSelf());
    // Unlike a sale, a refusal leaves the ticket's own object on.
    EXPECT_TRUE(ticket->object().activeSelf());
    EXPECT_EQ(P::CashPref(), 75);
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace sp::test
