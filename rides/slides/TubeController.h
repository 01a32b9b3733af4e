#pragma once
#include <optional>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace sp {

// Steering on the tube: the lanes are points across the slide (index 3 the middle one). A
// press moves the tube a lane toward its side; held, each marker along the slide takes it a
// lane further out; let go, each marker (and the release itself) brings it a lane back.
class TubeController : public Component {
public:
    static constexpr std::string_view kTypeName = "TubeController";
    static void describe(TypeBuilder<TubeController>& t);
    static std::optional<FieldProblem> fieldProblem(const TubeController& c);

    static constexpr int kCentre = 3;

    std::vector<Ref<SceneObject>> _trans;
    float speed = 10;
    bool left = false;
    bool right = false;
    Ref<SceneObject> _target;
    int cur_index = kCentre;
    Ref<Button> LeftButton;
    Ref<Button> RightButton;

    void onFirstFrame() override;
    void onEnable() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    void On_Left_Button_Down();
    void On_Right_Button_Down();
    void On_Release_Button();
    void Trigger_Func();
    void Reset();

private:
    int lastLane() const { return static_cast<int>(_trans.size()) - 1; }
    SceneObject* lane(int index) const;
    void aim() { _target = lane(cur_index); }
    void listen(Button* button, bool isLeft);
};

}  // namespace sp
