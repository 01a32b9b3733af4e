#pragma once
// A world with one 1920x1080 canvas and helpers to place widgets on it.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace sp::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        registerUiTypes();
        canvasObject = world.createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
    }

    // A widget pinned by its bottom-left corner at `at`, `size` canvas units large.
    SceneObject* widget(std::string name, glm::vec2 at, glm::vec2 size,
                        SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(std::move(name), parent ? parent : canvasObject);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
        rt->sizeDelta = size;
        rt->anchoredPosition = at;
        return o;
    }
    // A button with an image, whose clicks count into `clicks`.
    Button* button(std::string name, glm::vec2 at, glm::vec2 size, int& clicks,
                   SceneObject* parent = nullptr) {
        SceneObject* o = widget(std::move(name), at, size, parent);
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        b->onClick.addListener([&clicks] { ++clicks; });
        return b;
    }

    World world;
    UiSystem ui{world};
    SceneObject* canvasObject;
    Canvas* canvas;
};

}  // namespace sp::test
