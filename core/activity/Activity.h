#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

// The root of one activity of the chain: passive, it fires its lists when it starts,
// completes and fails, and pays for each completion.
class Activity : public Component {
public:
    static constexpr std::string_view kTypeName = "Activity";
    static void describe(TypeBuilder<Activity>& t);

    // Seconds between the root being switched on and OnInit firing.
    float OnInitDelayTimer = 0;
    EventList OnInit;
    EventList OnComplete;
    EventList OnFailed;

    static constexpr int kCompletionReward = 1000;

    void onCreate() override;
    void onEnable() override;

    void ActivityComplete(float delay);
    void ActivityComplete();
    void ActivityFailed();
    void OnActivityInit();
    void Init() {}

    Routine OnActivityInitIEnumerator();
    Routine OnComlpleteIEnumerator(float delay);
};

}  // namespace sp
