#include "app/CharacterSheet.h"

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/CharacterBuilder.h"
#include "platform/anim/CharacterDress.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sp {

namespace {

// One cell of the sheet: which figure, which state, where in the clip to hold it, and the
// parameter that keeps the controller in that state (held actions return to idle without it).
struct Cell {
    const char* label;
    const char* kind;  // "humanoid", "horse", "shark"
    const char* state;
    float at;           // normalized time the pose is held at
    const char* param;  // bool to set, or nullptr
};

const Cell kCells[] = {
    {"Idle", "humanoid", "Idle", 0.3f, nullptr},
    {"Walk", "humanoid", "Walk", 0.25f, "Walk"},
    {"Run", "humanoid", "Run", 0.25f, "Run"},
    {"Jump", "humanoid", "Jump", 0.47f, nullptr},
    {"Sit", "humanoid", "Sit", 0.2f, "Sit"},
    {"Ride tube", "humanoid", "RideTube", 0.2f, "RideTube"},
    {"Ride horse", "humanoid", "RideHorse", 0.2f, "RideHorse"},
    {"Swim", "humanoid", "Swim", 0.15f, "Swim"},
    {"Fall", "humanoid", "Fall", 0.25f, "Fall"},
    {"Work", "humanoid", "Work", 0.1f, "Work"},
    {"Water", "humanoid", "Water", 0.25f, "Water"},
    {"Squat", "humanoid", "Squat", 0.5f, "Squat"},
    {"Push-up", "humanoid", "PushUp", 0.5f, "PushUp"},
    {"Jumping jack", "humanoid", "JumpingJack", 0.5f, "JumpingJack"},
    {"Curl", "humanoid", "Curl", 0.25f, "Curl"},
    {"Lunge", "humanoid", "Lunge", 0.25f, "Lunge"},
    {"Climb", "humanoid", "Climb", 0.25f, "Climb"},
    {"Fire", "humanoid", "Fire", 0.2f, nullptr},
    {"Take hit", "humanoid", "TakeHit", 0.2f, nullptr},
    {"Celebrate", "humanoid", "Celebrate", 0.25f, "Celebrate"},
    {"Wave", "humanoid", "Wave", 0.25f, "Select"},
    {"Horse idle", "horse", "Idle", 0.3f, nullptr},
    {"Horse walk", "horse", "Walk", 0.2f, "Walk"},
    {"Horse Run", "horse", "Run", 0.3f, "Run"},
    {"Gallop Jump", "horse", "Gallop Jump", 0.5f, nullptr},
    {"Shark swim", "shark", "Swim", 0.25f, nullptr},
    {"Attack", "shark", "Attack", 0.3f, "Attack"},
    {"Hit", "shark", "Hit", 0.15f, nullptr},
    {"Death", "shark", "Death", 0.7f, nullptr},
};

constexpr int kColumns = 8;
constexpr float kColumnStep = 2.6f;  // metres between figures
constexpr float kRowStep = 7.5f;     // metres between rows, in depth
constexpr float kPitch = 22;         // the camera's downward look, degrees

// Humanoids fill the first rows, the creatures start a row of their own.
std::vector<glm::ivec2> layout() {
    std::vector<glm::ivec2> at;
    int col = 0, row = 0;
    const char* kind = kCells[0].kind;
    for (const Cell& c : kCells) {
        if (std::string(c.kind) == "horse" && std::string(kind) == "humanoid" && col != 0) {
            col = 0;
            ++row;
        }
        kind = c.kind;
        at.push_back({col, row});
        if (++col == kColumns) {
            col = 0;
            ++row;
        }
    }
    return at;
}

// The camera looks along -Z, so screen-right is world -X and rows further down the sheet lie
// nearer to it.
glm::vec3 cellPosition(glm::ivec2 cell) {
    return {-(float(cell.x) - (kColumns - 1) * 0.5f) * kColumnStep, 0, float(cell.y) * kRowStep};
}

// Holds every figure in its pose and keeps each label under its figure's feet, wherever the
// window's size puts them.
class CharacterSheetPoses : public Component {
public:
    static constexpr std::string_view kTypeName = "CharacterSheetPoses";
    static void describe(TypeBuilder<CharacterSheetPoses>&) {}

    struct Entry {
        Ref<Animator> animator;
        const Cell* cell = nullptr;
        Ref<RectTransform> label;
        glm::vec3 feet{0};
    };
    std::vector<Entry> entries;
    Ref<Camera> camera;

