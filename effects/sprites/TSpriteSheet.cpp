/*
 * Plays a sheet of frames on a camera-facing quad by moving the material's texture window.
 * onCreate builds the quad and leaves it hidden, onFirstFrame starts the clocks and works out the
 * per-second steps, and onFrame turns the quad, picks the cell and advances size, light and tint.
 * The cycle position is derived from startTime, so restarting a loop means moving that time. Once
 * effectEnd is set, each frame goes to endOrRemove until the object can be destroyed. A sprite
 * whose fields fail fieldProblem skips all of this through refused_.
 */
#include "effects/sprites/TSpriteSheet.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace sp {

namespace {
// Every sprite draws the same four corners, so they share one quad; it never changes.
const std::shared_ptr<Mesh>& spriteQuad() {
    // Built on the first call and then shared, so an edit made through one sprite's mesh would
    // show on all of them.
    static const std::shared_ptr<Mesh> quad = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "sprite sheet quad";
        m->setVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        m->setUV({{1, 0}, {1, 1}, {0, 1}, {0, 0}});
        m->setTriangles({0, 1, 2, 2, 3, 0});
        m->recalculateNormals();
        m->recalculateBounds();
        return m;
    }();
    return quad;
}
}  // namespace

void TSpriteSheet::describe(TypeBuilder<TSpriteSheet>& t) {
    t.field("spriteSheetMaterial", &TSpriteSheet::spriteSheetMaterial);
    t.field("spriteCount", &TSpriteSheet::spriteCount);
    t.field("uvAnimationTileX", &TSpriteSheet::uvAnimationTileX);
    t.field("uvAnimationTileY", &TSpriteSheet::uvAnimationTileY);
    t.field("framesPerSecond", &TSpriteSheet::framesPerSecond);
    t.field("sizeStart", &TSpriteSheet::sizeStart);
    t.field("sizeEnd", &TSpriteSheet::sizeEnd);
    t.field("randomRotation", &TSpriteSheet::randomRotation);
    t.field("rotationStart", &TSpriteSheet::rotationStart);
    t.field("rotationEnd", &TSpriteSheet::rotationEnd);
    t.field("isOneShot", &TSpriteSheet::isOneShot);
    t.field("life", &TSpriteSheet::life);
    t.field("billboarding", &TSpriteSheet::billboarding);
    t.field("addLightEffect", &TSpriteSheet::addLightEffect);
    t.field("lightRange", &TSpriteSheet::lightRange);
    t.field("lightColor", &TSpriteSheet::lightColor);
    t.field("lightFadeSpeed", &TSpriteSheet::lightFadeSpeed);
    t.field("addColorEffect", &TSpriteSheet::addColorEffect);
    t.field("colorStart", &TSpriteSheet::colorStart);
    t.field("colorEnd", &TSpriteSheet::colorEnd);
    t.field("foldOut", &TSpriteSheet::foldOut);
    t.field("offset", &TSpriteSheet::offset);
    t.field("waittingTime", &TSpriteSheet::waittingTime);
    t.field("copy", &TSpriteSheet::copy);
    t.field("startTime", &TSpriteSheet::startTime);
    t.field("lifeStart", &TSpriteSheet::lifeStart);
    t.field("effectEnd", &TSpriteSheet::effectEnd);
    t.field("sizeStep", &TSpriteSheet::sizeStep);
    t.field("currentSize", &TSpriteSheet::currentSize);
    t.field("rotationStep", &TSpriteSheet::rotationStep);
    t.field("currentRotation", &TSpriteSheet::currentRotation);
    t.field("colorStep", &TSpriteSheet::colorStep);
    t.field("currentColor", &TSpriteSheet::currentColor);
    t.field("randomZAngle", &TSpriteSheet::randomZAngle);
    t.op("CreateParticle", &TSpriteSheet::CreateParticle);
    t.op("InitSpriteSheet", &TSpriteSheet::InitSpriteSheet);
    t.op("Camera_BillboardingMode", &TSpriteSheet::Camera_BillboardingMode);
    t.check(&TSpriteSheet::fieldProblem);
}

