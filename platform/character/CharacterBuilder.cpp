/*
 * Assembles humanoids, horses and sharks as trees of scene objects, and registers the clips and
 * controllers that animate them. Each builder starts a detached root, hangs joints on it with
 * part(), adds the Animator and only then places the root in the world. Joint positions are
 * relative to the parent joint, so moving one carries everything below it. The joints exist with
 * or without a Dress callback, while eyes, hair, shoes and similar extras are created only when
 * there is one.
 */
#include "platform/character/CharacterBuilder.h"

#include "platform/anim/AnimAssets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sp {

namespace {
using Kind = PartShape::Kind;

// The object itself sits at the pivot, and the shape's offset is passed to dress instead of being
// added to the position. That keeps the turning point at the joint: a thigh centred 0.2 below its
// pivot swings from the hip, not about its own middle. Without a dress the joint is left bare but
// can still be animated.
SceneObject* part(World& w, SceneObject* parent, const char* name, glm::vec3 pivot,
                  const CharacterBuilder::Dress& dress, const PartShape& shape) {
    SceneObject* o = w.createObject(name, parent);
    o->transform().setLocalPosition(pivot);
    if (dress) dress(*o, shape);
    return o;
}

const glm::vec4 kEyeColor{0.08f, 0.08f, 0.1f, 1};

// A pair of eyes mirrored in x about the part's pivot.
void eyes(World& w, SceneObject* head, const CharacterBuilder::Dress& dress, glm::vec3 at,
          float size) {
    // Unlike part(), this calls dress without testing it, so callers must have checked that it is
    // set. The eye objects get no position of their own; the shape's offset places them.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -at.x : at.x;
        SceneObject* eye = w.createObject(side == 0 ? "EyeL" : "EyeR", head);
        dress(*eye, {Kind::Sphere, glm::vec3(size), {x, at.y, at.z}, kEyeColor});
    }
}

// A controller that fails to load is logged and the character is still built, with its Animator
// handed a null controller. The names passed in are those that registerCharacterAssets uses.
void giveAnimator(SceneObject& root, const char* controllerName) {
    std::string error;
    auto c = assets().load<AnimatorController>(controllerName, error);
    if (!c) logError(std::string("character controller ") + controllerName + ": " + error);
    root.addComponent<Animator>()->setController(std::move(c));
}

// The root is built dormant so the Animator binds to a complete tree.
SceneObject* makeRoot(World& w, std::string name) { return w.createDetached(std::move(name)); }

// Ends the detached state that makeRoot began, so it has to be the last step, after the joints and
// the Animator are in place.
SceneObject* finishRoot(World& w, SceneObject* root, SceneObject* parent) {
    if (parent)
        root->setParent(parent, false);
    else
        w.attach(*root);
    return root;
}
}  // namespace

SceneObject* CharacterBuilder::humanoid(World& w, std::string name, SceneObject* parent,
                                        const CharacterLook& look, const Dress& dress) {
    SceneObject* root = makeRoot(w, std::move(name));
    // The heights add up to put the root at the feet: hips at 0.9, leg pivot at 0.84, shin pivot
    // at 0.43, and the shin's lower end at 0.43 - 0.2 - 0.21 = 0.02.
    SceneObject* hips = part(w, root, "Hips", {0, 0.9f, 0}, dress,
                             {Kind::Box, {0.36f, 0.2f, 0.24f}, {0, 0, 0}, look.trousers});
    SceneObject* torso = part(w, hips, "Torso", {0, 0.08f, 0}, dress,
                              {Kind::Capsule, {0.42f, 0.52f, 0.3f}, {0, 0.24f, 0}, look.shirt});
    part(w, torso, "Head", {0, 0.52f, 0}, dress,
         {Kind::Sphere, {0.36f, 0.36f, 0.36f}, {0, 0.19f, 0}, look.skin});
    for (int side = 0; side < 2; ++side) {
        // The L parts lie on the negative x side, the R parts on the positive.
        const float x = side == 0 ? -1.0f : 1.0f;
        const bool left = side == 0;
        SceneObject* arm = part(w, torso, left ? "ArmL" : "ArmR", {0.27f * x, 0.44f, 0}, dress,
                                {Kind::Capsule, {0.14f, 0.3f, 0.14f}, {0, -0.14f, 0}, look.shirt});
        // The elbow pivot is exactly where the upper arm's capsule ends, 0.14 + 0.15 = 0.29 below
        // the shoulder, so the two pieces still meet when it bends.
        part(w, arm, left ? "ForearmL" : "ForearmR", {0, -0.29f, 0}, dress,
             {Kind::Capsule, {0.13f, 0.32f, 0.13f}, {0, -0.15f, 0}, look.skin});
        SceneObject* leg =
            part(w, hips, left ? "LegL" : "LegR", {0.1f * x, -0.06f, 0}, dress,
                 {Kind::Capsule, {0.17f, 0.44f, 0.17f}, {0, -0.2f, 0}, look.trousers});
        SceneObject* shin =
            part(w, leg, left ? "ShinL" : "ShinR", {0, -0.41f, 0}, dress,
                 {Kind::Capsule, {0.15f, 0.42f, 0.15f}, {0, -0.2f, 0}, look.trousers});
        // The shoe is dressing only (no joint): its sole is level with the shin's end.
        if (dress)
            dress(*w.createObject(left ? "ShoeL" : "ShoeR", shin),
                  {Kind::Box, {0.15f, 0.09f, 0.24f}, {0, -0.365f, 0.04f}, look.shoes});
    }
    // Hair and eyes as pieces of their own on the head: their own colours, and the eyes
    // show which way the figure faces.
    if (dress) {
        // This path must follow the joint names given above; renaming one of them means changing
        // it here too.
        SceneObject* head = root->find("Hips/Torso/Head");
        // Slightly wider than the head but shifted up and back, so it covers the crown while the
        // face stays clear: its front reaches z = 0.165 and the head's 0.18.
        dress(*w.createObject("Hair", head),
              {Kind::Sphere, {0.39f, 0.34f, 0.39f}, {0, 0.235f, -0.03f}, look.hair});
        if (look.longHair)
            dress(*w.createObject("LongHair", head),
                  {Kind::Capsule, {0.38f, 0.46f, 0.18f}, {0, 0.1f, -0.14f}, look.hair});
        // At this spot the head's surface is at about z = 0.167, so eyes of radius 0.03 centred at
        // 0.158 are partly sunk in and stick out to 0.188.
        eyes(w, head, dress, {0.065f, 0.21f, 0.158f}, 0.06f);
    }
    giveAnimator(*root, "humanoid");
    return finishRoot(w, root, parent);
}

