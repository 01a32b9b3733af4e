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

// Where the animation assets' files live: <root>/anim/<name>.clip.yaml, .controller.yaml,
// .timeline.yaml and .curve.yaml. The root is, in order: what was set here, the
// SUMMERPARK_CONTENT environment variable, ./content when it exists, the source tree's.
void setAnimContentRoot(std::filesystem::path root);
std::filesystem::path animContentRoot();

// Assets made by code (the character templates' clips and controllers), found by name before
// any file, and made again after the asset library's cache is cleared.
void addBuiltinAnimAsset(std::string type, std::string name, std::function<std::shared_ptr<void>()> make);

// Parsers, for the loaders and for tests; `file` names the text in error messages, which
// carry its line and column. Null with `error` set on bad input.
std::shared_ptr<AnimationClip> parseClip(std::string_view text, const std::string& file,
                                         const std::string& name, std::string& error);
std::shared_ptr<AnimatorController> parseController(std::string_view text, const std::string& file,
                                                    const std::string& name, std::string& error);
std::shared_ptr<Timeline> parseTimeline(std::string_view text, const std::string& file,
                                        const std::string& name, std::string& error);
std::shared_ptr<Curve> parseCurve(std::string_view text, const std::string& file, std::string& error);

// Puts the loaders of "AnimationClip", "AnimatorController", "Timeline" and "AnimationCurve"
// into the asset library.
void registerAnimAssetLoaders();

}  // namespace sp
