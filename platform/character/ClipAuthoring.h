#pragma once
// Small helpers for clips written in code (the character templates' actions).
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace sp::authoring {

constexpr int X = 0, Y = 1, Z = 2;
constexpr ClipProperty Rot = ClipProperty::Rotation;
constexpr ClipProperty Pos = ClipProperty::Position;

inline std::shared_ptr<AnimationClip> clip(std::string name, WrapMode wrap, float length) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->wrap = wrap;
    c->setLength(length);
    return c;
}

// offset + amp * sin(2 pi (harmonic * t / period + phase)) over one period, with the sine's
// own slopes as tangents so the loop is seamless.
inline void wave(AnimationClip& c, const std::string& path, ClipProperty p, int ch, float period,
                 float offset, float amp, float phase = 0, int harmonic = 1) {
    constexpr float kTau = 6.2831853f;
    const int samples = 8 * harmonic;
    std::vector<Curve::Key> keys;
    for (int i = 0; i <= samples; ++i) {
        const float t = period * float(i) / float(samples);
        const float a = kTau * (harmonic * t / period + phase);
        const float slope = amp * kTau * harmonic / period * std::cos(a);
        keys.push_back({t, offset + amp * std::sin(a), slope, slope});
    }
    // Repeats past its period, so a quick wave can live in a longer clip.
    c.addCurve(path, p, ch, Curve(std::move(keys))).postWrap = CurveWrap::Loop;
}

// Smooth keys through (time, value) pairs.
inline void keys(AnimationClip& c, const std::string& path, ClipProperty p, int ch,
                 std::vector<std::pair<float, float>> tv) {
    std::vector<Curve::Key> k;
    for (auto& [t, v] : tv) k.push_back({t, v, 0, 0});
    Curve curve(std::move(k));
    curve.smoothTangents();
    c.addCurve(path, p, ch, std::move(curve));
}

// Keys with flat tangents: each pose is eased into and out of (poses held for a beat).
inline void poses(AnimationClip& c, const std::string& path, ClipProperty p, int ch,
                  std::vector<std::pair<float, float>> tv) {
    std::vector<Curve::Key> k;
    for (auto& [t, v] : tv) k.push_back({t, v, 0, 0});
    c.addCurve(path, p, ch, Curve(std::move(k)));
}

inline void hold(AnimationClip& c, const std::string& path, ClipProperty p, int ch, float value) {
    c.addCurve(path, p, ch, Curve::constant(value));
}

}  // namespace sp::authoring