    void onFirstFrame() override {
        for (Entry& e : entries) {
            Animator* a = e.animator.get();
            if (!a) continue;
            if (e.cell->param) a->setBool(e.cell->param, true);
            a->play(e.cell->state, -1, e.cell->at);
            // Speed 0 still poses the figure every frame, and no exit time is ever reached.
            a->setSpeed(0);
        }
    }
    void onFrame() override {
        Camera* cam = camera.get();
        if (!cam) return;
        for (Entry& e : entries)
            if (RectTransform* rt = e.label.get()) {
                const glm::vec3 v = cam->worldToViewportPoint(e.feet);
                rt->anchorMin = rt->anchorMax = glm::vec2(v.x, v.y);
            }
    }
};

std::shared_ptr<Material> lit(const char* name, glm::vec4 colour) {
    auto m = std::make_shared<Material>(name);
    m->setColor(colour);
    return m;
}

SceneObject* prop(World& w, const char* name, SceneObject* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> mat, glm::vec3 at, glm::vec3 euler = glm::vec3(0)) {
    SceneObject* o = w.createObject(name, parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalEulerAngles(euler);
    o->addComponent<MeshFilter>()->mesh = std::move(mesh);
    o->addComponent<MeshRenderer>()->setSharedMaterial(std::move(mat));
    return o;
}

// What some actions need around them to read: a bench, a ring, water, a horse, a wall.
// Props that belong to the pose go under the figure, so they turn with it.
void addProps(World& w, const Cell& c, SceneObject* spot, SceneObject* figure) {
    const std::string s = c.state;
    const std::string kind = c.kind;
    auto wood = lit("Bench", {0.62f, 0.42f, 0.25f, 1});
    auto water = lit("Water", {0.2f, 0.72f, 0.85f, 1});
    if (kind == "humanoid" && s == "Sit") {
        prop(w, "Bench", figure, shapes::box({0.9f, 0.42f, 0.45f}), wood, {0, 0.21f, -0.05f});
    } else if (s == "RideTube") {
        prop(w, "Pool", spot, shapes::box({2.2f, 0.06f, 2.2f}), water, {0, 0.03f, 0});
        prop(w, "Tube", figure, shapes::torus(0.42f, 0.17f, 16, 8), lit("Tube", {1, 0.45f, 0.1f, 1}),
             {0, 0.38f, 0});
    } else if (kind == "humanoid" && s == "Swim") {
        // Deep enough that the swimmer lies half in the water.
        prop(w, "Pool", spot, shapes::box({2.4f, 0.24f, 2.4f}), water, {0, 0.12f, 0});
    } else if (kind == "shark") {
        prop(w, "Pool", spot, shapes::box({2.4f, 0.06f, 2.4f}), water, {0, 0.03f, 0});
    } else if (s == "RideHorse") {
        // The rider sits in the saddle of a walking horse.
        SceneObject* horse = CharacterBuilder::horse(w, "Mount", spot, characterDress());
        horse->transform().setLocalEulerAngles({0, 70, 0});
        horse->getComponent<Animator>()->setBool("Walk", true);
        figure->setParent(horse->find("Body"), false);
        figure->transform().setLocalPosition({0, -0.16f, 0.05f});
        figure->transform().setLocalEulerAngles(glm::vec3(0));
    } else if (s == "Climb") {
        // Seen from behind, on the wall with the feet off the ground.
        figure->transform().setLocalEulerAngles({0, 200, 0});
        figure->transform().setLocalPosition({0, 0.7f, 0});
        prop(w, "Wall", figure, shapes::box({1.2f, 2.5f, 0.2f}), lit("Wall", {0.95f, 0.6f, 0.3f, 1}),
             {0, 0.55f, 0.32f});
    } else if (s == "Water") {
        auto green = lit("Can", {0.2f, 0.65f, 0.35f, 1});
        SceneObject* hand = figure->find("Hips/Torso/ArmR/ForearmR");
        prop(w, "Can", hand, shapes::cylinder(0.09f, 0.2f, 10), green, {0, -0.4f, 0.04f});
        prop(w, "Spout", hand, shapes::box({0.04f, 0.04f, 0.3f}), green, {0, -0.38f, 0.25f}, {-30, 0, 0});
    } else if (s == "Curl") {
        auto iron = lit("Iron", {0.25f, 0.25f, 0.28f, 1});
        for (const char* arm : {"Hips/Torso/ArmL/ForearmL", "Hips/Torso/ArmR/ForearmR"}) {
            SceneObject* hand = figure->find(arm);
            prop(w, "Bar", hand, shapes::box({0.26f, 0.04f, 0.04f}), iron, {0, -0.31f, 0});
            prop(w, "WeightA", hand, shapes::box({0.05f, 0.12f, 0.12f}), iron, {-0.12f, -0.31f, 0});
            prop(w, "WeightB", hand, shapes::box({0.05f, 0.12f, 0.12f}), iron, {0.12f, -0.31f, 0});
        }
    } else if (s == "Fire") {
        // A crossbow along the aim: the forearm's -Y points where the arms point.
        auto wood2 = lit("Crossbow", {0.45f, 0.28f, 0.15f, 1});
        SceneObject* hand = figure->find("Hips/Torso/ArmR/ForearmR");
        prop(w, "Stock", hand, shapes::box({0.06f, 0.6f, 0.07f}), wood2, {0, -0.45f, 0});
        prop(w, "Limbs", hand, shapes::box({0.6f, 0.04f, 0.05f}), lit("Limbs", {0.2f, 0.2f, 0.22f, 1}),
             {0, -0.7f, 0});
    } else if (s == "Work") {
        prop(w, "Desk", figure, shapes::box({0.9f, 0.08f, 0.5f}), wood, {0, 1.0f, 0.45f});
        prop(w, "Screen", figure, shapes::box({0.5f, 0.32f, 0.04f}), lit("Screen", {0.15f, 0.15f, 0.2f, 1}),
             {0, 1.22f, 0.62f});
    }
}

}  // namespace

void buildCharacterSheet(World& w) {
    registry().add<CharacterSheetPoses>();

    SceneObject* settings = w.createObject("RenderSettings");
    auto* rs = settings->addComponent<RenderSettings>();
    rs->ambientColor = {0.45f, 0.48f, 0.55f, 1};

    const std::vector<glm::ivec2> cells = layout();
    int rows = 0;
    for (auto c : cells) rows = std::max(rows, c.y + 1);

    // An orthographic view from the front and a little above: every cell the same size.
    const glm::vec3 centre = cellPosition({0, rows - 1}) * glm::vec3(0, 0, 0.5f) + glm::vec3(0, 1.1f, 0);
    SceneObject* camObj = w.createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setEulerAngles({kPitch, 180, 0});
    camObj->transform().setPosition(centre - camObj->transform().forward() * 40.0f);
    auto* cam = camObj->addComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 0.5f * (float(rows) * kRowStep * std::sin(glm::radians(kPitch)) + 2.6f);
    cam->farClipPlane = 120;

    SceneObject* sun = w.createObject("Sun");
    sun->transform().setEulerAngles({55, 150, 0});
    auto* sl = sun->addComponent<Light>();
    sl->type = LightType::Directional;
    sl->color = {1, 0.97f, 0.9f, 1};
    sl->intensity = 0.9f;
    sl->shadows = true;

    prop(w, "Ground", nullptr, shapes::plane({80, 80}, 8), lit("Lawn", {0.4f, 0.7f, 0.3f, 1}),
         centre * glm::vec3(1, 0, 1));

    SceneObject* canvasObj = w.createObject("Canvas");
    canvasObj->addComponent<Canvas>();

    auto* poses = w.createObject("CharacterSheet")->addComponent<CharacterSheetPoses>();
    poses->camera = cam;
    const CharacterLook look;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = kCells[i];
        SceneObject* spot = w.createObject(c.label);
        spot->transform().setPosition(cellPosition(cells[i]));
        const std::string kind = c.kind;
        SceneObject* figure = nullptr;
        if (kind == "humanoid")
            figure = CharacterBuilder::humanoid(w, "Figure", spot, look, characterDress());
        else if (kind == "horse")
            figure = CharacterBuilder::horse(w, "Figure", spot, characterDress());
        else
            figure = CharacterBuilder::shark(w, "Figure", spot, characterDress());
        // Three-quarter view: facing the camera (+Z), turned towards the sheet's left.
        figure->transform().setLocalEulerAngles({0, kind == "humanoid" ? 40.0f : kind == "horse" ? 70.0f : 35.0f, 0});
        if (kind == "shark") figure->transform().setLocalPosition({0, 0.7f, 0});
        addProps(w, c, spot, figure);

        SceneObject* labelObj = w.createObject("Label", canvasObj);
        auto* rt = labelObj->addComponent<RectTransform>();
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -6};
        rt->sizeDelta = {240, 36};
        auto* text = labelObj->addComponent<Text>();
        text->text = c.label;
        text->fontSize = 26;
        text->color = {1, 1, 1, 1};
        text->alignment = TextAlignment::MiddleCenter;
        poses->entries.push_back({figure->getComponent<Animator>(), &c, rt, spot->transform().position()});
    }
}

}  // namespace sp
