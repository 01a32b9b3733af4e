#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "world/crossbow/CrossbowQuarry.h"

namespace sp {

class AICharacterControl;
class Animator;
class NavMeshAgent;

// The lagoon's shark: swims its route, goes for the character that comes within six metres,
// and after each bite turns back to its first route point while the bite costs the character
// health.
class SharkAI : public Component, public CrossbowQuarry {
public:
    static constexpr std::string_view kTypeName = "SharkAI";
    static void describe(TypeBuilder<SharkAI>& t);

    // Route points; the first is where the shark turns back to after a bite.
    std::vector<Ref<SceneObject>> Target;
    // The character the shark goes after; its animator has a "TakeHit" state.
    Ref<SceneObject> Player;
    // Seconds Timer waits at the first route point before sending the shark at the character.
    float nextAttackTimer = 0;
    // The last measured distance between the character and the shark.
    float SharkDistance = 0;
    // Set once a bite is done; no new attack starts until the character swims clear.
    bool Attack = false;
    // Shown while the character is bitten; it fades itself out.
    Ref<Image> BloodImage;

    // Metres within which the shark attacks.
    static constexpr float kAttackRange = 6;
    // How the shark swims back to its first route point after a bite.
    static constexpr float kRetreatStoppingDistance = 1;
    static constexpr float kRetreatSpeed = 2;

    void onFirstFrame() override;
    void onFrame() override;

    void ChangeSharktarget(int target);
    void Idle();
    Routine Timer();

    SceneObject* quarryHunter() const override { return Player.get(); }

    // The parts of the shark its behaviour drives, found on its object.
    AICharacterControl* control() const;
    NavMeshAgent* agent() const;
    Animator* animator() const;

private:
    float measure() const;
    void steerTo(SceneObject* where);
};

}  // namespace sp