std::optional<FieldProblem> TSpriteSheet::fieldProblem(const TSpriteSheet& s) {
    auto refuse = [](const char* field, int value, const char* need) {
        return FieldProblem{field, std::string(field) + " is " + std::to_string(value) +
                                       " but must be " + need + "; the sprite plays nothing"};
    };
    // The frame rate and tile counts are used as divisors, and a spriteCount of 0 would make the
    // cycle length 0, which the steps are divided by. The first bad field found is the one
    // reported.
    if (s.framesPerSecond <= 0) return refuse("framesPerSecond", s.framesPerSecond, "positive");
    if (s.uvAnimationTileX <= 0) return refuse("uvAnimationTileX", s.uvAnimationTileX, "positive");
    if (s.uvAnimationTileY <= 0) return refuse("uvAnimationTileY", s.uvAnimationTileY, "positive");
    if (s.spriteCount < 1) return refuse("spriteCount", s.spriteCount, "at least 1");
    return std::nullopt;
}

float TSpriteSheet::clock() const { return static_cast<float>(time().time()); }

float TSpriteSheet::freshRoll() const {
    // Used for the first cycle and for each restart. A random start leaves rotationStep alone, so
    // the sprite still rolls by rotationEnd - rotationStart per cycle, just from another angle.
    return randomRotation ? Random::shared().range(-180.0f, 180.0f) : rotationStart;
}

Material* TSpriteSheet::ownMaterial() {
    // Fetched on first use and then kept, so the tint and texture window changes go to the same
    // material. It stays null while there is no renderer, which is why callers test the result.
    if (!material_)
        if (MeshRenderer* r = meshRender.get()) material_ = r->material();
    return material_.get();
}

void TSpriteSheet::onCreate() {
    // With a grid or speed the cycle arithmetic cannot use (reported when the scene loaded),
    // the sprite stays an empty object instead of dividing by zero every frame.
    refused_ = fieldProblem(*this).has_value();
    if (refused_) return;
    myTransform = &transform();
    // Has to come before the end of onCreate, because it sets the meshRender that is hidden there.
    CreateParticle();
    if (Camera* cam = Camera::main(world())) mainCamTransform = &cam->object();
    soundEffect = getComponent<AudioSource>();
    if (addLightEffect) {
        Light* l = getComponent<Light>();
        if (!l) l = object().addComponent<Light>();
        l->type = LightType::Point;
        l->color = lightColor;
        l->range = lightRange;
        light_ = l;
    }
    // Hidden until onFrame has set the texture window to the first cell, so the quad is not seen
    // before its frame is chosen.
    if (MeshRenderer* r = meshRender.get()) r->setEnabled(false);
}

void TSpriteSheet::CreateParticle() {
    // A copy of a sprite that already made its quad finds it there.
    MeshFilter* filter = getComponent<MeshFilter>();
    if (!filter) filter = object().addComponent<MeshFilter>();
    MeshRenderer* r = getComponent<MeshRenderer>();
    if (!r) r = object().addComponent<MeshRenderer>();
    mesh = spriteQuad();
    filter->mesh = mesh;
    r->castShadows = false;
    r->receiveShadows = false;
    r->setSharedMaterial(spriteSheetMaterial);
    meshRender = r;
    // The cached material predates the one just assigned; dropping it makes ownMaterial ask the
    // renderer again.
    material_.reset();
}

void TSpriteSheet::onFirstFrame() {
    if (refused_) return;
    InitSpriteSheet();
}

void TSpriteSheet::InitSpriteSheet() {
    if (refused_) return;
    startTime = lifeStart = clock();
    // Length of a cycle in seconds: 16 frames at 8 per second last 2, so growing from scale 1 to 3
    // gives a sizeStep of 1 per second.
    const float cycle = static_cast<float>(spriteCount) / static_cast<float>(framesPerSecond);
    sizeStep = (sizeEnd - sizeStart) / cycle;
    currentSize = sizeStart;
    transform().setLocalScale(sizeStart);
    rotationStep = (rotationEnd - rotationStart) / cycle;
    currentRotation = freshRoll();
    if (addColorEffect) {
        colorStep = (colorEnd - colorStart) / cycle;
        currentColor = colorStart;
        if (Material* m = ownMaterial()) m->setColor("_TintColor", currentColor);
    }
}

