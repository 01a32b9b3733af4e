/*
 * Tests the screens where a player browses, buys and picks a character, and the components that
 * show the stored choice on models. Objects are built in code, given their references, run for a
 * frame or attached, and then driven by calling the methods a button would call. The saved values
 * behind PlayerPrefsManager link the two sides: the shop and the avatar picker write the chosen
 * index, and the display components read it. A stored value therefore has to be set before the
 * object under test is opened or attached.
 */
#include <gtest/gtest.h>

#include "core/progress/PlayerPrefsManager.h"
#include "frontend/characters/AvatarSelection.h"
#include "frontend/characters/BoughtCharacter.h"
#include "frontend/characters/ChangeClothes.h"
#include "frontend/characters/CharacterSelection.h"
#include "frontend/characters/CurrentPlayerActive.h"
#include "frontend/characters/FallingGirlBoy.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/frontend/FrontendFixture.h"

namespace sp::test {
namespace {

using P = PlayerPrefsManager;

// The character shop as its scene lays it out: six characters, their prices, the panels and
// buttons the shop drives.
class CharacterShop : public FrontendFixture {
protected:
    // These point at objects the world owns. open() fills them again, and they must not be used
    // between leave() and the next open().
    CharacterSelection* shop = nullptr;
    std::vector<SceneObject*> models;
    Text *cash = nullptr, *price = nullptr;
    Image* lock = nullptr;
    Button *buy = nullptr, *play = nullptr;
    SceneObject *left = nullptr, *right = nullptr, *pricePanel = nullptr, *alert = nullptr;

