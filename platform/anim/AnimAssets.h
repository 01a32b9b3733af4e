#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sp {

class AnimationClip;
class AnimatorController;
class Timeline;
class Curve;

// File formats (YAML; every key is checked, errors name file:line:column):
//   clip:       name, wrap (once|loop|pingpong|clampforever), length, tracks, events
//     track:    {path: Hips/ArmL, property: rotation.x, keys: [[t, v], [t, v, in, out]], step}
//               property: position|rotation|scale .x|.y|.z (rotation in Euler degrees), active;
//               or {path, component: Image, field: fillAmount, channel: x|y|z|w|r|g|b|a, keys}
//     event:    {time: 1.4, op: Idle, arg: 2}   (arg: bool, int, float, text; quoted = text)
//   controller: parameters [{name, type: bool|trigger|float|int, default}],
//               layers [{name, weight, default: State, states [{name, clip, speed}],
//                        transitions [{from: State|any, to, when: [Run, "!Run",
//                                      {param: Speed, greater: 0.1}], exitTime, duration}]}]
//   timeline:   duration, wrap (none|hold|loop), tracks of
//               {activation: Path, ranges: [[start, end]], postPlayback:
//               inactive|active|revert|leave} {animation: Path, clips: [{start, end, clip, speed,
//               clipIn}]} {events: [{time, target: Path, component: Type, op, arg}]}
//   curve:      keys, preWrap, postWrap (clamp|loop|pingpong), step
//
// Where the animation assets' files live: <root>/anim/<name>.clip.yaml, .controller.yaml,
// .timeline.yaml and .curve.yaml. The root is what was set here, else contentDir().
void setAnimContentRoot(std::filesystem::path root);
std::filesystem::path animContentRoot();

// Assets made by code (the character templates' clips and controllers), found by name before
// any file, and made again after the asset library's cache is cleared.
void addBuiltinAnimAsset(std::string type, std::string name,
                         std::function<std::shared_ptr<void>()> make);

// Parsers, for the loaders and for tests; `file` names the text in error messages, which
// carry its line and column. Null with `error` set on bad input.
std::shared_ptr<AnimationClip> parseClip(std::string_view text, const std::string& file,
                                         const std::string& name, std::string& error);
std::shared_ptr<AnimatorController> parseController(std::string_view text, const std::string& file,
                                                    const std::string& name, std::string& error);
std::shared_ptr<Timeline> parseTimeline(std::string_view text, const std::string& file,
                                        const std::string& name, std::string& error);
std::shared_ptr<Curve> parseCurve(std::string_view text, const std::string& file,
                                  std::string& error);

// Puts the loaders of "AnimationClip", "AnimatorController", "Timeline" and "AnimationCurve"
// into the asset library.
void registerAnimAssetLoaders();

}  // namespace sp
