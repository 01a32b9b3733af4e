#pragma once
#include "platform/core/Registry.h"

namespace sp {

// A coin of the park: the player touching it (on foot, on a horse, in a car) is paid its
// worth once; a burst plays and the coin is gone.
class PickupItem : public Component {
public:
    static constexpr std::string_view kTypeName = "PickupItem";
    static void describe(TypeBuilder<PickupItem>& t);

    // Template of the burst made at the coin.
    Ref<SceneObject> particle;
    // Metres above the coin at which the burst appears.
    float Ydistance = 0;
    // Cash the coin is worth.
    int CoinsCash = 0;

    // Seconds the taken coin lingers, unseen and untouchable, before it is destroyed.
    static constexpr float kCoinLinger = 0.5f;
    // Seconds the burst lives.
    static constexpr float kBurstLife = 1.0f;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
