#pragma once
#include "platform/core/Registry.h"

namespace sp {

// The gameplay scene's view of the saved activity index and cash.
class SaveManager : public Component {
public:
    static constexpr std::string_view kTypeName = "SaveManager";
    static void describe(TypeBuilder<SaveManager>& t);

    // The first live instance; none once its scene is gone.
    static Ref<SaveManager> _Instance;
    static SaveManager* Instance() { return _Instance.get(); }

    void onCreate() override;

    // "CurrentLevel", default 0 (the same value as PlayerPrefsManager::ActivityPref).
    int Activity() const;
    void Activity(int value);
    // "Cash" with default 0; writing adds the value to what is stored.
    int Cash() const;
    void Cash(int value);
    void Init() {}
};

}  // namespace sp
