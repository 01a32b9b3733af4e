/*
 * Binds clips to a live object tree and carries poses between them. bind resolves a clip's tracks
 * to entries in targets_, recording each target's rest value, and sample evaluates the curves into
 * a Pose whose slots are indexes into that list. mix, overlay and fillRest combine poses in
 * memory, and apply writes the result to the objects. Binding another clip appends targets without
 * moving old ones, so earlier poses still line up but may be shorter; rebind empties the list, so
 * poses from before it no longer match.
 */
#include "platform/anim/AnimationRig.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace sp {

namespace {
// One bit per channel, from x in bit 0 to w in bit 3.
constexpr std::uint8_t kAll = 0xF;

glm::vec4 fromQuat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

// The kinds here must match the cases in read and write: one added here alone would read as zero
// and its writes would be dropped.
bool fieldAnimatable(FieldKind k) {
    return k == FieldKind::Float || k == FieldKind::Int || k == FieldKind::Bool ||
           k == FieldKind::Vec2 || k == FieldKind::Vec3 || k == FieldKind::Vec4;
}
int fieldChannels(FieldKind k) {
    switch (k) {
        case FieldKind::Vec2: return 2;
        case FieldKind::Vec3: return 3;
        case FieldKind::Vec4: return 4;
        default: return 1;
    }
}
}  // namespace

AnimationRig::AnimationRig(SceneObject& root) : root_(&root) {}

// Old values stay in place; clearing the masks is what marks them as unset.
void Pose::reset(std::size_t n) {
    values.resize(n);
    set.assign(n, 0);
}

// Both are cleared together because bindings hold indexes into targets_. Rest values are read
// again at the next bind, from whatever state the objects are in by then.
void AnimationRig::rebind() {
    targets_.clear();
    bindings_.clear();
}

// Cached by the clip's address; the shared pointer in the binding keeps the clip alive, so that
// address cannot pass to another clip. Failed tracks are cached too, so an object added later
// under a missing path is picked up only after rebind.
AnimationRig::Binding& AnimationRig::bind(const std::shared_ptr<const AnimationClip>& clip) {
    auto it = bindings_.find(clip.get());
    if (it != bindings_.end()) return it->second;
    Binding b;
    b.clip = clip;
    std::string problems;
    for (const ClipTrack& track : clip->tracks()) {
        std::string problem;
        const int t = targetFor(track, *clip, problem);
        // Failed tracks store -1, which keeps this list parallel to the clip's tracks for sample.
        b.trackTarget.push_back(t);
        if (t < 0 && !problem.empty() && problems.find(problem) == std::string::npos)
            problems += (problems.empty() ? "" : "; ") + problem;
        // Listed once however many Euler channels it has, because sample converts in place and a
        // second pass would read a quaternion as angles.
        if (t >= 0 && track.property == ClipProperty::Rotation &&
            std::find(b.rotationTargets.begin(), b.rotationTargets.end(), t) ==
                b.rotationTargets.end())
            b.rotationTargets.push_back(t);
    }
    // Reported once per object and clip: a clip made for another model is a content error,
    // but the parts it does fit still animate.
    if (!problems.empty() && root_)
        logError("AnimationClip '" + clip->name + "' on '" + root_->path() + "': " + problems);
    return bindings_.emplace(clip.get(), std::move(b)).first->second;
}

// Returns an index into targets_, or -1 with the reason in `problem`; a root that is gone gives -1
// with no reason.
int AnimationRig::targetFor(const ClipTrack& track, const AnimationClip&, std::string& problem) {
    SceneObject* root = root_.get();
    if (!root) return -1;
    SceneObject* object = track.path.empty() ? root : root->find(track.path);
    if (!object) {
        problem = "no object '" + track.path + "'";
        return -1;
    }
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    if (track.property == ClipProperty::Field) {
        for (const auto& c : object->components())
            if (!c->destroyPending() && c->type().name == track.component) {
                component = c.get();
                break;
            }
        if (!component) {
            problem = "no " + track.component + " on '" + object->name() + "'";
            return -1;
        }
        field = component->type().field(track.field);
        if (!field || !fieldAnimatable(field->type->kind)) {
            problem = track.component + " has no animatable field '" + track.field + "'";
            return -1;
        }
        if (track.channel >= fieldChannels(field->type->kind)) {
            problem = track.component + "." + track.field + " has no channel " +
                      std::to_string(track.channel);
            return -1;
        }
    }
    // Tracks that drive the same property share a target, across clips too: rotation.x and
    // rotation.y of one arm become one slot, and two clips moving that arm can be blended slot by
    // slot.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const RigTarget& t = targets_[i];
        if (t.property == track.property && t.object.get() == object &&
            t.component.get() == component && t.field == field)
            return static_cast<int>(i);
    }
    RigTarget t;
    t.property = track.property;
    t.object = object;
    t.component = component;
    t.field = field;
    // Rest is what the object holds when the target is first bound; later writes by the rig leave
    // it as it is.
    t.rest = read(t);
    if (t.property == ClipProperty::Rotation) t.restEuler = eulerFromQuat(toQuat(t.rest));
    targets_.push_back(std::move(t));
    return static_cast<int>(targets_.size() - 1);
}

