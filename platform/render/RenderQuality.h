#pragma once

namespace sp {

// How much the renderer spends on a frame: the player's quality setting. Lower presets keep a
// phone cool and its frame rate up.
enum class QualityPreset { Low = 0, Medium = 1, High = 2 };

struct RenderQuality {
    int shadowMapSize;          // texels per side of the sun's shadow map; 0: no sun shadows
    float shadowDistanceScale;  // share of the scene's shadow distance that gets shadows
    float resolutionScale;      // share of the window's pixels the world is drawn at, 0..1
};

// Low: no shadows, the world at 60% resolution; Medium: small shadow map over a shorter
// distance, 85%; High: everything as the scenes ask.
RenderQuality qualityOf(QualityPreset preset);

}  // namespace sp
