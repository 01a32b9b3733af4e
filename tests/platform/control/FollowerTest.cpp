// The follower keeps over whichever candidate is active, seated ones too, and stays put when
// none is.
#include <gtest/gtest.h>

#include "platform/control/ControlTypes.h"
#include "platform/control/Follower.h"
#include "platform/core/World.h"
#include "tests/platform/control/ControlFixture.h"

namespace sp::test {
namespace {

TEST_F(ControlWorld, AFollowerKeepsOverTheActiveCandidateAndStaysPutWithoutOne) {
    SceneObject* boy = world.createObject("Boy");
    SceneObject* girl = world.createObject("Girl");
    boy->transform().setPosition({-5, 0, 0});
    girl->transform().setPosition({5, 0, 2});
    boy->setActive(false);
    SceneObject* arrow = world.createObject("Arrow");
    auto* f = arrow->addComponent<Follower>();
    f->candidates = {boy, girl};
    f->offset = {0, 2.5f, 0};
    world.step(kFrame);
    EXPECT_EQ(f->followed(), girl);
    EXPECT_NEAR(glm::length(arrow->transform().position() - glm::vec3(5, 2.5f, 2)), 0, 1e-4f);
    // Carried somewhere (a saddle, a cockpit): the arrow goes along the same frame.
    girl->transform().setPosition({20, 3, -4});
    world.step(kFrame);
    EXPECT_NEAR(glm::length(arrow->transform().position() - glm::vec3(20, 5.5f, -4)), 0, 1e-4f);
    girl->setActive(false);
    world.step(kFrame);
    EXPECT_EQ(f->followed(), nullptr);
    EXPECT_NEAR(glm::length(arrow->transform().position() - glm::vec3(20, 5.5f, -4)), 0, 1e-4f);
    boy->setActive(true);
    world.step(kFrame);
    EXPECT_NEAR(arrow->transform().position().x, -5, 1e-4f);
}

}  // namespace
}  // namespace sp::test
