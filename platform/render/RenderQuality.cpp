#include "platform/render/RenderQuality.h"

namespace sp {

QualityPreset qualityPreset(RenderQuality quality) {
    // Software GL pays for every texel and pixel, so the levels halve what matters most:
    // the shadow map (a quarter of its texels per step down) and the 3D view's pixels.
    switch (quality) {
        case RenderQuality::Low: return {512, 0.5f, 0.5f};
        case RenderQuality::Medium: return {1024, 0.75f, 0.75f};
        case RenderQuality::High: break;
    }
    return {2048, 1.0f, 1.0f};
}

const char* qualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low: return "low";
        case RenderQuality::Medium: return "medium";
        case RenderQuality::High: return "high";
    }
    return "high";
}

bool qualityFromName(std::string_view name, RenderQuality& out) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        if (name == qualityName(q)) {
            out = q;
            return true;
        }
    return false;
}

}  // namespace sp
