#pragma once
// The park's pieces the hold-to-fill chores reach: the controller with the player (an
// animator whose bools the chores set), its fade and its controls, the dialogue strip, the
// chore's button and slider (hidden, as the scene sets them up) and a journal for the event
// lists. A test adds the chore's own object and what it refers to.
#include <gtest/gtest.h>

#include <string>

#include "chores/ChoresTypes.h"
#include "effects/EffectsTypes.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {

const char* const kChorePark = R"(
  - name: GameManager
    components:
      - type: GameManager
        fields: {player: Player, Fade: Canvas/Fade}
  - name: Player
    components: [{type: Animator}]
  - name: DialogueManager
    components:
      - type: DialogueManager
        fields: {Dialogue: {object: Canvas/Strip/Line, type: Text}, DialoguePanel: Canvas/Strip}
  - name: Canvas
    children:
      - {name: Fade, active: false}
      - name: Strip
        components: [{type: Animator}]
        children: [{name: Line, components: [{type: Text}]}]
      - {name: ChoreButton, active: false, components: [{type: Button}]}
      - {name: ChoreSlider, active: false, components: [{type: Slider}]}
  - name: Journal
    components: [{type: Probe, fields: {label: heard}}]
)";

class ChoreFixture : public SceneText {
protected:
    Journal journal;

    ChoreFixture() {
        registerEffectsTypes();
        registerWorldTypes();
        registerChoresTypes();
        registry().typeOf<Probe>();
    }
    // The world outlives this fixture's journal: the probe stops writing before it goes.
    void TearDown() override {
        if (SceneObject* o = world.find("Journal"))
            if (auto* p = o->getComponent<Probe>()) p->journal = nullptr;
    }
    void open(const std::string& chore) {
        load(std::string("scene: Chores\nobjects:") + kChorePark + chore);
        get<Probe>("Journal")->journal = &journal;
        frames(1);
    }

    bool shown(const char* path) { return at(path)->activeSelf(); }
    bool controlsShown() { return shown("Canvas/ChoreButton") && shown("Canvas/ChoreSlider"); }
    bool controlsHidden() { return !shown("Canvas/ChoreButton") && !shown("Canvas/ChoreSlider"); }
    float slider() { return get<Slider>("Canvas/ChoreSlider")->value(); }
    bool playerBool(const char* name) { return get<Animator>("Player")->getBool(name); }
    // What the dialogue strip shows (typed a letter every 0.04 s).
    std::string strip() { return get<Text>("Canvas/Strip/Line")->text; }
    std::size_t heard(const char* op) { return journal.only(op).size(); }
};

}  // namespace sp::test
