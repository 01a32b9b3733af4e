#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "sports/basketball/Ball.h"

namespace sp {

// The thrower. The ball rides at the hand while a slider sweeps up and down on its own; a
// press of the throw button launches the ball on the next frame, on an arc that rises `h`
// above the ball and comes down through one of three aim points, picked by where the slider
// stood: short below 0.4, on target up to 0.56, long from there.
class Player : public Component {
public:
    static constexpr std::string_view kTypeName = "Player";
    static void describe(TypeBuilder<Player>& t);

    struct LaunchData {
        glm::vec3 initialVelocity{0};
        float timeToTarget = 0;
    };

    // Which aim point a slider value picks.
    enum class Band { Short, OnTarget, Long };
    // The middle band runs from 0.4 up to (not including) 0.56, so no value between the
    // short and the long band is left without an aim.
    static Band bandOf(float sliderValue);

    // The arc from `from` that tops out `h` above it and comes down through `to` under
    // vertical gravity `g`; none when no such arc exists (gravity not pulling down, or the
    // top not above both ends).
    static std::optional<LaunchData> solve(const glm::vec3& from, const glm::vec3& to, float g,
                                           float h);

    Ref<Ball> ball;
    Ref<Slider> sli;
    float slidervalue = 0;
    bool holdingBall = true;
    bool IsClick = false;
    // The sweep's direction: false rising, true falling.
    bool SliderStatus = false;
    Ref<Rigidbody> ball1;
    Ref<SceneObject> target;
    Ref<SceneObject> target1;
    Ref<SceneObject> target2;
    bool debugPath = false;
    float h = 25;
    float gravity = -18;
    Ref<SceneObject> ballposition;

    void onFirstFrame() override;
    void onFrame() override;
    void onDestroy() override;

    // The throw button.
    void isclick();
    void Launch(float a);
    LaunchData CalculateLaunchData() const;
    LaunchData CalculateLaunchData1() const;
    LaunchData CalculateLaunchData2() const;
    void DrawPath();

    // The points DrawPath last worked out along the arc toward `target`, start first.
    const std::vector<glm::vec3>& predictedPath() const { return path_; }

private:
    // Launches toward the band's aim point; false (with an error line) when it cannot.
    bool launch(float a);
    LaunchData launchDataTo(const Ref<SceneObject>& aim) const;
    glm::vec3 ballPosition() const;
    void sweepSlider(float dt);

    std::vector<glm::vec3> path_;
    // This thrower changed the world's gravity (and is the one to put it back).
    bool changedGravity_ = false;
};

}  // namespace sp