glm::vec4 AnimationRig::read(const RigTarget& t) const {
    SceneObject* o = t.object.get();
    if (!o) return glm::vec4(0);
    const Transform& tr = o->transform();
    switch (t.property) {
        case ClipProperty::Position: return glm::vec4(tr.localPosition(), 0);
        case ClipProperty::Rotation: return fromQuat(tr.localRotation());
        case ClipProperty::Scale: return glm::vec4(tr.localScale(), 0);
        case ClipProperty::Active: return glm::vec4(o->activeSelf() ? 1.0f : 0.0f);
        case ClipProperty::Field: {
            Component* c = t.component.get();
            if (!c) return glm::vec4(0);
            void* p = t.field->address(*c);
            switch (t.field->type->kind) {
                case FieldKind::Float: return glm::vec4(*static_cast<float*>(p), 0, 0, 0);
                case FieldKind::Int: return glm::vec4(float(*static_cast<int*>(p)), 0, 0, 0);
                case FieldKind::Bool: return glm::vec4(*static_cast<bool*>(p) ? 1.f : 0.f, 0, 0, 0);
                case FieldKind::Vec2: return glm::vec4(*static_cast<glm::vec2*>(p), 0, 0);
                case FieldKind::Vec3: return glm::vec4(*static_cast<glm::vec3*>(p), 0);
                case FieldKind::Vec4: return *static_cast<glm::vec4*>(p);
                default: return glm::vec4(0);
            }
        }
    }
    return glm::vec4(0);
}

void AnimationRig::write(const RigTarget& t, const glm::vec4& v) const {
    SceneObject* o = t.object.get();
    if (!o) return;
    Transform& tr = o->transform();
    switch (t.property) {
        case ClipProperty::Position: tr.setLocalPosition(glm::vec3(v)); return;
        case ClipProperty::Rotation: tr.setLocalRotation(glm::normalize(toQuat(v))); return;
        case ClipProperty::Scale: tr.setLocalScale(glm::vec3(v)); return;
        case ClipProperty::Active: {
            const bool on = v.x >= 0.5f;
            if (o->activeSelf() != on) o->setActive(on);
            return;
        }
        case ClipProperty::Field: {
            Component* c = t.component.get();
            if (!c) return;
            void* p = t.field->address(*c);
            switch (t.field->type->kind) {
                case FieldKind::Float: *static_cast<float*>(p) = v.x; return;
                // Rounds to nearest, so a curve climbing from 2 to 3 shows 3 from 2.5 on;
                // truncation would show 2 until the very end.
                case FieldKind::Int:
                    *static_cast<int*>(p) = static_cast<int>(std::lround(v.x));
                    return;
                case FieldKind::Bool: *static_cast<bool*>(p) = v.x >= 0.5f; return;
                case FieldKind::Vec2: *static_cast<glm::vec2*>(p) = glm::vec2(v); return;
                case FieldKind::Vec3: *static_cast<glm::vec3*>(p) = glm::vec3(v); return;
                case FieldKind::Vec4: *static_cast<glm::vec4*>(p) = v; return;
                default: return;
            }
        }
    }
}

void AnimationRig::sample(const std::shared_ptr<const AnimationClip>& clip, float t, Pose& out) {
    // bind comes before reset because it may add targets, and the pose needs a slot for each of
    // them.
    Binding& b = bind(clip);
    out.reset(targets_.size());
    const auto& tracks = clip->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int ti = b.trackTarget[i];
        if (ti < 0) continue;
        if (!out.set[ti]) {
            // Channels a clip leaves alone keep their rest value; rotations gather Euler
            // angles first and become quaternions below.
            const RigTarget& target = targets_[ti];
            out.values[ti] = target.property == ClipProperty::Rotation
                                 ? glm::vec4(target.restEuler, 0)
                                 : target.rest;
        }
        // With a rest position of (1, 2, 3), a lone position.y track at 5 leaves (1, 5, 3) and
        // mask 2, so later steps know that just y is animated.
        out.set[ti] |= static_cast<std::uint8_t>(1u << tracks[i].channel);
        out.values[ti][tracks[i].channel] = tracks[i].curve.evaluate(t);
    }
    // Converted after the tracks have run, since the quaternion depends on all three angles
    // together. The mask becomes full because its components mean nothing one by one.
    for (int ti : b.rotationTargets) {
        out.values[ti] = fromQuat(quatFromEuler(glm::vec3(out.values[ti])));
        out.set[ti] = kAll;
    }
}

// At either end an input is returned untouched. An active flag cannot be halfway, so it switches
// at 0.5.
glm::vec4 AnimationRig::blend(ClipProperty p, const glm::vec4& a, const glm::vec4& b,
                              float f) const {
    if (f <= 0) return a;
    if (f >= 1) return b;
    switch (p) {
        case ClipProperty::Rotation: return fromQuat(glm::slerp(toQuat(a), toQuat(b), f));
        case ClipProperty::Active: return f >= 0.5f ? b : a;
        default: return a + (b - a) * f;
    }
}