    // Builds the shop under one root, so that leave() can remove it in one call. The references
    // are set before the single frame at the end, and the tests expect a shop that is ready once
    // that frame has run. Stored cash and choices must be written before calling this.
    void open() {
        SceneObject* root = make("Shop");
        models.clear();
        for (int i = 0; i < 6; ++i) models.push_back(make("Character" + std::to_string(i), root));
        cash = make<Text>("Cash", root);
        pricePanel = make("PricePnl", root);
        price = make<Text>("Price", pricePanel);
        lock = make<Image>("Lock", root);
        buy = make<Button>("Buy", root);
        play = make<Button>("Play", root);
        left = make("Left", root);
        right = make("Right", root);
        alert = make("Alert", root);
        // The alert starts hidden, so a test that finds it active knows that a purchase attempt
        // showed it.
        alert->setActive(false);
        shop = make<CharacterSelection>("CharacterSelection", root);
        for (SceneObject* m : models) shop->characters.emplace_back(m);
        // Prices go by character index: 0 is free, and index 2 costs the 300 that the buying test
        // uses.
        shop->prices = {0, 100, 300, 300, 500, 800};
        shop->Cash = cash;
        shop->Price = price;
        shop->lockImg = lock;
        shop->buyBtn = buy;
        shop->PlayBtn = play;
        shop->Left = left;
        shop->Right = right;
        shop->PricePnl = pricePanel;
        shop->AlertPanel = alert;
        frames(1);
    }
    // Takes the shop away at once but leaves the settings store alone, so a later open() sees what
    // was bought.
    void leave() { world->destroyImmediate(*world->find("Shop")); }
    // Gives the index of the one active model. With none or several active it gives -100, which
    // matches no index, so a comparison also proves that the other models are hidden.
    int shown() {
        int which = -1, count = 0;
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) which = int(i), ++count;
        return count == 1 ? which : -100;
    }
    // What the player sees for the character on show.
    void expectOwnedView(bool owned) {
        EXPECT_EQ(lock->enabled(), !owned);
        EXPECT_EQ(pricePanel->activeSelf(), !owned);
        EXPECT_EQ(buy->object().activeSelf(), !owned);
        EXPECT_EQ(play->interactable, owned);
    }
    // Moves forward one press at a time and does nothing if the shop is already at or past the
    // index. Next() stops at the last character, so an index above 5 would loop for ever.
    void browseTo(int index) {
        while (shop->chIndex < index) shop->Next();
    }
};

TEST_F(CharacterShop, FreshInstallationShowsTheFreeBoyAndTheStartingCash) {
    // A leftover choice of 4 is stored first, so the 0 expected below proves that opening the shop
    // resets it.
    P::CharacterPref(4);
    open();
    EXPECT_EQ(shown(), 0);
    expectOwnedView(true);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(cash->text, "500");
    EXPECT_EQ(P::CharacterPref(), 0);
}

TEST_F(CharacterShop, BuyingWithTooLittleExactlyEnoughAndMore) {
    struct Case {
        int cash;
        bool bought;
        int left;
    };
    // Character 2 costs 300: 250 is refused and stays 250, 300 is just enough and leaves 0, and
    // 1000 leaves 700.
    const Case cases[] = {{250, false, 250}, {300, true, 0}, {1000, true, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        // A new store for each case; otherwise the purchase made with 300 would leave character 2
        // already owned in the case with 1000.
        openSettingsInMemory();
        P::CashPref(c.cash);
        open();
        browseTo(2);
        EXPECT_EQ(shown(), 2);
        EXPECT_EQ(price->text, "300");
        expectOwnedView(false);
        shop->Buy();
        EXPECT_EQ(P::CashPref(), c.left);
        EXPECT_EQ(cash->text, c.bought ? std::to_string(c.left) : std::to_string(c.cash));
        // Ownership is stored under "car" plus the character's index, with 1 for bought.
        EXPECT_EQ(P::Get("car2", 0), c.bought ? 1 : 0);
        // Buying also selects the character. After a refusal the choice is still the 0 that
        // opening the shop stored.
        EXPECT_EQ(P::CharacterPref(), c.bought ? 2 : 0);
        expectOwnedView(c.bought);
        EXPECT_EQ(alert->activeSelf(), !c.bought);
        seconds(1.1f);
        EXPECT_FALSE(alert->activeSelf()) << "the alert shows for one second";
        leave();
    }
}

TEST_F(CharacterShop, ABoughtCharacterStaysOwnedAndIsChosenOnlyWhenBrowsedTo) {
    P::CashPref(1000);
    open();
    browseTo(3);
    shop->Buy();
    // Removes the shop but keeps the store, so ownership in the second shop can come from nowhere
    // but the saved value.
    leave();

    open();
    EXPECT_EQ(P::CharacterPref(), 0) << "opening the shop starts at the boy";
    browseTo(3);
    expectOwnedView(true);
    EXPECT_EQ(P::CharacterPref(), 3);
    shop->Next();
    expectOwnedView(false);
    EXPECT_EQ(P::CharacterPref(), 3) << "an unowned character leaves the choice alone";
    // Four steps back from character 4 reach 0. The boy is owned, so arriving there stores him as
    // the choice again.
    shop->Previous();
    shop->Previous();
    shop->Previous();
    shop->Previous();
    EXPECT_EQ(shop->chIndex, 0);
    expectOwnedView(true);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(P::CharacterPref(), 0);
}

TEST_F(CharacterShop, TheCarouselNeverPassesEitherEnd) {
    open();
    // Already at the first character, so the index must stay 0 and not become -1.
    shop->Previous();
    EXPECT_EQ(shop->chIndex, 0);
    browseTo(5);
    EXPECT_FALSE(right->activeSelf());
    EXPECT_TRUE(left->activeSelf());
    shop->Next();
    EXPECT_EQ(shop->chIndex, 5);
    EXPECT_EQ(shown(), 5);
}

// A press pays 20 cash after two seconds. The presses at 0 s and 0.5 s keep separate timers:
// nothing is paid by 1.9 s, the first payment has arrived by 2.1 s (120) and the second by 2.6 s
// (140).
TEST_F(CharacterShop, EachRewardPressPaysTwentyTwoSecondsLater) {
    P::CashPref(100);
    open();
    shop->MoreCash();
    seconds(0.5f);
    shop->MoreCash();
    seconds(1.4f);
    EXPECT_EQ(P::CashPref(), 100);
    seconds(0.2f);
    EXPECT_EQ(P::CashPref(), 120);
    EXPECT_EQ(cash->text, "120");
    seconds(0.5f);
    EXPECT_EQ(P::CashPref(), 140);
}

TEST_F(CharacterShop, TheFirstPlayGoesToTheCutsceneOnceEvenAcrossRestarts) {
    // The store lives in a real folder because an in-memory one could not be opened again with its
    // values. It sits inside scenesDir, which TearDown removes.
    const auto folder = scenesDir / "store";
    openSettings(folder);
    open();
    shop->Play();
    EXPECT_EQ(runUntilSceneChanges(), "TimeLineScene");
    // This saved mark is what sends the next Play past the cutscene.
    EXPECT_EQ(P::Get("TimeLineSceneValue", 0), 1);

    openSettings(folder);  // the game starts again on the same store
    open();
    shop->Play();
    EXPECT_EQ(runUntilSceneChanges(), "LevelSelection");
}

TEST_F(CharacterShop, BackShowsTheLoadingPanelAndReturnsToTheMainMenu) {
    open();
    SceneObject* loading = make("Loading");
    loading->setActive(false);
    // Set after open() has run its frame, so the shop has to look at this reference when Back is
    // pressed.
    shop->loading = loading;
    shop->BackLevel();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(runUntilSceneChanges(), "MainMenu");
}

// The avatar picker: the boy and the girl on their stands, each with its frame.
class AvatarPicker : public FrontendFixture {
protected:
    AvatarSelection* picker = nullptr;
    SceneObject *boy = nullptr, *girl = nullptr, *loading = nullptr;
    Image *boyFrame = nullptr, *girlFrame = nullptr;
    // Game time at which the loading panel first appears, or -1 until then. The watched() probe
    // writes it, so it can still be read after the scene change has removed the panel.
    double shownAt = -1;

    void SetUp() override {
        // The base goes first: it opens the settings and creates the world that the lines below
        // use.
        FrontendFixture::SetUp();
        // Stores the girl, so that finding 0 later shows that the picker itself went back to the
        // boy.
        P::CharacterPref(1);
        boy = make("Boy");
        boy->addComponent<Animator>();
        girl = make("Girl");
        girl->addComponent<Animator>();
        girl->setActive(false);
        boyFrame = make<Image>("BorderBoy");
        girlFrame = make<Image>("BorderGirl");
        // A frame is hidden by switching off its Image, while a model is hidden by deactivating
        // its whole object.
        girlFrame->setEnabled(false);
        loading = watched("Loading", shownAt);
        picker = make<AvatarSelection>("Avatar");
        picker->Boy = boy;
        picker->Girl = girl;
        picker->BorderBoy = boyFrame;
        picker->BorderGirl = girlFrame;
        picker->loading = loading;
        // The bar is a child of the hidden panel, so it appears together with it.
        picker->Bar = make<Slider>("Bar", loading);
        frames(1);
    }
    // Reads the Animator flag that the picker raises on the model just chosen.
    bool selecting(SceneObject* o) { return o->getComponent<Animator>()->getBool("Select"); }
};

TEST_F(AvatarPicker, OpensOnTheBoyWhoWavesForOneSecond) {
    EXPECT_EQ(P::CharacterPref(), 0);
    EXPECT_TRUE(selecting(boy));
    // Just past the one second, to leave room for whole frames.
    seconds(1.05f);
    EXPECT_FALSE(selecting(boy));
}

TEST_F(AvatarPicker, ChoosingTheGirlAndBackSwapsModelsFramesAndTheStoredChoice) {
    picker->SelectGirl();
    EXPECT_FALSE(boy->activeSelf());
    EXPECT_TRUE(girl->activeSelf());
    EXPECT_FALSE(boyFrame->enabled());
    EXPECT_TRUE(girlFrame->enabled());
    EXPECT_TRUE(selecting(girl));
    EXPECT_EQ(P::CharacterPref(), 1);
    picker->SelectBoy();
    EXPECT_TRUE(boy->activeSelf());
    EXPECT_FALSE(girl->activeSelf());
    EXPECT_TRUE(boyFrame->enabled());
    EXPECT_FALSE(girlFrame->enabled());
    EXPECT_EQ(P::CharacterPref(), 0);
}

TEST_F(AvatarPicker, SelectWaitsTwoSecondsThenLoadsTheLevelSelection) {
    picker->SelectGirl();
    const double pressed = world->time().time();
    picker->Select();
    EXPECT_EQ(runUntilSceneChanges(), "LevelSelection");
    // The allowed 0.02 s is a little more than one frame of 1/60 s, since the panel can appear
    // only on a frame.
    EXPECT_NEAR(shownAt - pressed, 2.0, 0.02);
    EXPECT_EQ(P::CharacterPref(), 1);
}

TEST_F(FrontendFixture, TheStoredChoiceSwitchesOnTheMatchingVariantOnly) {
    struct Case {
        int character;
        bool boy, girl;
    };
    // Character 2 is neither the boy nor the girl, so both variants stay hidden.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        P::CharacterPref(c.character);
        SceneObject* variants = make("Variants");
        // The parent stays inactive until both children exist, so the component is first enabled
        // with its variants in place.
        variants->setActive(false);
        SceneObject* b = make("Boy", variants);
        SceneObject* g = make("Girl", variants);
        b->setActive(false);
        g->setActive(false);
        variants->addComponent<CurrentPlayerActive>();
        variants->setActive(true);
        EXPECT_EQ(b->activeSelf(), c.boy);
        EXPECT_EQ(g->activeSelf(), c.girl);

        SceneObject* fb = make("FallingBoy");
        SceneObject* fg = make("FallingGirl");
        fb->setActive(false);
        fg->setActive(false);
        // Created detached so that Boy and Girl are set before attaching brings the component to
        // life.
        SceneObject* prop = world->createDetached("Falling");
        FallingGirlBoy* falling = prop->addComponent<FallingGirlBoy>();
        falling->Boy = fb;
        falling->Girl = fg;
        world->attach(*prop);
        EXPECT_EQ(fb->activeSelf(), c.boy);
        EXPECT_EQ(fg->activeSelf(), c.girl);
    }
}

TEST_F(FrontendFixture, TheParksShopPlayerShowsTheBoughtCharactersModel) {
    struct Case {
        int character;
        int shownChild;
    };
    // Characters 2 to 5 have models 0 to 3; a stored index without a model shows the first.
    const Case cases[] = {{2, 0}, {3, 1}, {5, 3}, {9, 0}};
    // The child shown is the stored index minus 2, so 5 gives child 3. An index of 9 would give
    // child 7, which does not exist, so child 0 is shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        P::CharacterPref(c.character);
        SceneObject* player = world->createDetached("ShopCharacter");
        for (int i = 0; i < 4; ++i) make("Model" + std::to_string(i + 2), player);
        player->addComponent<BoughtCharacter>();
        world->attach(*player);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(player->child(std::size_t(i))->activeSelf(), i == c.shownChild) << i;
        world->destroyImmediate(*player);
    }
}

