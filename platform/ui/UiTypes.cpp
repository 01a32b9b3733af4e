/*
 * Adds the widget types that scenes can hold to the registry. Selectable and TextLabel are not
 * added themselves: they are abstract, and their fields come in through the types that describe
 * them as a base.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"

namespace sp {

void registerUiTypes() {
    Registry& r = registry();
    r.add<Canvas>();
    r.add<RectTransform>();
    r.add<CanvasGroup>();
    r.add<Image>();
    r.add<Text>();
    r.add<StyledText>();
    r.add<Button>();
    r.add<Slider>();
    r.add<PointerEvents>();
}

}  // namespace sp
