/*
 * Works one side of a door whose animator is shared with the other side. The zone offers the door
 * button while the player is inside, and a press runs OpenDoor. That toggles this side's bool and
 * clears the bool of the linked side.
 */
#include "world/doors/NewDoorController.h"

#include "core/gameplay/GameManager.h"
#include "core/triggers/SharedButton.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void NewDoorController::describe(TypeBuilder<NewDoorController>& t) {
    t.field("ActionBtn", &NewDoorController::ActionBtn);
    t.field("DoorAnimator", &NewDoorController::DoorAnimator);
    t.field("door", &NewDoorController::door);
    t.field("status", &NewDoorController::status);
    t.field("newDoorController", &NewDoorController::newDoorController);
    t.op("OpenDoor", &NewDoorController::OpenDoor);
}

const char* NewDoorController::sideName(Door side) {
    return side == Door::DoorInside ? "DoorInside" : "DoorOutside";
}

void NewDoorController::onFirstFrame() {
    if (GameManager* gm = GameManager::Instance.get()) ActionBtn = gm->DoorButton;
}

void NewDoorController::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player"))
        offerButton(ActionBtn.get(), *this, [this] { OpenDoor(); });
}

void NewDoorController::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) withdrawButton(ActionBtn.get());
}

void NewDoorController::OpenDoor() {
    Animator* a = DoorAnimator.get();
    if (!a) return;
    // The new state is sent before status is flipped: with status false on the inside,
    // "DoorInside" becomes true and status follows; the next press sets both back to false.
    a->setBool(sideName(door), !status);
    status = !status;
    if (NewDoorController* other = newDoorController.get())
        a->setBool(sideName(other->door), false);
}

}  // namespace sp
