/*
 * Checks a slider's value along its three ways in and out: code that sets it, listeners that hear
 * of it, and a pointer that drags it. Each test builds its own widgets on the fixture's canvas.
 * Values go in through the setters or as screen pixels and come back through `value()`, a local
 * vector or the probe's journal.
 */
#include "platform/ui/Slider.h"

#include "tests/platform/ui/UiFixture.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

using SliderTest = UiFixture;

TEST_F(SliderTest, ValueIsClampedAndRoundedAndListenersHearOnlyChanges) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.0f / 0.9f, 1}, {0, 1, false, -3, 0},
        {-5, 5, false, -7, -5},      {0, 10, true, 3.4f, 3},        {0, 10, true, 3.5f, 4},
        {0, 10, true, 12.6f, 10},    {0.5f, 2.5f, true, 0.6f, 1},   {1, 0, false, 2, 1},
    };
    for (const Case& c : cases) {
        auto* s = widget("S", {0, 0}, {100, 20})->addComponent<Slider>();
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        // Read after the limits are in place: where the slider already reads the expected value,
        // setting it is no change and `heard` must stay empty.
        const float start = s->value();
        std::vector<float> heard;
        s->onValueChanged.addListener([&](float v) { heard.push_back(v); });
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        s->setValue(c.set);  // the same again: no change, no call
        if (c.expected == start) {
            EXPECT_TRUE(heard.empty());
        } else {
            ASSERT_EQ(heard.size(), 1u) << c.set;
            EXPECT_FLOAT_EQ(heard[0], c.expected);
        }
        // The listener refers to this pass's `heard`, so the slider has to go before the vector
        // does.
        world.destroyImmediate(s->object());
    }
}

TEST_F(SliderTest, SceneEntriesTakingANumberGetTheValueAndRemoveAllDropsOnlyCodeListeners) {
    Journal j;
    SceneObject* o = widget("S", {0, 0}, {100, 20});
    auto* probe = o->addComponent<Probe>();
    probe->journal = &j;
    struct Unhook {
        Probe* p;
        ~Unhook() { p->journal = nullptr; }  // the world outlives this journal
    } unhook{probe};
    auto* s = o->addComponent<Slider>();
    // The float entry's stored 0 gives way to the slider's value, while the int entry keeps its 7.
    ASSERT_TRUE(s->valueChangedEntries.add(*probe, "Ping", Arg::ofFloat(0)));
    ASSERT_TRUE(s->valueChangedEntries.add(*probe, "Ping", Arg::ofInt(7)));
    s->onValueChanged.addListener([&](float v) { j.add("code " + std::to_string(v)); });
    s->setValue(0.5f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(float " + std::to_string(0.5f) + ")",
                                                 "p.Ping(int 7)", "code " + std::to_string(0.5f)}));
    j.lines.clear();
    s->onValueChanged.removeAllListeners();
    // Leaves no line of its own: the journal below holds only the two entries' calls for 0.
    s->setValueWithoutNotify(0.9f);
    s->setValue(0.0f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(float " + std::to_string(0.0f) + ")",
                                                 "p.Ping(int 7)"}));
}

TEST_F(SliderTest, DraggingFollowsThePointerOnlyWhileInteractable) {
    SceneObject* o = widget("S", {100, 100}, {400, 40});
    o->addComponent<Image>();
    auto* s = o->addComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 8;
    ui.setScreenSize({960, 540});               // half size: canvas units are two pixels each
    ui.pointer({100, 60}, PointerPhase::Down);  // canvas (200, 120): a quarter along
    EXPECT_FLOAT_EQ(s->value(), 2);
    // Canvas (800, 0) is also below the slider's band of 100 to 140, yet the drag still follows.
    ui.pointer({400, 0}, PointerPhase::Move);  // past the end
    EXPECT_FLOAT_EQ(s->value(), 8);
    ui.pointer({400, 0}, PointerPhase::Up);
    s->interactable = false;
    // Canvas x 300 is half way along and would give 4 if the press counted.
    ui.pointer({150, 60}, PointerPhase::Down);
    EXPECT_FLOAT_EQ(s->value(), 8);
}

}  // namespace
}  // namespace sp::test
