/*
 * Builds a demonstration scene in code: lights, lawn, pool, simple shapes, a slide, a particle
 * fountain and a UI panel. buildShowcase makes most objects through the small helpers above it,
 * which return pointers so that the caller can add to them or use them as parents. The few things
 * that move are handed at the end to one ShowcaseMotion component, which drives them from the
 * clock every frame. Control also runs the other way: a click on the splash button reaches that
 * component through an operation looked up by name.
 */
#include "app/Showcase.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sp {

namespace {

// Keeps the showcase moving: the water scrolls through its own material copy, the bar
// fills and empties, the slider swings and the props turn.
class ShowcaseMotion : public Component {
public:
    static constexpr std::string_view kTypeName = "ShowcaseMotion";
    // The string is the name that the button's onClick binding uses at the end of buildShowcase,
    // so the two must change together.
    static void describe(TypeBuilder<ShowcaseMotion>& t) { t.op("Splash", &ShowcaseMotion::Splash); }

    // buildShowcase fills these in after adding the component. Each one is tested before use, so
    // an unset reference only stops its own effect.
    Ref<MeshRenderer> water;
    Ref<Image> bar;
    Ref<Slider> slider;
    Ref<SceneObject> spinner;
    Ref<ParticleSystem> fountain;

    void onFrame() override {
        // The water offset and the ring's turn accumulate from dt. The bar and slider are computed
        // from t alone, so their positions do not depend on the frame rate.
        const float dt = time().deltaTime();
        const float t = static_cast<float>(time().time());
        if (auto* w = water.get()) {
            auto m = w->material();
            glm::vec2 o = m->mainTextureOffset();
            o.y += dt * 0.15f;
            // Keeps the offset from growing without limit; at 0.15 a second it restarts after
            // about 67 seconds. Since 10 is a whole number of repeats, a tiling texture shifts
            // only by the small overshoot.
            if (o.y > 10) o.y = 0;
            m->setMainTextureOffset(o);
        }
        // Swings between 0.1 and 0.9, so the bar is never quite empty or full; one cycle takes
        // about 7.9 seconds.
        if (auto* b = bar.get()) b->setFillAmount(0.5f + 0.4f * std::sin(t * 0.8f));
        // Swings between 0.15 and 0.85 in about 12.6 seconds. The slower rate and the phase of 1
        // keep it out of step with the bar.
        if (auto* s = slider.get()) s->setValueWithoutNotify(0.5f + 0.35f * std::sin(t * 0.5f + 1));
        // 45 degrees a second about Y, a full turn every 8 seconds.
        if (auto* s = spinner.get()) s->transform().rotate({0, 45 * dt, 0});
    }
    void Splash() {
        if (auto* f = fountain.get()) f->Emit(80);
    }
};

// With flat false, "_Flat" is not written at all and keeps the material's own default.
std::shared_ptr<Material> lit(const char* name, glm::vec4 colour, bool flat = true) {
    auto m = std::make_shared<Material>(name);
    m->setColor(colour);
    if (flat) m->setFloat("_Flat", 1);
    return m;
}

// The mesh and material are taken by value and moved in, so a caller can pass a temporary or keep
// its own pointer and share one material between several props, as the pool rim does.
SceneObject* prop(World& w, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                  glm::vec3 at, glm::vec3 euler = glm::vec3(0), glm::vec3 scale = glm::vec3(1)) {
    SceneObject* o = w.createObject(name);
    o->transform().setPosition(at);
    o->transform().setEulerAngles(euler);
    o->transform().setLocalScale(scale);
    o->addComponent<MeshFilter>()->mesh = std::move(mesh);
    o->addComponent<MeshRenderer>()->setSharedMaterial(std::move(mat));
    return o;
}

// One value serves as both anchors and the pivot, so a corner of the widget is placed from the
// same corner of its parent. With {0, 1}, position {36, -24} means 36 right of and 24 below the
// parent's top left. As the anchors coincide, sizeDelta is the full size.
SceneObject* widget(World& w, const char* name, SceneObject* parent, glm::vec2 anchor, glm::vec2 pos,
                    glm::vec2 size) {
    SceneObject* o = w.createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Text* label(World& w, SceneObject* parent, const char* text, float size, glm::vec4 colour,
            TextAlignment align = TextAlignment::MiddleCenter) {
    SceneObject* o = w.createObject("Label", parent);
    auto* rt = o->addComponent<RectTransform>();
    // Anchors on opposite corners with a zero sizeDelta stretch the label over its whole parent,
    // so the alignment works within the parent's rectangle.
    rt->anchorMin = glm::vec2(0);
    rt->anchorMax = glm::vec2(1);
    rt->sizeDelta = glm::vec2(0);
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = colour;
    t->alignment = align;
    return t;
}

}  // namespace

void buildShowcase(World& w) {
    // Done before the component is created and before the button is bound to its operation by
    // name.
    registry().add<ShowcaseMotion>();

    SceneObject* settings = w.createObject("RenderSettings");
    auto* rs = settings->addComponent<RenderSettings>();
    rs->fog = true;
    rs->fogColor = {0.78f, 0.9f, 0.98f, 1};
    rs->fogStart = 22;
    rs->fogEnd = 75;
    rs->ambientColor = {0.36f, 0.4f, 0.48f, 1};

    SceneObject* cam = w.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 5.5f, -13});
    // Must follow setPosition, because the viewing direction is worked out from where the camera
    // stands.
    cam->transform().lookAt(glm::vec3(0, 1, 2));
    cam->addComponent<Camera>()->fieldOfView = 55;

    SceneObject* sun = w.createObject("Sun");
    sun->transform().setEulerAngles({50, -35, 0});
    auto* sl = sun->addComponent<Light>();
    sl->type = LightType::Directional;
    sl->color = {1, 0.96f, 0.88f, 1};
    sl->intensity = 0.95f;
    sl->shadows = true;

    // The lawn, and a path of white stripes across it.
    auto lawn = lit("Lawn", {0.36f, 0.68f, 0.27f, 1}, false);
    lawn->setTexture(textures::noise({0.85f, 0.85f, 0.85f, 1}, {1, 1, 1, 1}, 128, 8));
    lawn->setMainTextureScale({6, 6});
    prop(w, "Ground", shapes::plane({60, 60}, 12), lawn, {0, 0, 10});
    auto path = lit("Path", {0.97f, 0.97f, 0.95f, 1});
    prop(w, "Path", shapes::box({2.2f, 0.04f, 30}), path, {-1.2f, 0.02f, 12});

    // Scrolling water in a pool with a rim.
    auto water = std::make_shared<Material>("Water");
    water->setTexture(textures::water());
    water->setMainTextureScale({2, 2});
    water->setFloat("_Glossiness", 0.8f);
    // At 0.08 the water lies above the lawn at 0 and below the rim's top at 0.3. The object is
    // kept because its renderer is animated later.
    SceneObject* pool = prop(w, "Pool", shapes::plane({7, 5}, 4), water, {4.5f, 0.08f, 3});
    auto rim = lit("Rim", {1, 1, 1, 1});
    // The pool spans z 0.5 to 5.5, so a 0.3 thick rim is centred at 5.65. This side and the
    // opposite one are 7.6 long, the pool's 7 plus two thicknesses, and so cover the corners; the
    // other two need only 5.
    prop(w, "RimN", shapes::box({7.6f, 0.3f, 0.3f}), rim, {4.5f, 0.15f, 5.65f});
    prop(w, "RimS", shapes::box({7.6f, 0.3f, 0.3f}), rim, {4.5f, 0.15f, 0.35f});
    prop(w, "RimE", shapes::box({0.3f, 0.3f, 5}), rim, {8.15f, 0.15f, 3});
    prop(w, "RimW", shapes::box({0.3f, 0.3f, 5}), rim, {0.85f, 0.15f, 3});

    // Lit primitives in summer colours.
    prop(w, "Box", shapes::box(), lit("Orange", {1, 0.55f, 0.1f, 1}), {-4.5f, 0.5f, 1}, {0, 20, 0});
    // Radius 0.5 scaled by 1.5 gives 0.75, which is also the height of the centre, so the ball
    // just touches the ground.
    prop(w, "Ball", shapes::sphere(0.5f, 16, 10), lit("Yellow", {1, 0.86f, 0.15f, 1}), {-2.8f, 0.75f, -0.5f},
         glm::vec3(0), glm::vec3(1.5f));
    prop(w, "Capsule", shapes::capsule(0.5f, 2, 12, 4), lit("Pink", {1, 0.45f, 0.65f, 1}), {-6.2f, 1, 3.5f});
    prop(w, "Cylinder", shapes::cylinder(0.5f, 2, 12), lit("Teal", {0.15f, 0.75f, 0.8f, 1}), {-2, 1, 4.5f});
    prop(w, "Cone", shapes::cone(0.7f, 1.6f, 10), lit("Red", {0.95f, 0.22f, 0.2f, 1}), {1.2f, 0.8f, 7});
    SceneObject* ring = prop(w, "Ring", shapes::torus(0.9f, 0.28f, 20, 10), lit("Ring", {1, 0.75f, 0.1f, 1}),
                             {4.5f, 0.35f, 3}, {0, 0, 0});

    // A slide: an open channel along a curve, on a tower.
    Spline curve({{-8, 4.2f, 12}, {-6, 3.6f, 9}, {-3, 2.6f, 8.5f}, {-1, 1.6f, 10.5f}, {-1.5f, 0.6f, 13.5f}});
    Extrusion how;
    how.section = channelSection(0.8f, 10);
    how.doubleSided = true;
    how.samples = 60;
    auto slideMat = lit("Slide", {1, 0.62f, 0.08f, 1}, false);
    // The channel is open, so both its inside and its underside can be seen.
    slideMat->cullBack = false;
    // The curve's points are already world positions, so the object stays at the origin. The first
    // point, at height 4.2, meets the top of the tower below.
    prop(w, "Slide", extrude(curve, how), slideMat, glm::vec3(0));
    prop(w, "Tower", shapes::cylinder(0.35f, 4.2f, 10), lit("Tower", {0.95f, 0.95f, 0.9f, 1}), {-8, 2.1f, 12});

    // A warm lamp beside the lawn.
    SceneObject* lamp = w.createObject("Lamp");
    lamp->transform().setPosition({-3.8f, 1.6f, -1.2f});
    auto* pl = lamp->addComponent<Light>();
    pl->color = {1, 0.55f, 0.2f, 1};
    pl->intensity = 2.5f;
    pl->range = 6;
    auto bulb = std::make_shared<Material>("Bulb", ShaderKind::Unlit);
    bulb->setColor({1, 0.85f, 0.5f, 1});
    // The bulb surrounds the lamp's position and is unlit, so it shows its own colour; a shadow
    // from it would spoil the look of a light source.
    prop(w, "Bulb", shapes::sphere(0.18f, 10, 6), bulb, lamp->transform().position())->getComponent<MeshRenderer>()->castShadows = false;

    // A sprite standing in the world.
    SceneObject* sign = w.createObject("Sign");
    sign->transform().setPosition({2.2f, 2.2f, 9});
    auto* sr = sign->addComponent<SpriteRenderer>();
    sr->sprite = makeSprite(textures::stripes({1, 0.35f, 0.55f, 1}, {1, 1, 1, 1}, 128, 6), "showcase-sign");
    sr->color = {1, 1, 1, 0.95f};

    // A fountain of particles in the pool.
    SceneObject* fx = w.createObject("Fountain");
    fx->transform().setPosition({4.5f, 0.3f, 3});
    fx->transform().setEulerAngles({-90, 0, 0});  // +Z up
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->burstCount = 120;
    ps->rate = 40;
    ps->duration = 4;
    ps->lifetime = {1.2f, 1.8f};
    ps->speed = {4, 6};
    ps->size = {0.25f, 0.45f};
    ps->sizeStart = 0.6f;
    ps->sizeEnd = 1.4f;
    ps->colorStart = {0.85f, 0.97f, 1, 0.95f};
    // Alpha falls to 0, so particles fade out instead of vanishing abruptly.
    ps->colorEnd = {0.4f, 0.85f, 1, 0};
    ps->coneAngle = 16;
    ps->gravity = 0.6f;

    // The UI panel.
    SceneObject* canvasObj = w.createObject("Canvas");
    canvasObj->addComponent<Canvas>();
    auto panelSprite = makeSprite(textures::roundedRect(96, 36), "showcase-rounded");
    // A border of 40 exceeds the corner size of 36, so the rounded corners stay outside the
    // stretched middle. Two borders take 80, which fits the 96 high buttons that share this
    // sprite.
    panelSprite->border = glm::vec4(40);
    SceneObject* panel = widget(w, "Panel", canvasObj, {0, 1}, {40, -40}, {640, 440});
    panel->addComponent<CanvasGroup>()->alpha = 0.92f;
    auto* bg = panel->addComponent<Image>();
    bg->sprite = panelSprite;
    bg->imageType = ImageType::Sliced;
    bg->color = {1, 1, 1, 0.9f};
    SceneObject* title = widget(w, "Title", panel, {0, 1}, {36, -24}, {580, 80});
    label(w, title, "Summer Park", 64, {0.1f, 0.35f, 0.5f, 1}, TextAlignment::MiddleLeft);
    SceneObject* sub = widget(w, "Subtitle", panel, {0, 1}, {36, -104}, {580, 90});
    // The literal is split before "ber" because a hex escape takes in every hex digit that
    // follows, and b and e are hex digits.
    label(w, sub, "Sun, shade and splashes \xE2\x80\x94 \xC3\xBC" "ber fun!\nEverything here is drawn by our code.", 28,
          {0.2f, 0.25f, 0.3f, 1}, TextAlignment::UpperLeft);

    SceneObject* barBack = widget(w, "BarBack", panel, {0, 1}, {36, -210}, {568, 36});
    auto* bb = barBack->addComponent<Image>();
    bb->color = {0.1f, 0.2f, 0.25f, 0.25f};
    // Same rectangle as BarBack and created after it, so the fill is drawn over the backing.
    SceneObject* barObj = widget(w, "Bar", panel, {0, 1}, {36, -210}, {568, 36});
    auto* bar = barObj->addComponent<Image>();
    bar->color = {1, 0.6f, 0.1f, 1};
    bar->imageType = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // Only a starting value; the motion component overwrites it each frame, as it does the
    // slider's.
    bar->setFillAmount(0.6f);

    SceneObject* sliderObj = widget(w, "Slider", panel, {0, 1}, {36, -272}, {568, 44});
    auto* slider = sliderObj->addComponent<Slider>();
    slider->setValueWithoutNotify(0.4f);

    // Buttons are 270 wide: the first ends at 306, the second runs from 334 to 604, leaving the
    // same margin of 36 on the 640 wide panel.
    auto makeButton = [&](const char* name, glm::vec2 pos, glm::vec4 colour, const char* text) {
        SceneObject* b = widget(w, name, panel, {0, 1}, pos, {270, 96});
        auto* img = b->addComponent<Image>();
        img->sprite = panelSprite;
        img->imageType = ImageType::Sliced;
        img->color = colour;
        auto* button = b->addComponent<Button>();
        label(w, b, text, 40, {1, 1, 1, 1});
        return button;
    };
    Button* splash = makeButton("SplashButton", {36, -336}, {0.05f, 0.72f, 0.78f, 1}, "Splash!");
    Button* locked = makeButton("LockedButton", {334, -336}, {0.05f, 0.72f, 0.78f, 1}, "Locked");
    locked->interactable = false;

    // Comes last because the references need the pool, ring, fountain and widgets to exist.
    SceneObject* driver = w.createObject("Showcase");
    auto* motion = driver->addComponent<ShowcaseMotion>();
    motion->water = pool->getComponent<MeshRenderer>();
    motion->bar = bar;
    motion->slider = slider;
    motion->spinner = ring;
    motion->fountain = ps;
    // Splash takes no parameters, so the argument is an empty Arg.
    splash->onClick.add(*motion, "Splash", Arg{});
}

}  // namespace sp
