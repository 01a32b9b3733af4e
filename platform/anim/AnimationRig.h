#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/FieldType.h"
#include "platform/core/Lifetime.h"

namespace sp {

class Component;
class SceneObject;
struct FieldInfo;

// One animated value: an object's position, rotation, scale or active flag, or a component
// field. The value before any clip touched it is kept as the rest value, which a layer at
// weight 0 or a fade towards a clip that does not animate it returns to.
struct RigTarget {
    ClipProperty property = ClipProperty::Position;
    Ref<SceneObject> object;
    Ref<Component> component;  // Field targets
    const FieldInfo* field = nullptr;
    glm::vec4 rest{0};       // rotations as a quaternion (x, y, z, w)
    glm::vec3 restEuler{0};  // rotations: the rest as Euler degrees, for sampling
};

// Values for some of a rig's targets; rotations as quaternions once a sample is complete.
// `set` holds, per target, a bit for each channel the pose gives (a rotation is all or
// nothing), so a layer that animates only a joint's height leaves its other channels alone.
struct Pose {
    std::vector<glm::vec4> values;
    std::vector<std::uint8_t> set;
    void reset(std::size_t n);
};

// The animated side of one object: binds clips to its children and component fields once,
// samples clips into poses, blends them and writes the result. The animator, the clip
// animation component and the director's transform tracks all drive their objects through it.
class AnimationRig {
public:
    explicit AnimationRig(SceneObject& root);

    SceneObject* root() const { return root_.get(); }
    std::size_t targetCount() const { return targets_.size(); }
    const RigTarget& target(std::size_t i) const { return targets_[i]; }

    // Samples `clip` at its local time `t` into `out` (reset to this rig's targets).
    void sample(const std::shared_ptr<const AnimationClip>& clip, float t, Pose& out);
    // out = a mixed towards b by f, each target missing from one side taken at rest.
    void mix(Pose& a, const Pose& b, float f) const;
    // Lays `top` over `base` with weight w; targets `top` does not animate stay as they are.
    void overlay(Pose& base, const Pose& top, float w) const;
    // Sets every target the pose leaves alone to its rest value, so a part that the state
    // now playing does not animate goes back to rest instead of keeping the last state's pose.
    void fillRest(Pose& pose) const;
    // Writes the channels the pose sets; the others keep their current values.
    void apply(const Pose& pose);

    // Calls each event's operation on every component of the root object that offers it.
    void fireEvents(const AnimationClip& clip, const std::vector<const ClipEvent*>& events);

    // Drops every binding and forgets rest values (after the object tree was rebuilt).
    void rebind();

private:
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;  // held so the key below stays valid
        std::vector<int> trackTarget;               // -1: nothing to drive
        std::vector<int> rotationTargets;           // targets fed Euler angles while sampling
    };
    Binding& bind(const std::shared_ptr<const AnimationClip>& clip);
    int targetFor(const ClipTrack& track, const AnimationClip& clip, std::string& problem);
    glm::vec4 read(const RigTarget& t) const;
    void write(const RigTarget& t, const glm::vec4& v) const;
    glm::vec4 blend(ClipProperty p, const glm::vec4& a, const glm::vec4& b, float f) const;

    Ref<SceneObject> root_;
    std::vector<RigTarget> targets_;
    std::unordered_map<const AnimationClip*, Binding> bindings_;
};

}  // namespace sp
