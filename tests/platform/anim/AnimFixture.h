#pragma once
// Small rigs and clips shared by the animation tests.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/Probe.h"

namespace sp::test {

// A component with fields a clip can drive, standing in for an image fill or a colour.
class Gauge : public Component {
public:
    static constexpr std::string_view kTypeName = "Gauge";
    static void describe(TypeBuilder<Gauge>& t) {
        t.field("fill", &Gauge::fill);
        t.field("color", &Gauge::color);
        t.field("label", &Gauge::label);
    }
    float fill = 0;
    glm::vec4 color{1};
    std::string label;
};

// Arm position x follows `value` for the whole clip (a constant pose).
inline std::shared_ptr<AnimationClip> poseClip(std::string name, const std::string& path,
                                               int channel, float value, float length = 1,
                                               WrapMode wrap = WrapMode::Loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->wrap = wrap;
    c->setLength(length);
    c->addCurve(path, ClipProperty::Position, channel, Curve::constant(value));
    return c;
}

// Arm position x rising linearly from `from` to `to` over `length`.
inline std::shared_ptr<AnimationClip> rampClip(std::string name, float from, float to, float length,
                                               WrapMode wrap = WrapMode::Once) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->wrap = wrap;
    c->addCurve("Arm", ClipProperty::Position, 0, Curve::linear(0, from, length, to));
    return c;
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAnimTypes();
        log().setEcho(false);
        log().clear();
    }
    void TearDown() override { log().setEcho(true); }

    // A root with one child "Arm"; a probe on the root receives clip events.
    SceneObject* makeRig(const char* name = "rig") {
        SceneObject* root = world.createDetached(name);
        world.createObject("Arm", root);
        probe = addProbe(*root, journal, name);
        world.attach(*root);
        return root;
    }
    static glm::vec3 arm(SceneObject* root) {
        return root->find("Arm")->transform().localPosition();
    }
    bool logged(std::string_view text) const {
        for (const auto& l : log().lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    Journal journal;  // outlives the world: probes write to it as the world goes
    World world;
    Probe* probe = nullptr;
};

}  // namespace sp::test
