#include "platform/character/CharacterDress.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

namespace sp {

namespace {

// Keys in whole millimetres and 1/255 colour steps: shapes and colours that only differ by
// float noise share one entry.
int milli(float v) { return static_cast<int>(std::lround(v * 1000)); }
int byte(float v) { return static_cast<int>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255)); }

using MeshKey = std::array<int, 10>;
using ColorKey = std::array<int, 4>;

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

// Scales a unit-ish shape per axis and moves it by `offset`; normals follow the scaling
// (divide by the scale, renormalise) so lighting stays right on stretched shapes.
void place(Mesh& m, glm::vec3 scale, const PartShape& shape) {
    const glm::quat turn = quatFromEuler(shape.turn);
    std::vector<glm::vec3> v = m.vertices(), n = m.normals();
    for (auto& p : v) p = turn * (p * scale) + shape.offset;
    for (auto& d : n) {
        const glm::vec3 s = d / scale;
        const float len = glm::length(s);
        d = turn * (len > 0 ? s / len : d);
    }
    m.setVertices(std::move(v));
    m.setNormals(std::move(n));
}

std::shared_ptr<Mesh> buildMesh(const PartShape& s) {
    const glm::vec3 size = glm::max(s.size, glm::vec3(0.001f));
    std::shared_ptr<Mesh> m;
    switch (s.kind) {
        case PartShape::Kind::Box:
            m = shapes::box(glm::vec3(1));
            place(*m, size, s);
            break;
        case PartShape::Kind::Sphere:
            // Few segments: the facets are the look.
            m = shapes::sphere(0.5f, 12, 8);
            place(*m, size, s);
            break;
        case PartShape::Kind::Capsule: {
            // Round ends of the x diameter, the length in y, squashed in z to the part's depth.
            const float r = size.x * 0.5f;
            m = shapes::capsule(r, std::max(size.y, size.x), 10, 3);
            place(*m, {1, 1, size.z / size.x}, s);
            break;
        }
    }
    m->name = "character part";
    return m;
}

}  // namespace

std::shared_ptr<Mesh> characterPartMesh(const PartShape& s) {
    static std::map<MeshKey, std::shared_ptr<Mesh>> cache;
    const MeshKey key{static_cast<int>(s.kind), milli(s.size.x),   milli(s.size.y),
                      milli(s.size.z),          milli(s.offset.x), milli(s.offset.y),
                      milli(s.offset.z),        milli(s.turn.x),   milli(s.turn.y),
                      milli(s.turn.z)};
    std::lock_guard lock(cacheMutex());
    auto& slot = cache[key];
    if (!slot) slot = buildMesh(s);
    return slot;
}

std::shared_ptr<Material> characterMaterial(glm::vec4 c) {
    static std::map<ColorKey, std::shared_ptr<Material>> cache;
    const ColorKey key{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    std::lock_guard lock(cacheMutex());
    auto& slot = cache[key];
    if (!slot) {
        slot = std::make_shared<Material>("character");
        slot->setColor(glm::vec4(key[0], key[1], key[2], key[3]) / 255.0f);
        slot->setFloat("_Flat", 1);
        if (key[3] < 255) slot->blend = BlendMode::Alpha;
    }
    return slot;
}

void dressCharacterPart(SceneObject& part, const PartShape& shape) {
    part.addComponent<MeshFilter>()->mesh = characterPartMesh(shape);
    part.addComponent<MeshRenderer>()->setSharedMaterial(characterMaterial(shape.color));
}

CharacterBuilder::Dress characterDress() { return &dressCharacterPart; }

}  // namespace sp
