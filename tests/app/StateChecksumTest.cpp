/*
 * Builds two worlds with the same objects and references, then compares their state checksums. An
 * untouched pair must agree, and a single change to the second world must make them differ. The
 * first world is never changed, so it serves as the reference for every comparison.
 */
#include <gtest/gtest.h>

#include "app/scenario/ScenarioRig.h"
#include "app/scenario/StateChecksum.h"
#include "platform/core/World.h"

namespace sp {
namespace {

// Two worlds built alike, in different memory: the checksum sees only what they hold.
struct Pair {
    World a, b;
    ScenarioRig *rigA = nullptr, *rigB = nullptr;
    Pair() {
        for (World* w : {&a, &b}) {
            SceneObject* root = w->createObject("Rig");
            SceneObject* item = w->createObject("Item", root);
            item->transform().setPosition({1, 2, 3});
            auto* rig = root->addComponent<ScenarioRig>();
            // The item belongs to this world, so the two rigs hold different addresses here;
            // hashing a raw pointer would break the equality check.
            rig->items.push_back(item);
            rig->panel = item;
            (w == &a ? rigA : rigB) = rig;
        }
    }
};

TEST(StateChecksum, EqualForEqualWorldsAndChangedByAnyOneValue) {
    const std::function<void(Pair&)> changes[] = {
        [](Pair& p) { p.rigB->score = 1; },
        [](Pair& p) { p.rigB->held = 0.0001f; },
        [](Pair& p) { p.rigB->pressed = true; },
        [](Pair& p) { p.rigB->panel = p.b.find("Rig"); },
        [](Pair& p) { p.rigB->items.clear(); },
        [](Pair& p) { p.rigB->setEnabled(false); },
        [](Pair& p) {
            // A thousandth of a unit must be enough to show, so positions can't be rounded
            // coarsely before hashing.
            p.b.find("Rig/Item")->transform().setPosition({1, 2, 3.001f});
        },
        [](Pair& p) { p.b.find("Rig/Item")->setActive(false); },
        [](Pair& p) { p.b.createObject("Extra"); },
        [](Pair& p) { p.b.step(1.0f / 60); },
    };
    {
        Pair same;
        EXPECT_EQ(stateChecksum(same.a).hash, stateChecksum(same.b).hash);
        EXPECT_EQ(stateChecksum(same.a).objects, 2);
    }
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // A new pair for each change, so that no difference is left over from the one before.
        Pair p;
        changes[i](p);
        EXPECT_NE(stateChecksum(p.a).hash, stateChecksum(p.b).hash) << "change " << i;
    }
}

}  // namespace
}  // namespace sp