SceneObject* CharacterBuilder::horse(World& w, std::string name, SceneObject* parent,
                                     const Dress& dress) {
    const glm::vec4 coat{0.55f, 0.35f, 0.2f, 1}, mane{0.2f, 0.12f, 0.08f, 1},
        hoof{0.1f, 0.1f, 0.1f, 1};
    SceneObject* root = makeRoot(w, std::move(name));
    // A capsule's length runs along y, so the 90 degree turn about x lays it along z, from -0.9 to
    // 0.9. Only the shape is turned, not the joint, so the positions of the neck, legs and tail
    // below still have y up and z forward. CharacterBody also names the root "Body", which makes
    // this joint Body/Body there.
    SceneObject* body = part(w, root, "Body", {0, 1.25f, 0}, dress,
                             {Kind::Capsule, {0.62f, 1.8f, 0.72f}, {0, 0, 0}, coat, {90, 0, 0}});
    SceneObject* neck =
        part(w, body, "Neck", {0, 0.2f, 0.7f}, dress,
             {Kind::Capsule, {0.3f, 0.7f, 0.3f}, {0, 0.3f, 0.1f}, coat, {25, 0, 0}});
    SceneObject* head = part(w, neck, "Head", {0, 0.6f, 0.2f}, dress,
                             {Kind::Box, {0.26f, 0.28f, 0.6f}, {0, 0, 0.2f}, coat});
    if (dress) {
        eyes(w, head, dress, {0.13f, 0.06f, 0.04f}, 0.06f);
        dress(*w.createObject("Ears", head),
              {Kind::Box, {0.22f, 0.14f, 0.05f}, {0, 0.19f, -0.06f}, mane});
        dress(*w.createObject("Mane", neck),
              {Kind::Box, {0.08f, 0.66f, 0.14f}, {0, 0.34f, -0.06f}, mane});
    }
    part(w, body, "Tail", {0, 0.15f, -0.8f}, dress,
         {Kind::Capsule, {0.1f, 0.6f, 0.1f}, {0, -0.3f, 0}, mane});
    const char* legs[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    const char* shins[4] = {"ShinFL", "ShinFR", "ShinBL", "ShinBR"};
    for (int i = 0; i < 4; ++i) {
        // The order of the two name arrays matters: even indexes are left and the first two are
        // front. Index 2, LegBL, therefore gets x = -0.2 and z = -0.6.
        const float x = (i % 2 == 0) ? -0.2f : 0.2f;
        const float z = i < 2 ? 0.6f : -0.6f;
        SceneObject* leg = part(w, body, legs[i], {x, -0.25f, z}, dress,
                                {Kind::Capsule, {0.15f, 0.5f, 0.15f}, {0, -0.22f, 0}, coat});
        // Pivots at 1.25 - 0.25 - 0.45 = 0.55, and the capsule reaches 0.27 + 0.28 = 0.55 below
        // that, so the legs end at the root's height.
        part(w, leg, shins[i], {0, -0.45f, 0}, dress,
             {Kind::Capsule, {0.1f, 0.56f, 0.1f}, {0, -0.27f, 0}, hoof});
    }
    giveAnimator(*root, "horse");
    return finishRoot(w, root, parent);
}

SceneObject* CharacterBuilder::shark(World& w, std::string name, SceneObject* parent,
                                     const Dress& dress) {
    const glm::vec4 back{0.45f, 0.5f, 0.58f, 1}, belly{0.85f, 0.87f, 0.9f, 1};
    SceneObject* root = makeRoot(w, std::move(name));
    // No height offset here: the root is in the middle of the shark's body, not at ground level as
    // for the other two.
    SceneObject* body = part(w, root, "Body", {0, 0, 0}, dress,
                             {Kind::Capsule, {0.7f, 1.8f, 0.8f}, {0, 0, 0}, back, {90, 0, 0}});
    SceneObject* head = part(w, body, "Head", {0, 0, 0.9f}, dress,
                             {Kind::Sphere, {0.62f, 0.56f, 1.0f}, {0, 0, 0.3f}, back});
    if (dress) {
        eyes(w, head, dress, {0.25f, 0.08f, 0.5f}, 0.08f);
        // A pale belly, so a shark belly-up reads as dead.
        dress(*w.createObject("Belly", body),
              {Kind::Capsule, {0.56f, 1.6f, 0.5f}, {0, -0.17f, 0.05f}, belly, {90, 0, 0}});
    }
    part(w, head, "Jaw", {0, -0.15f, 0.15f}, dress,
         {Kind::Box, {0.45f, 0.1f, 0.5f}, {0, -0.04f, 0.2f}, belly});
    // The tail is a chain: its pivot is at the body's rear end and TailFin's pivot at the tail's
    // own end, 0.35 + 0.4 = 0.75 further back, so swinging the tail carries the fin along.
    SceneObject* tail =
        part(w, body, "Tail", {0, 0, -0.9f}, dress,
             {Kind::Capsule, {0.4f, 0.8f, 0.45f}, {0, 0, -0.35f}, back, {90, 0, 0}});
    part(w, tail, "TailFin", {0, 0, -0.75f}, dress,
         {Kind::Box, {0.06f, 0.9f, 0.35f}, {0, 0.1f, -0.1f}, back});
    part(w, body, "FinDorsal", {0, 0.38f, 0}, dress,
         {Kind::Box, {0.06f, 0.45f, 0.35f}, {0, 0.2f, -0.05f}, back});
    // The offset is half the fin's 0.5 width, which puts its inner edge on the pivot, at the
    // body's side. It therefore flaps from where it joins the body.
    part(w, body, "FinL", {-0.35f, -0.15f, 0.25f}, dress,
         {Kind::Box, {0.5f, 0.05f, 0.25f}, {-0.25f, 0, 0}, back});
    part(w, body, "FinR", {0.35f, -0.15f, 0.25f}, dress,
         {Kind::Box, {0.5f, 0.05f, 0.25f}, {0.25f, 0, 0}, back});
    giveAnimator(*root, "shark");
    return finishRoot(w, root, parent);
}

// These strings serve both as the asset names after "humanoid/" and as the argument to
// makeHumanoidClip, so a new entry needs a clip of that name there as well.
const std::vector<std::string>& CharacterBuilder::humanoidActions() {
    static const std::vector<std::string> a = {
        "Idle",  "Walk", "Run",     "Jump",      "Sit",    "RideTube",    "RideHorse", "Swim",
        "Fall",  "Work", "Water",   "Squat",     "PushUp", "JumpingJack", "Curl",      "Lunge",
        "Climb", "Fire", "TakeHit", "Celebrate", "Wave",   "Hold"};
    return a;
}

const std::vector<std::string>& CharacterBuilder::horseActions() {
    static const std::vector<std::string> a = {"Idle", "Walk", "Run", "Gallop Jump"};
    return a;
}

const std::vector<std::string>& CharacterBuilder::sharkActions() {
    static const std::vector<std::string> a = {"Swim", "Attack", "Hit", "Death"};
    return a;
}

// Registers functions that make the assets, each clip's lambda holding its own copy of the action
// name: "Run" becomes "humanoid/Run" and calls makeHumanoidClip("Run"). The prefix keeps shared
// names apart, since humanoid and horse both have "Idle", and humanoid and shark both have "Swim".
void registerCharacterAssets() {
    const std::string clipType(AnimationClip::kAssetType);
    for (const auto& a : CharacterBuilder::humanoidActions())
        addBuiltinAnimAsset(clipType, "humanoid/" + a, [a] { return detail::makeHumanoidClip(a); });
    for (const auto& a : CharacterBuilder::horseActions())
        addBuiltinAnimAsset(clipType, "horse/" + a, [a] { return detail::makeHorseClip(a); });
    for (const auto& a : CharacterBuilder::sharkActions())
        addBuiltinAnimAsset(clipType, "shark/" + a, [a] { return detail::makeSharkClip(a); });
    // Controllers go under the bare names that giveAnimator loads, so the two places must stay in
    // step.
    const std::string ctrlType(AnimatorController::kAssetType);
    addBuiltinAnimAsset(ctrlType, "humanoid", [] { return detail::makeHumanoidController(); });
    addBuiltinAnimAsset(ctrlType, "horse", [] { return detail::makeHorseController(); });
    addBuiltinAnimAsset(ctrlType, "shark", [] { return detail::makeSharkController(); });
}

}  // namespace sp
