/*
 * Runs one ticket offer from the button press to the closed panel. The first frame wires both
 * buttons; a press then either charges the stored cash and fires the purchase event, or declines.
 * Both ways start the slide-out and leave the switching off to a delayed call, so the animation
 * can be seen. The names given to invoke match operations registered in describe, and must be
 * changed together with them.
 */
#include "core/pickups/Ticket.h"

#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "platform/anim/PopupTween.h"
#include "platform/core/SceneObject.h"

namespace sp {

void Ticket::describe(TypeBuilder<Ticket>& t) {
    t.field("Yes", &Ticket::Yes);
    t.field("No", &Ticket::No);
    t.field("RideInfo", &Ticket::RideInfo);
    t.field("Cost", &Ticket::Cost);
    t.field("RideInfoText", &Ticket::RideInfoText);
    t.field("TicketPanel", &Ticket::TicketPanel);
    t.field("afterticketbuy", &Ticket::afterticketbuy);
    t.field("coinparticle", &Ticket::coinparticle);
    t.op("AddListner", &Ticket::AddListner);
    t.op("PurchaseTicket", &Ticket::PurchaseTicket);
    t.op("NotPurchaseTicket", &Ticket::NotPurchaseTicket);
    t.op("NotEnoughCash", &Ticket::NotEnoughCash);
    t.op("panelfalse", &Ticket::panelfalse);
    t.op("NotPurchasepanelfalse", &Ticket::NotPurchasepanelfalse);
}

void Ticket::onFirstFrame() { AddListner(); }

// Makes the offer afresh, and may be called again: old listeners are cleared first, so one press
// does not run a handler twice.
void Ticket::AddListner() {
    sold_ = false;
    if (TextLabel* info = RideInfo.get()) info->text = RideInfoText;
    if (Button* yes = Yes.get()) {
        yes->onClick.removeAllListeners();
        yes->onClick.addListener([this] { PurchaseTicket(); }, this);
    }
    if (Button* no = No.get()) {
        no->onClick.removeAllListeners();
        no->onClick.addListener([this] { NotPurchaseTicket(); }, this);
    }
}

void Ticket::PurchaseTicket() {
    if (sold_) return;
    const int cash = PlayerPrefsManager::CashPref();
    // Cash equal to Cost is enough: 200 buys a 200 ticket and leaves 0. With 150 the reward panel
    // opens, nothing is charged and sold_ stays false, so yes can be pressed again.
    if (cash < Cost) {
        NotEnoughCash();
        return;
    }
    // Set before the event fires, so a listener that leads back here cannot buy a second time.
    sold_ = true;
    PlayerPrefsManager::CashPref(cash - Cost);
    if (GameManager* gm = GameManager::Instance.get()) gm->ShowCash();
    invoke("panelfalse", kCloseSeconds);
    afterticketbuy.fire();
    hidePanel();
    if (ParticleSystem* burst = coinparticle.get()) {
        burst->object().setActive(true);
        burst->Play();
    }
}

void Ticket::NotPurchaseTicket() {
    hidePanel();
    invoke("NotPurchasepanelfalse", kCloseSeconds);
}

void Ticket::NotEnoughCash() {
    if (GameManager* gm = GameManager::Instance.get()) gm->VideoRewardPanel();
}

// Ends a purchase by switching off this object as well; after a refusal NotPurchasepanelfalse
// leaves it active.
void Ticket::panelfalse() {
    if (ParticleSystem* burst = coinparticle.get()) burst->object().setActive(false);
    if (SceneObject* panel = TicketPanel.get()) panel->setActive(false);
    object().setActive(false);
}

void Ticket::NotPurchasepanelfalse() {
    if (ParticleSystem* burst = coinparticle.get()) burst->object().setActive(false);
    if (SceneObject* panel = TicketPanel.get()) panel->setActive(false);
}

// Starts the slide-out and nothing more. Without a panel, a first child or a PopupTween there is
// no animation, and the delayed call still switches the panel off.
void Ticket::hidePanel() {
    SceneObject* panel = TicketPanel.get();
    if (!panel || panel->childCount() == 0) return;
    if (PopupTween* popup = panel->child(0)->getComponent<PopupTween>()) popup->hide();
}

}  // namespace sp
