/*
 * Picks the line for a loading panel each time the panel is enabled. Two stored values decide it:
 * "FirstTime" and then "Cash" can each hold the player on entry 0, and only past both is a random
 * entry drawn. The fill animation starts before that choice, so it plays in every case.
 */
#include "frontend/loading/LoadingText.h"

#include "core/progress/PlayerPrefsManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"

namespace sp {

using Prefs = PlayerPrefsManager;

// Entry 0 has to stay first, since start asks for it by index. Neighbouring literals without a
// comma between them join into one tip, so a dropped comma would merge two entries.
std::vector<std::string> LoadingText::DefaultTexts() {
    return {
        "Now Enjoy all Swings other than Water Slides",
        "Tip\nArrow points towards the slides' elevators.",
        "Tip\nYou can earn cash by taking slides or watching videos.",
        "Tip\nOther than slides, all swings consume your cash.",
        "Tip\nYou can double a swing speed by pressing speed button adjacent to pause "
        "button(appears on swing/slide starts and disappears on finish)",
        "Tip\nView the world on your sides while on a swing or slide by using camera "
        "slider(appears on swing/slide starts and disappears on finish)",
        "Tip\nFeeling sick in a swing???\n Don't puke then ,just hit the Exit button in botton "
        "right(appears on swing starts and disappears on finish)",
        "Tip\nYour positive feedback is the most precious thing we earn.\n Don't forget to Rate "
        "the game and give your suggestions.",
        "Tip\nTell us how do you like this game and how can we improve according to yyour "
        "opinion.\nGo to play store and review this game.\nHit Rate Us.",
        "Tip\nPaths on the ground will take you to Swings.",
        "Tip\nThere are 3 diving-board levels\nEach is unlocked with player diving abilities.",
        "Tip\ngive your reviews in rate us, about modifications, errors and more fun things to "
        "make your play time more fun and improve game.",
    };
}

void LoadingText::describe(TypeBuilder<LoadingText>& t) {
    t.field("info", &LoadingText::info);
    t.field("str", &LoadingText::str);
    t.op("start", &LoadingText::start);
}

void LoadingText::onEnable() { start(); }

void LoadingText::start() {
    if (Animation* fill = object().getComponent<Animation>()) fill->play("loading_fill");
    logInfo("loading_fill");
    if (Prefs::Get("FirstTime", 0) == 0) {
        showText(0);
        // A new player reads the opening remark once; from the next loading screen on the
        // tips take turns.
        Prefs::Set("FirstTime", 1);
        return;
    }
    // A missing key reads as 40 and so counts as unplayed; a real balance of exactly 40 gets the
    // opening remark too.
    if (Prefs::Get("Cash", kUnplayedCash) == kUnplayedCash) {
        showText(0);
        return;
    }
    // Keeps an empty list from reaching the random draw. The draw starts at 0, so the opening
    // remark can also turn up among the tips.
    if (str.empty()) return;
    showText(std::size_t(Random::shared().range(0, int(str.size()))));
}

// An index past the end, or no label, leaves the text on screen unchanged.
void LoadingText::showText(std::size_t index) {
    TextLabel* label = info.get();
    if (label && index < str.size()) label->text = str[index];
}

}  // namespace sp
