#include "platform/ui/Image.h"

#include "platform/core/Registry.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace sp::test {
namespace {

using ImageTest = UiFixture;

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
    auto* img = widget("Gauge", {0, 0}, {10, 10})->addComponent<Image>();
    img->setFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->setFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    // Ten steps of 0.1 overshoot 1 in single precision; the clamp makes the gauge exactly full.
    for (int i = 0; i < 10; ++i) img->setFillAmount(img->fillAmount() + 0.1f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    // A raw write through the registry (scene files, scripted sessions) reads back clamped.
    const FieldInfo* f = img->type().field("fillAmount");
    ASSERT_NE(f, nullptr);
    *static_cast<float*>(f->address(*img)) = 3.0f;
    EXPECT_EQ(img->fillAmount(), 1.0f);
}

// Scenes and scripted sessions name these fields; a rename would break every scene.
TEST(UiTypes, DeclareTheFieldsScenesUse) {
    registerUiTypes();
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"Button", {"interactable", "onClick"}},
        {"Slider",
         {"interactable", "minValue", "maxValue", "wholeNumbers", "value", "onValueChanged"}},
        {"Image", {"sprite", "color", "fillAmount", "raycastTarget", "type", "fillMethod"}},
        {"Text", {"text", "color", "fontSize", "alignment", "font"}},
        {"StyledText", {"text", "color", "fontSize", "alignment", "autoSize"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}},
        {"PointerEvents", {"onPointerDown", "onPointerUp"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition"}},
        {"Canvas", {"referenceResolution", "matchWidthOrHeight", "sortingOrder"}},
    };
    for (const auto& [type, fields] : expected) {
        const TypeInfo* t = registry().find(type);
        ASSERT_NE(t, nullptr) << type;
        EXPECT_TRUE(t->create) << type << " can be put in a scene";
        for (const char* f : fields) EXPECT_NE(t->field(f), nullptr) << type << "." << f;
    }
    // Both label kinds are one kind to code that only writes text.
    EXPECT_TRUE(registry().find("Text")->isA(*registry().find("TextLabel")));
    EXPECT_TRUE(registry().find("StyledText")->isA(*registry().find("TextLabel")));
    EXPECT_FALSE(registry().find("TextLabel")->create)
        << "the shared base is not a component of its own";
}

}  // namespace
}  // namespace sp::test
