#pragma once
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// The yes/no ticket panel in front of a paid ride: yes buys the ticket when the cash covers
// it (or offers the reward panel when it does not), no declines it.
class Ticket : public Component {
public:
    static constexpr std::string_view kTypeName = "Ticket";
    static void describe(TypeBuilder<Ticket>& t);

    // Buy and decline buttons.
    Ref<Button> Yes;
    Ref<Button> No;
    // Shows the ride's description.
    Ref<TextLabel> RideInfo;
    // Price of the ticket.
    int Cost = 0;
    // The description written into RideInfo.
    std::string RideInfoText;
    // The panel; its first child carries the slide-in and slide-out animation.
    Ref<SceneObject> TicketPanel;
    // Fired when a ticket is bought.
    EventList afterticketbuy;
    // The coin effect played on a purchase.
    Ref<ParticleSystem> coinparticle;

    // Seconds the panel takes to slide out before it is switched off.
    static constexpr float kCloseSeconds = 1.25f;

    void onFirstFrame() override;

    void AddListner();
    void PurchaseTicket();
    void NotPurchaseTicket();
    void NotEnoughCash();
    void panelfalse();
    void NotPurchasepanelfalse();

private:
    void hidePanel();
    // Set once a ticket is bought, until the offer is made again: the yes button stays
    // pressable while the panel slides out, and a second press must not charge again.
    bool sold_ = false;
};

}  // namespace sp
