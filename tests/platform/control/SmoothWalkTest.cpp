// A player walking straight across open ground at 60 frames a second, as a display shows it:
// the figure and the camera behind it must cover the same distance every frame.
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "tests/platform/control/ControlFixture.h"

namespace sp::test {
namespace {

struct Steps {
    float min = 0, max = 0, spread = 0;  // spread: standard deviation over the mean
};

Steps measure(const std::vector<glm::vec3>& track) {
    std::vector<float> d;
    for (std::size_t i = 1; i < track.size(); ++i)
        d.push_back(glm::distance(track[i], track[i - 1]));
    const float mean = std::accumulate(d.begin(), d.end(), 0.0f) / float(d.size());
    float var = 0;
    for (float x : d) var += (x - mean) * (x - mean);
    const auto [lo, hi] = std::minmax_element(d.begin(), d.end());
    return {*lo, *hi, std::sqrt(var / float(d.size())) / mean};
}

class SmoothWalk : public ControlWorld, public ::testing::WithParamInterface<bool> {
protected:
    // Two seconds of walking after a second to get going: where the figure and the camera
    // were drawn each frame.
    void walk(std::vector<glm::vec3>& figure, std::vector<glm::vec3>& camera) {
        floor();
        ThirdPersonCharacter* c = walker({0, 0, -20});
        c->view = view(0);
        player->getComponent<Rigidbody>()->setInterpolate(GetParam());
        SceneObject* cam = world.createObject("Camera");
        auto* rig = cam->addComponent<FreeLookCamera>();
        rig->target = player;
        run(0.3f);
        motion.setSteer({0, 1});
        run(1);
        const Transform& drawn = player->child(0)->transform();
        for (int f = 0; f < 120; ++f) {
            world.step(kFrame);
            figure.push_back(drawn.position());
            camera.push_back(cam->transform().position());
        }
    }
};

TEST_P(SmoothWalk, TheFigureAndTheCameraCoverTheSameDistanceEveryFrame) {
    std::vector<glm::vec3> figure, camera;
    walk(figure, camera);
    const Steps f = measure(figure), c = measure(camera);
    std::printf(
        "interpolate %d: figure steps %.4f..%.4f m (spread %.3f), camera %.4f..%.4f m "
        "(spread %.3f)\n",
        int(GetParam()), f.min, f.max, f.spread, c.min, c.max, c.spread);
    if (GetParam()) {
        EXPECT_LT(f.spread, 0.01f);
        EXPECT_LT(c.spread, 0.01f);
        EXPECT_NEAR(f.min, 2.6f / 60, 0.002f);
        EXPECT_NEAR(f.max, 2.6f / 60, 0.002f);
    } else {
        // Drawn at the steps' own pace, it stands still on one frame in six.
        EXPECT_GT(f.spread, 0.2f);
        EXPECT_LT(f.min, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawing, SmoothWalk, ::testing::Bool());

}  // namespace
}  // namespace sp::test
