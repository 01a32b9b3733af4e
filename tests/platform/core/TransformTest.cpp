/*
 * Checks Transform's pose arithmetic against hand-worked results. Each test builds its own World,
 * sets positions, Euler angles in degrees or scales on an object or a parent and child, and reads
 * them back in local and world terms. No frame is stepped, so a change must show at the very next
 * read.
 */
#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "platform/core/World.h"

namespace sp {
namespace {

bool near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

TEST(Transform, WorldPoseComposesThroughParents) {
    World world;
    SceneObject* parent = world.createObject("parent");
    SceneObject* child = world.createObject("child", parent);
    parent->transform().setPosition({1, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    // Yaw +90 turns +Z to +X (clockwise seen from above); scale 2 doubles the offset.
    EXPECT_TRUE(near(child->transform().position(), {3, 0, 0}));
    EXPECT_TRUE(near(child->transform().forward(), {1, 0, 0}));
    // Undoes the parent's pose in reverse order: (3, 0, 0) less its position is (2, 0, 0), turned
    // back is (0, 0, 2), halved is (0, 0, 1).
    EXPECT_TRUE(near(parent->transform().inverseTransformPoint({3, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(near(parent->transform().transformDirection({0, 0, 1}), {1, 0, 0}));
    // The world offset from the parent is (0, 0, -2), which lies along the parent's own +X and
    // halves to the local (1, 0, 0).
    child->transform().setPosition({1, 0, -2});
    EXPECT_TRUE(near(child->transform().localPosition(), {1, 0, 0}));
    EXPECT_TRUE(near(child->transform().lossyScale(), {2, 2, 2}));
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    World world;
    Transform& t = world.createObject("o")->transform();
    t.setEulerAngles({-30, 270, 10});
    glm::vec3 e = t.eulerAngles();
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 270, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST(Transform, LookAtRotateAndRotateAround) {
    World world;
    Transform& t = world.createObject("o")->transform();
    t.setPosition({0, 0, 0});
    t.lookAt(glm::vec3(5, 0, 0));
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.up(), {0, 1, 0}));
    t.lookAt(glm::vec3(0, 0, 0));  // looking at itself changes nothing
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));

    // glm::quat takes w first, so this is the identity.
    t.setRotation(glm::quat(1, 0, 0, 0));
    t.rotate(glm::vec3(0, 90, 0));
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    t.rotate(glm::vec3(1, 0, 0), 90, Space::Self);  // pitch down about its own right (+Z world)
    EXPECT_TRUE(near(t.forward(), {0, -1, 0}));

    t.setRotation(glm::quat(1, 0, 0, 0));
    t.setPosition({2, 0, 0});
    t.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_TRUE(near(t.position(), {0, 0, -2}));
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    // With no space given the move is along the object's own axes: its +Z now points to world +X.
    t.translate({0, 0, 1});
    EXPECT_TRUE(near(t.position(), {1, 0, -2}));
}

}  // namespace
}  // namespace sp
