#pragma once
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sp {

// Fills a loading panel's picture from empty to full at a steady pace, from empty again each
// time the panel shows.
class loadingcolorful : public Component {
public:
    static constexpr std::string_view kTypeName = "loadingcolorful";
    static void describe(TypeBuilder<loadingcolorful>& t);

    // Its own rect transform and the filled image on it, fetched when enabled.
    Ref<RectTransform> rectComponent;
    Ref<Image> imageComp;
    // Fill added per second of frame time.
    float speed = 0.5f;

    void onEnable() override;
    void onFrame() override;
};

}  // namespace sp
