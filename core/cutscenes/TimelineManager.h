#pragma once
#include <memory>
#include <vector>

#include "core/cutscenes/Cutscene.h"
#include "platform/anim/Director.h"
#include "platform/anim/Timeline.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace sp {

// Owns the park's cutscene director and its timelines, and switches the scene between play
// (the player and the controls) and cutscene mode (the cutscene camera and what it shows).
class TimelineManager : public Component {
public:
    static constexpr std::string_view kTypeName = "TimelineManager";
    static void describe(TypeBuilder<TimelineManager>& t);

    static Ref<TimelineManager> _Instance;
    static TimelineManager* Instance() { return _Instance.get(); }

    // Shown during cutscenes only.
    Ref<Camera> CutsceneCamera;
    // Overlays at alpha 0 during cutscenes and 1 during play; at least three.
    std::vector<Ref<CanvasGroup>> Fade;
    // The cutscene skip button.
    Ref<Button> SkipButton;
    // Plays the cutscene timelines.
    Ref<Director> playableDirector;
    // One timeline per cutscene, in the order of the Cutscene values.
    std::vector<std::shared_ptr<Timeline>> Custscens;
    // Parent of the objects that belong to the cutscenes.
    Ref<SceneObject> AllCutscenesAssets;
    // Shown during cutscenes only.
    std::vector<Ref<SceneObject>> CutscenesShowObject;
    // Hidden during cutscenes (the on-screen controls and the like).
    std::vector<Ref<SceneObject>> CutscenesHideObjects;

    // Seconds before the end a skip jumps to, so the closing events still play.
    static constexpr double kSkipLead = 0.1;

    void onCreate() override;

    void Init();
    void isTimeLine(bool status);
    void PlayFromTimelines(Cutscene CurrentCutscene);
    void PlayFromTimelines(int index);
    void SkipCutscene();
    void SetAllTimeLineAssets();
    // Takes down what cutscenes show (the bar and its skip button) and nothing else: a level's
    // end panel opening over a cutscene frozen under it reads alone, with no dead skip above it.
    void HideCutsceneShowObjects();
};

}  // namespace sp
