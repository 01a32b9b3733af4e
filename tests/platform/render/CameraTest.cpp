#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace sp {
namespace {

class CameraMaths : public ::testing::Test {
protected:
    CameraMaths() {
        world.addSystem<RenderSystem>().screen = {800, 600};
        SceneObject* o = world.createObject("cam");
        o->setTag("MainCamera");
        cam = o->addComponent<Camera>();
        o->transform().setPosition({0, 1, -10});
    }
    World world;
    Camera* cam;
};

TEST_F(CameraMaths, ScreenOriginIsBottomLeftInPixels) {
    glm::vec3 centre = cam->worldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);  // metres in front of the camera
    // Up in the world is up the screen, +X (the camera's right) is right.
    EXPECT_GT(cam->worldToScreenPoint({0, 2, 0}).y, 300);
    EXPECT_GT(cam->worldToScreenPoint({1, 1, 0}).x, 400);
    // The top edge of a 60 degree view at 10 m is 10 tan 30 above the axis.
    float top = 10 * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(cam->worldToScreenPoint({0, 1 + top, 0}).y, 600, 1e-2);
    EXPECT_LT(cam->worldToScreenPoint({0, 1, -20}).z, 0);  // behind
}

TEST_F(CameraMaths, RaysAndScreenPointsRoundTripFromAnyPose) {
    cam->object().transform().setEulerAngles({20, 35, 0});
    cam->fieldOfView = 45;
    const glm::vec3 points[] = {{3, 0, 4}, {-2, 5, 8}, {0.5f, -1, 20}};
    for (glm::vec3 p : points) {
        glm::vec3 s = cam->worldToScreenPoint(p);
        if (s.z <= 0) continue;
        Ray r = cam->screenPointToRay(s);
        EXPECT_NEAR(glm::length(r.direction), 1, 1e-5);
        // The world point lies on the ray through its own screen point.
        glm::vec3 toP = p - r.origin;
        EXPECT_NEAR(glm::length(glm::cross(toP, r.direction)), 0, 1e-3 * glm::length(toP));
        EXPECT_GT(glm::dot(toP, r.direction), 0);
        glm::vec3 back = cam->screenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - p), 0, 1e-3);
    }
    // The centre ray runs along the camera's forward axis.
    Ray mid = cam->screenPointToRay({400, 300, 0});
    EXPECT_NEAR(glm::dot(mid.direction, cam->transform().forward()), 1, 1e-5);
}

TEST_F(CameraMaths, MainIsTheEnabledTaggedCameraAndDrawingFollowsDepth) {
    SceneObject* o2 = world.createObject("overlay");
    Camera* overlay = o2->addComponent<Camera>();
    overlay->depth = 5;
    SceneObject* o3 = world.createObject("back");
    Camera* back = o3->addComponent<Camera>();
    back->depth = -1;
    EXPECT_EQ(Camera::main(world), cam);
    EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{back, cam, overlay}));
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    o3->setActive(false);
    EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{overlay}));
}

}  // namespace
}  // namespace sp
