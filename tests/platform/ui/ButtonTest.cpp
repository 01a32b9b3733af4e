/*
 * Checks when a button accepts a press, in what order a click runs its handlers, and how
 * pointer-down and pointer-up are treated differently. The tests build small object trees with the
 * fixture's helpers, change the state of an object, a button or a CanvasGroup above it, and then
 * compare return values with what the handlers recorded. Handlers write into locals of the test,
 * so the order in which those locals and the scene objects go away matters.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PointerEvents.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

using ButtonTest = UiFixture;

TEST_F(ButtonTest, ClickFiresOnlyWhenThePlayerCouldPressIt) {
    // `outer` is the panel and `inner` is the button's own object below it, so a setup can act on
    // either level or on the button component itself.
    struct Case {
        const char* name;
        void (*setup)(SceneObject& outer, SceneObject& inner, Button& b);
        bool fires;
    };
    const Case cases[] = {
        {"plain", [](SceneObject&, SceneObject&, Button&) {}, true},
        {"own object inactive",
         [](SceneObject&, SceneObject& inner, Button&) { inner.setActive(false); }, false},
        {"parent inactive",
         [](SceneObject& outer, SceneObject&, Button&) { outer.setActive(false); }, false},
        {"not interactable", [](SceneObject&, SceneObject&, Button& b) { b.interactable = false; },
         false},
        {"component disabled", [](SceneObject&, SceneObject&, Button& b) { b.setEnabled(false); },
         false},
        {"group lets the pointer through",
         [](SceneObject& outer, SceneObject&, Button&) {
             outer.addComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         false},
        {"group not interactable",
         [](SceneObject& outer, SceneObject&, Button&) {
             outer.addComponent<CanvasGroup>()->interactable = false;
         },
         false},
        {"nested: outer group not interactable, inner allows",
         [](SceneObject& outer, SceneObject& inner, Button&) {
             // One refusing group on the way up is enough; the inner group's permission does not
             // override it.
             outer.addComponent<CanvasGroup>()->interactable = false;
             inner.addComponent<CanvasGroup>()->interactable = true;
         },
         false},
        {"nested: inner group ignores the outer one",
         [](SceneObject& outer, SceneObject& inner, Button&) {
             outer.addComponent<CanvasGroup>()->interactable = false;
             // Cuts the lookup off at the inner group, so the outer refusal no longer reaches the
             // button.
             inner.addComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"disabled group has no say",
         [](SceneObject& outer, SceneObject&, Button&) {
             auto* g = outer.addComponent<CanvasGroup>();
             g->interactable = false;
             g->setEnabled(false);
         },
         true},
        {"transparent group still takes input",
         [](SceneObject& outer, SceneObject&, Button&) {
             outer.addComponent<CanvasGroup>()->alpha = 0;
         },
         true},
    };
    for (const Case& c : cases) {
        // Every case gets a new panel, so no setup leaks into the next one.
        SceneObject* outer = widget(std::string("Panel ") + c.name, {0, 0}, {400, 400});
        int clicks = 0;
        Button* b = button("Button", {10, 10}, {100, 50}, clicks, outer);
        c.setup(*outer, b->object(), *b);
        // The result of click, the number of handler calls and acceptsInput must all tell the same
        // story for each case.
        EXPECT_EQ(b->click(), c.fires) << c.name;
        EXPECT_EQ(clicks, c.fires ? 1 : 0) << c.name;
        EXPECT_EQ(b->acceptsInput(), c.fires) << c.name;
        // The handler updates `clicks`, which ends with this iteration, so the button is destroyed
        // first.
        world.destroyImmediate(*outer);
    }
}

TEST_F(ButtonTest, ClickRunsSceneEntriesThenListenersInOrderAndRemoveAllKeepsTheEntries) {
    Journal j;
    SceneObject* o = widget("B", {0, 0}, {10, 10});
    auto* probe = o->addComponent<Probe>();
    probe->journal = &j;
    // Declared after the journal and therefore destroyed before it, also when the ASSERT below
    // returns early, so the probe never keeps a pointer to a dead journal.
    struct Unhook {
        Probe* p;
        ~Unhook() { p->journal = nullptr; }  // the world outlives this journal
    } unhook{probe};
    auto* b = o->addComponent<Button>();
    // Binds by method name with a stored argument, as a scene entry does, and fails if the entry
    // cannot be added.
    ASSERT_TRUE(b->onClick.add(*probe, "Ping", Arg::ofInt(3)));
    b->onClick.addListener([&] { j.add("first"); });
    b->onClick.addListener([&] { j.add("second"); });
    b->click();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(int 3)", "first", "second"}));

    // How a component takes a shared button over.
    j.lines.clear();
    // Removes the listeners added from code only; the Ping entry must still run, and ahead of the
    // new listener.
    b->onClick.removeAllListeners();
    b->onClick.addListener([&] { j.add("taken over"); });
    b->click();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(int 3)", "taken over"}));
}

TEST_F(ButtonTest, PointerEntriesFireOnDownAndUpAndUpStillArrivesWhenInputIsBlocked) {
    SceneObject* panel = widget("Controls", {0, 0}, {400, 400});
    SceneObject* run = widget("Run", {0, 0}, {100, 100}, panel);
    auto* entries = run->addComponent<PointerEvents>();
    std::vector<std::string> got;
    entries->pointerDown.addListener([&] { got.push_back("down"); });
    entries->pointerUp.addListener([&] { got.push_back("up"); });

    EXPECT_TRUE(sendPointerDown(*run));
    auto* group = panel->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;  // the controls hide while the player holds the button
    // A refused press returns false and calls no handler, so no second "down" is recorded.
    EXPECT_FALSE(sendPointerDown(*run));
    // The release must get through although the group now blocks input, or a control held at that
    // moment would stay pressed.
    EXPECT_TRUE(sendPointerUp(*run));
    // An inactive object is the limit: even the release is refused then, which is why "up" appears
    // only once below.
    run->setActive(false);
    EXPECT_FALSE(sendPointerUp(*run));
    EXPECT_EQ(got, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace sp::test
