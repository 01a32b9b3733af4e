#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace sp {

// What the dodge course's rolling bodies share: a body that rolls on by itself along its
// mode's axis, and four hold buttons that push it while held. The course runs along +X
// (forward); +Z is one side, -Z the other.
class RollingBody : public Component {
public:
    static constexpr std::string_view kTypeName = "RollingBody";
    static void describe(TypeBuilder<RollingBody>& t);

    // The rolling body; its rigid body takes the forces.
    Ref<SceneObject> box;
    Ref<Rigidbody> rb;
    float speed_force = 0;
    float left_Move = 0;
    float right_move = 0;
    bool forword = true;
    bool lef = false;
    bool ri = false;
    bool back = false;
    EventList before;
    EventList after;
    bool Lb = false;
    bool Rb = false;
    bool Lbf = false;
    bool Rbf = false;

    void onFirstFrame() override;
    void onFrame() override;

    void Left() { Lb = true; }
    void Leftf() { Lb = false; }
    void right() { Rb = true; }
    void rightf() { Rb = false; }
    void Left_FORWORD() { Rbf = true; }
    void Left_FORWORDf() { Rbf = false; }
    void rightFORWORD() { Lbf = true; }
    void rightFORWORDf() { Lbf = false; }
    void left_forword();
    void right_forword();
    void backword();
    void jump();

    // The force one frame adds for a step of `dt` seconds.
    glm::vec3 push(float dt) const;

protected:
    virtual Routine wait();
};

}  // namespace sp
