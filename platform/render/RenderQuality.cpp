/*
 * Maps a preset to fixed rendering limits; values outside the enum get the High settings too.
 */
#include "platform/render/RenderQuality.h"

namespace sp {

RenderQuality qualityOf(QualityPreset preset) {
    switch (preset) {
        case QualityPreset::Low: return {0, 0.0f, 0.6f};
        case QualityPreset::Medium: return {1024, 0.7f, 0.85f};
        case QualityPreset::High: break;
    }
    return {2048, 1.0f, 1.0f};
}

}  // namespace sp
