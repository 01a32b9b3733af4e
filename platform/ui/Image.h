#pragma once
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace sp {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr const char* type = "ImageType";
    static constexpr EnumName values[] = {
        {"Simple", 0},
        {"Sliced", 1},
        {"Tiled", 2},
        {"Filled", 3},
    };
};

template <>
struct EnumNames<FillMethod> {
    static constexpr const char* type = "FillMethod";
    static constexpr EnumName values[] = {
        {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4},
    };
};

// A sprite drawn in its rect. A filled image shows only `fillAmount` of itself, which makes
// gauges and progress bars out of one picture.
class Image : public Graphic {
public:
    static constexpr std::string_view kTypeName = "Image";
    static void describe(TypeBuilder<Image>& t);
    ~Image() override = default;

    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: 0 left or bottom (or the first corner for radial fills).
    int fillOrigin = 0;
    bool fillClockwise = true;

    // 0..1; anything outside is clamped, so adding steps to a gauge stops at exactly full.
    float fillAmount() const;
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace sp
