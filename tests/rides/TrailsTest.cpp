/*
 * Runs two light chasers on a chain of marker sprites and follows the lit marker over time. `open`
 * writes a scene as YAML and loads it, which also starts the effect; time then moves on by
 * `seconds` or `frames`, and `reading` lists the markers that hold a given channel value. Under
 * Trails the lit marker has red 0 and the rest red 1; under Trails1 it has alpha 1 and the rest
 * `kDimmed`.
 */
#include <gtest/gtest.h>

#include "effects/EffectsTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "rides/RidesTypes.h"
#include "rides/Trails.h"
#include "rides/Trails1.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

// A chain of `segments` segments of two marker sprites each, every segment its own colour.
class ChaserRun : public SceneText {
protected:
    ChaserRun() {
        // The scenes name their components by type, so the types have to be known before `open`
        // loads one.
        registerEffectsTypes();
        registerWorldTypes();
        registerRidesTypes();
    }
    int segments = 0;

    void open(const std::string& component, int count) {
        segments = count;
        std::string yaml =
            "scene: Lights\nobjects:\n  - name: Chain\n    components: [" + component + "]\n";
        if (count > 0) yaml += "    children:\n";
        for (int s = 0; s < count; ++s) {
            // Green tells the segments apart: 0.1 for the first, 0.2 for the second. B starts as
            // all zeros, so a colour found on it later must have come from the effect.
            const std::string colour = "[0.5, " + std::to_string(0.1f * (s + 1)) + ", 0.25, 0.8]";
            yaml += "      - name: Seg" + std::to_string(s) + "\n        children:\n";
            yaml += "          - {name: A, components: [{type: SpriteRenderer, fields: {color: " +
                    colour + "}}]}\n";
            yaml +=
                "          - {name: B, components: [{type: SpriteRenderer, fields: {color: [0, 0, "
                "0, 0]}}]}\n";
        }
        load(yaml);
    }
    glm::vec4 colour(int segment, int sprite) {
        const std::string path = "Chain/Seg" + std::to_string(segment) + (sprite ? "/B" : "/A");
        return get<SpriteRenderer>(path)->color;
    }
    // The markers whose `channel` reads `value`, as "segment.sprite".
    std::vector<std::string> reading(int channel, float value) {
        std::vector<std::string> out;
        for (int s = 0; s < segments; ++s)
            for (int k = 0; k < 2; ++k)
                if (colour(s, k)[channel] == value)
                    out.push_back(std::to_string(s) + "." + std::to_string(k));
        return out;
    }
    using List = std::vector<std::string>;
};

TEST_F(ChaserRun, ResetGivesBothSpritesTheFirstOnesColourAtFullRed) {
    open("{type: Trails, fields: {time: 0.3}}", 2);
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(colour(s, 1), glm::vec4(1, 0.1f * (s + 1), 0.25f, 0.8f)) << s;
    // The run has begun by now and the first marker is already lit, which is why the loop looks
    // only at the second sprites.
    EXPECT_EQ(reading(0, 0), List{"0.0"});
}

TEST_F(ChaserRun, HighlightRunsAlongTheChainOneMarkerAtATimeAndWraps) {
    open("{type: Trails, fields: {time: 0.3}}", 3);
    List visited;
    // The marker changes at 0.3, 0.6 and so on, so samples at 0.14, 0.44 and 0.74 stay clear of
    // the changes. Eight samples over six markers show the wrap.
    seconds(0.14f);  // samples half way between the steps
    for (int step = 0; step < 8; ++step) {
        const List lit = reading(0, 0);
        ASSERT_EQ(lit.size(), 1u) << step;
        visited.push_back(lit[0]);
        seconds(0.3f);
    }
    EXPECT_EQ(visited, (List{"0.0", "0.1", "1.0", "1.1", "2.0", "2.1", "0.0", "0.1"}));
    // Everything not highlighted is back at full red.
    EXPECT_EQ(reading(0, 1).size(), 5u);
}

TEST_F(ChaserRun, OneSegmentAlternatesItsTwoSprites) {
    open("{type: Trails, fields: {time: 0.5}}", 1);
    List visited;
    seconds(0.24f);
    for (int step = 0; step < 5; ++step) {
        visited.push_back(reading(0, 0).at(0));
        seconds(0.5f);
    }
    EXPECT_EQ(visited, (List{"0.0", "0.1", "0.0", "0.1", "0.0"}));
}

TEST_F(ChaserRun, AlphaVariantDimsAllButOneAndAtZeroWaitStepsEveryFrame) {
    open("{type: Trails1, fields: {wait: 0}}", 2);
    EXPECT_EQ(reading(3, 1), List{"0.0"});
    EXPECT_EQ(reading(3, Trails1::kDimmed).size(), 3u);
    EXPECT_EQ(colour(0, 0).r, 0.5f);  // red stays as the scene gave it
    List visited;
    // One step a frame over four markers: the fourth frame is back at the first.
    for (int f = 0; f < 5; ++f) {
        frames(1);
        visited.push_back(reading(3, 1).at(0));
    }
    EXPECT_EQ(visited, (List{"0.1", "1.0", "1.1", "0.0", "0.1"}));
}

TEST_F(ChaserRun, EmptyChainEndsAtOnce) {
    open("{type: Trails}", 0);
    // With no markers the routine has finished by the time the scene is loaded.
    EXPECT_FALSE(get<Trails>("Chain")->isRunning("StartTrails"));
    EXPECT_EQ(get<Trails>("Chain")->time, 0.3f);
}

TEST_F(ChaserRun, SwitchedOffItHoldsWhereItIsAndSwitchedOnItStartsAgain) {
    open("{type: Trails, fields: {time: 0.3}}", 3);
    // Three steps of 0.3 fit in one second: from 0.0 to 0.1, 1.0 and then 1.1.
    seconds(1);
    ASSERT_EQ(reading(0, 0), List{"1.1"});
    at("Chain")->setActive(false);
    seconds(1);
    EXPECT_EQ(reading(0, 0), List{"1.1"});
    at("Chain")->setActive(true);
    // The restart shows at once, with no time passed since switching on.
    EXPECT_EQ(reading(0, 0), List{"0.0"});
    // The same for the component alone: one fresh run, never two side by side.
    get<Trails>("Chain")->setEnabled(false);
    get<Trails>("Chain")->setEnabled(true);
    EXPECT_EQ(reading(0, 0), List{"0.0"});
    seconds(0.4f);
    EXPECT_EQ(reading(0, 0), List{"0.1"});
}

}  // namespace
}  // namespace sp::test
