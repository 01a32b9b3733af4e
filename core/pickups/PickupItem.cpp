#include "core/pickups/PickupItem.h"

#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "core/triggers/SharedButton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace sp {

void PickupItem::describe(TypeBuilder<PickupItem>& t) {
    t.field("particle", &PickupItem::particle);
    t.field("Ydistance", &PickupItem::Ydistance);
    t.field("CoinsCash", &PickupItem::CoinsCash);
}

void PickupItem::onTriggerEnter(Collider& other) {
    if (!isPlayerTag(other.tag())) return;
    Collider* own = object().getComponent<Collider>();
    // Contacts of one physics step arrive together: once the coin is taken its collider is
    // off, and a second contact of the same step must not pay again.
    if (own && !own->enabled()) return;
    PlayerPrefsManager::CashPref(PlayerPrefsManager::CashPref() + CoinsCash);
    if (GameManager* gm = GameManager::Instance.get()) gm->ShowCash();
    for (Renderer* r : object().getComponentsInChildren<Renderer>()) r->setEnabled(false);
    if (SceneObject* burst = particle.get()) {
        const glm::vec3 at = transform().position() + glm::vec3(0, Ydistance, 0);
        SceneObject* copy = world().instantiate(*burst, at, glm::quat(1, 0, 0, 0));
        copy->setActive(true);
        world().destroy(*copy, kBurstLife);
    }
    if (own) own->setEnabled(false);
    world().destroy(object(), kCoinLinger);
}

}  // namespace sp