TEST_F(FrontendFixture, OutfitsReplaceOneMaterialSlot) {
    auto plain = std::make_shared<Material>("plain", ShaderKind::Lit);
    auto skin = std::make_shared<Material>("skin", ShaderKind::Lit);
    auto red = std::make_shared<Material>("red", ShaderKind::Lit);
    auto blue = std::make_shared<Material>("blue", ShaderKind::Lit);
    SceneObject* body = world->createDetached("Body");
    MeshRenderer* renderer = body->addComponent<MeshRenderer>();
    renderer->setSharedMaterials({skin, plain});
    ChangeClothes* clothes = body->addComponent<ChangeClothes>();
    clothes->material = {red, blue};
    clothes->MaterialOIndex = 1;
    // Must be set before the body is attached, because the outfit goes on when the component is
    // enabled.
    clothes->Status = true;
    world->attach(*body);
    EXPECT_EQ(renderer->sharedMaterials()[1], blue) << "Status puts on outfit 1 when enabled";
    // Checks just the start of the name, so a suffix on it would still pass.
    EXPECT_EQ(renderer->sharedMaterials()[0]->name.rfind("skin", 0), 0u)
        << "other slots keep theirs";
    // Calls the method by its name with an integer argument, a different way in from the direct
    // call below.
    callOp(*clothes, "MaterialOutfit", Arg::ofInt(0));
    EXPECT_EQ(renderer->sharedMaterials()[1], red);
    // There are two outfits, 0 and 1, so 7 is out of range and the red one put on before stays.
    clothes->MaterialOutfit(7);
    EXPECT_EQ(renderer->sharedMaterials()[1], red) << "an outfit it does not have changes nothing";
}

}  // namespace
}  // namespace sp::test
