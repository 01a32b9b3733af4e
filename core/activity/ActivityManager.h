#pragma once
#include <vector>

#include "core/progress/SaveManager.h"
#include "platform/core/Registry.h"

namespace sp {

// Switches on the one activity root whose child index is the stored "CurrentLevel".
class ActivityManager : public Component {
public:
    static constexpr std::string_view kTypeName = "ActivityManager";
    static void describe(TypeBuilder<ActivityManager>& t);

    static Ref<ActivityManager> _Instance;
    static ActivityManager* Instance() { return _Instance.get(); }

    static constexpr int kLastActivity = 9;

    // Parent whose children are the activity roots, child 0 for activity 0 and so on.
    Ref<SceneObject> Activities;
    // The roots, filled by GetActivites in child order.
    std::vector<Ref<SceneObject>> Activity;
    Ref<SaveManager> saveManager;

    void onCreate() override;

    void Init();
    void GetRefferences();
    void GetActivites();
    void NextActivity();
    void NexActivityUnlock();
    void NexActivityUnlock(int i);
};

}  // namespace sp
