#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A camera glide that event lists start: towards the target it is given until it arrives.
class CamLerp : public Component {
public:
    static constexpr std::string_view kTypeName = "CamLerp";
    static void describe(TypeBuilder<CamLerp>& t);

    static Ref<CamLerp> Instance;
    static CamLerp* Shared_Instance() { return Instance.get(); }

    Ref<SceneObject> target;
    // True while gliding.
    bool move = false;

    static constexpr float kPositionFactor = 0.1f;
    static constexpr float kRotationFactor = 0.5f;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void Set_Target(SceneObject* trans);
};

}  // namespace sp
