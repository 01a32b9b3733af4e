#pragma once
#include <vector>

#include "effects/motion/cameraMove.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

// A free pick between two choices, each with its camera viewpoint; selecting runs timed
// event lists.
class MiniCarSelection1 : public Component {
public:
    static constexpr std::string_view kTypeName = "MiniCarSelection1";
    static void describe(TypeBuilder<MiniCarSelection1>& t);

    // The choices' models, for the scene's own use.
    std::vector<Ref<SceneObject>> characters;
    Ref<SceneObject> Left;
    Ref<SceneObject> Right;
    // 0 or 1: the choice on show.
    int chIndex = 0;
    // Shown when choice 0 or choice 1 is selected.
    Ref<SceneObject> p1;
    Ref<SceneObject> p2;
    Ref<cameraMove> cameraView;
    // Viewpoints of choice 0 and choice 1.
    std::vector<Ref<SceneObject>> Views;
    EventList before;
    EventList after;
    EventList before1;
    EventList after1;
    // Seconds between each sequence's "before" and "after" lists.
    float time = 1.0f;

    static constexpr float kEventDelay = 2.0f;

    void onFirstFrame() override;

    void Next();
    void Previous();
    void Select();

    Routine Wait();
    Routine Wait1();

private:
    void lookAtChoice();
};

}  // namespace sp
