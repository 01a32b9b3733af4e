/*
 * Lets the player work a door through the shared action button. Entering the zone offers the
 * button with doorcloseopen as its click, and leaving withdraws it. Every change of the door ends
 * in setOpen, which writes the animator's bool and does nothing if the door or its animator is
 * absent.
 */
#include "world/doors/DoorOpenClose.h"

#include "core/gameplay/GameManager.h"
#include "core/triggers/SharedButton.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sp {

void DoorOpenClose::describe(TypeBuilder<DoorOpenClose>& t) {
    t.field("doorstate", &DoorOpenClose::doorstate);
    t.field("actionbtn", &DoorOpenClose::actionbtn);
    t.field("Door", &DoorOpenClose::Door);
    t.op("doorcloseopen", &DoorOpenClose::doorcloseopen);
    t.op("DoorOpen", &DoorOpenClose::DoorOpen);
    t.op("DoorClose", &DoorOpenClose::DoorClose);
}

void DoorOpenClose::onFirstFrame() {
    if (GameManager* gm = GameManager::Instance.get()) actionbtn = gm->ActionButton;
}

void DoorOpenClose::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player"))
        offerButton(actionbtn.get(), *this, [this] { doorcloseopen(); });
}

void DoorOpenClose::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) withdrawButton(actionbtn.get());
}

void DoorOpenClose::setOpen(bool open) {
    if (SceneObject* door = Door.get())
        if (Animator* a = door->getComponent<Animator>()) a->setBool("Open", open);
}

void DoorOpenClose::doorcloseopen() {
    // The flag flips first and is then sent on: from false, the first press stores true and opens
    // the door.
    doorstate = !doorstate;
    setOpen(doorstate);
}

void DoorOpenClose::DoorOpen() { setOpen(true); }
void DoorOpenClose::DoorClose() { setOpen(false); }

}  // namespace sp