void TSpriteSheet::Camera_BillboardingMode() {
    Transform& t = transform();
    if (SceneObject* cam = mainCamTransform.get()) {
        const glm::vec3 camPos = cam->transform().position();
        // d runs from the camera to the sprite, so camPos - d lies as far beyond the camera as the
        // sprite is in front of it, and the quad points at the camera. With the camera at the
        // origin and the sprite at (0, 0, 10), the target is (0, 0, -10). The other two modes
        // mirror just the y or the x part of d.
        const glm::vec3 d = t.position() - camPos;
        switch (billboarding) {
            case CameraFacingMode::BillBoard: t.lookAt(camPos - d); break;
            case CameraFacingMode::Horizontal: t.lookAt(camPos - glm::vec3(0, d.y, 0)); break;
            case CameraFacingMode::Vertical: t.lookAt(camPos - glm::vec3(d.x, 0, 0)); break;
            case CameraFacingMode::Never: break;
        }
    }
    if (rotationStart != rotationEnd) currentRotation += rotationStep * time().deltaTime();
    const glm::vec3 e = t.eulerAngles();
    // Written after lookAt, which sets the whole orientation, so the sprite's own roll replaces
    // whatever roll that left. This also applies with no camera or in Never mode.
    t.setEulerAngles({e.x, e.y, currentRotation});
}

TSpriteSheet::Cell TSpriteSheet::cellAt(float a, int tilesX, int tilesY) {
    const float x = static_cast<float>(tilesX), y = static_cast<float>(tilesY);
    // Wraps at the grid size, then counts rows from the top while the texture's v grows upwards.
    // On a 4 x 4 grid, a = 5.7 gives column 1 and row 1, so the offset is (0.25, 0.5) and the
    // scale (0.25, 0.25).
    const float b = std::fmod(a, x * y);
    const float column = std::floor(std::fmod(b, x));
    const float row = std::floor(b / x);
    return {{column / x, 1.0f - 1.0f / y - row / y}, {1.0f / x, 1.0f / y}};
}

void TSpriteSheet::onFrame() {
    if (refused_) return;
    Camera_BillboardingMode();
    const float now = clock();
    float a = (now - startTime) * static_cast<float>(framesPerSecond);
    // The lifetime counts from lifeStart, which loop restarts leave alone; startTime would begin
    // again with each cycle.
    if (!isOneShot && life > 0 && now - lifeStart > life) effectEnd = true;
    const float count = static_cast<float>(spriteCount);
    if ((a <= count || !isOneShot) && !effectEnd) {
        if (a >= count) {
            // The new cycle starts at the present moment, so any overshoot is dropped: reaching
            // 10.4 with 10 frames restarts at 0, not 0.4.
            startTime = now;
            if (addColorEffect) {
                currentColor = colorStart;
                if (Material* m = ownMaterial()) m->setColor("_Color", currentColor);
            }
            currentSize = sizeStart;
            transform().setLocalScale(sizeStart);
            currentRotation = freshRoll();
            a = 0;
        }
        const Cell cell = cellAt(a, uvAnimationTileX, uvAnimationTileY);
        if (Material* m = ownMaterial()) {
            m->setTextureScale("_MainTex", cell.scale);
            m->setTextureOffset("_MainTex", cell.offset);
        }
        if (MeshRenderer* r = meshRender.get()) r->setEnabled(true);
    } else {
        endOrRemove();
    }
    // These steps also run after the sprite has ended, because the light has to go on fading for
    // endOrRemove to see its intensity reach 0.
    const float dt = time().deltaTime();
    if (sizeStart != sizeEnd) transform().setLocalScale(transform().localScale() + sizeStep * dt);
    if (addLightEffect && lightFadeSpeed != 0)
        if (Light* l = light_.get()) l->intensity -= lightFadeSpeed * dt;
    if (addColorEffect) {
        currentColor += colorStep * dt;
        if (Material* m = ownMaterial()) m->setColor("_TintColor", currentColor);
    }
}

void TSpriteSheet::endOrRemove() {
    effectEnd = true;
    if (MeshRenderer* r = meshRender.get()) r->setEnabled(false);
    // Sound and light sit on the object about to be destroyed, so removal waits for both. Until
    // then the sprite is just hidden, and this test is repeated on each frame.
    const bool soundDone = !soundEffect || !soundEffect->isPlaying();
    const bool lightDone = !addLightEffect || !light_ || light_->intensity <= 0;
    if (soundDone && lightDone) world().destroy(object());
}

}  // namespace sp
