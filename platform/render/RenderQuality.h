#pragma once
#include <string_view>

namespace sp {

// How much the renderer spends on a frame: the game's settings screen offers these three.
enum class RenderQuality { Low, Medium, High };

// What a quality level draws with.
struct QualityPreset {
    int shadowMapSize;          // texels a side of the sun's shadow map
    float shadowDistanceScale;  // of the scene's shadow distance (RenderSettings)
    float resolutionScale;      // of the window's pixels the 3D view is drawn at, then scaled up
};

QualityPreset qualityPreset(RenderQuality quality);
// "low", "medium", "high".
const char* qualityName(RenderQuality quality);
// Reads one of those names; false (and `out` unchanged) for anything else.
bool qualityFromName(std::string_view name, RenderQuality& out);

}  // namespace sp