// Moves `a` towards `b` in place. A channel that one side lacks counts as rest there: with y at 4
// in `a`, unset in `b` and 1 at rest, f = 0.25 gives 4 + (1 - 4) * 0.25 = 3.25.
void AnimationRig::mix(Pose& a, const Pose& b, float f) const {
    a.values.resize(targets_.size());
    a.set.resize(targets_.size(), 0);
    for (std::size_t i = 0; i < a.set.size(); ++i) {
        const std::uint8_t mb = i < b.set.size() ? b.set[i] : 0;
        const std::uint8_t both = a.set[i] | mb;
        if (!both) continue;
        const RigTarget& t = targets_[i];
        if (t.property == ClipProperty::Rotation || t.property == ClipProperty::Active) {
            const glm::vec4& va = a.set[i] ? a.values[i] : t.rest;
            const glm::vec4& vb = mb ? b.values[i] : t.rest;
            a.values[i] = blend(t.property, va, vb, f);
        } else {
            for (int c = 0; c < 4; ++c) {
                if (!(both & (1u << c))) continue;
                const float va = (a.set[i] & (1u << c)) ? a.values[i][c] : t.rest[c];
                const float vb = (mb & (1u << c)) ? b.values[i][c] : t.rest[c];
                a.values[i][c] = va + (vb - va) * f;
            }
        }
        // Set last, as the code above uses the old mask to choose between a's own value and rest.
        a.set[i] = both;
    }
}

// Unlike mix, this leaves alone whatever `top` does not set, so an arms-only pose keeps the legs
// of `base`. Where `base` is unset, rest lies underneath: rest 2, top 6 and w 0.5 give 4. The loop
// runs to top's size, so `top` must belong to the current targets.
void AnimationRig::overlay(Pose& base, const Pose& top, float w) const {
    base.values.resize(targets_.size());
    base.set.resize(targets_.size(), 0);
    for (std::size_t i = 0; i < top.set.size(); ++i) {
        const std::uint8_t mt = top.set[i];
        if (!mt) continue;
        const RigTarget& t = targets_[i];
        if (t.property == ClipProperty::Rotation || t.property == ClipProperty::Active) {
            const glm::vec4& under = base.set[i] ? base.values[i] : t.rest;
            base.values[i] = blend(t.property, under, top.values[i], w);
        } else {
            for (int c = 0; c < 4; ++c) {
                if (!(mt & (1u << c))) continue;
                const float under = (base.set[i] & (1u << c)) ? base.values[i][c] : t.rest[c];
                base.values[i][c] = under + (top.values[i][c] - under) * w;
            }
        }
        base.set[i] |= mt;
    }
}

// Completes the pose, so that apply also returns undriven targets to rest instead of leaving them
// where an earlier clip put them.
void AnimationRig::fillRest(Pose& pose) const {
    pose.values.resize(targets_.size());
    pose.set.resize(targets_.size(), 0);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        for (int c = 0; c < 4; ++c)
            if (!(pose.set[i] & (1u << c))) pose.values[i][c] = targets_[i].rest[c];
        pose.set[i] = kAll;
    }
}

void AnimationRig::apply(const Pose& pose) {
    // Indexes: writing an active flag runs hooks, which may bind more targets.
    const std::size_t n = std::min(pose.set.size(), targets_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t m = pose.set[i];
        if (!m) continue;
        if (m == kAll || targets_[i].property == ClipProperty::Rotation ||
            targets_[i].property == ClipProperty::Active) {
            write(targets_[i], pose.values[i]);
            continue;
        }
        // Channels the pose leaves out keep what the object has now.
        glm::vec4 v = read(targets_[i]);
        for (int c = 0; c < 4; ++c)
            if (m & (1u << c)) v[c] = pose.values[i][c];
        write(targets_[i], v);
    }
}

void AnimationRig::fireEvents(const AnimationClip& clip,
                              const std::vector<const ClipEvent*>& events) {
    for (const ClipEvent* e : events) {
        // Looked up anew for each event, since an operation may destroy the root.
        SceneObject* root = root_.get();
        if (!root) return;
        // Collected first: an operation may add or remove components.
        std::vector<Ref<Component>> receivers;
        // The climb stops at the first object with a taker; each component there that offers the
        // operation is called, and objects further up are not.
        for (const SceneObject* o = root; o && receivers.empty(); o = o->parent())
            for (const auto& c : o->components())
                if (!c->destroyPending() && c->type().hasOp(e->op)) receivers.emplace_back(c.get());
        if (receivers.empty()) {
            if (!e->optional)
                logError("AnimationClip '" + clip.name + "': event " + e->op + ": nothing on '" +
                         root->path() + "' or above offers that operation");
            continue;
        }
        // Checked again here because an earlier receiver may have destroyed this one.
        for (auto& r : receivers)
            if (Component* c = r.get()) callOp(*c, e->op, e->arg);
    }
}

}  // namespace sp
