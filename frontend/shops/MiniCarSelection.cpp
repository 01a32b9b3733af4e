/*
 * Runs a shop carousel around one shared index, chIndex, which picks the model, price, viewpoint,
 * confetti and ownership key. Next and Previous move the index, then update the camera, price and
 * ownership controls. Buy takes the cash and records ownership, while Selected starts a timed
 * sequence of events. The stored choice, which the ride reads later, changes while browsing and
 * buying, not in Selected.
 */
#include "frontend/shops/MiniCarSelection.h"

#include "core/gameplay/GameManager.h"
#include "core/progress/PlayerPrefsManager.h"
#include "frontend/Switches.h"
#include "platform/core/SceneObject.h"

namespace sp {

using Prefs = PlayerPrefsManager;

using namespace ui;

namespace {
// Gives null for an index outside the list as well as for an empty reference, so the lists need
// not be as long as RingsAndBoat. The size is cast to int to keep the comparison signed.
template <class T>
T* at(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)].get() : nullptr;
}
void showCash() {
    if (GameManager* gm = GameManager::Instance.get()) gm->ShowCash();
}
}  // namespace

void MiniCarSelection::describe(TypeBuilder<MiniCarSelection>& t) {
    t.field("RingsAndBoat", &MiniCarSelection::RingsAndBoat);
    t.field("Price", &MiniCarSelection::Price);
    t.field("prices", &MiniCarSelection::prices);
    t.field("lockImg", &MiniCarSelection::lockImg);
    t.field("buyBtn", &MiniCarSelection::buyBtn);
    t.field("SelectBtn", &MiniCarSelection::SelectBtn);
    t.field("Left", &MiniCarSelection::Left);
    t.field("Right", &MiniCarSelection::Right);
    t.field("PricePnl", &MiniCarSelection::PricePnl);
    t.field("AlertPanel", &MiniCarSelection::AlertPanel);
    t.field("SelectEvent", &MiniCarSelection::SelectEvent);
    t.field("WaitEvent", &MiniCarSelection::WaitEvent);
    t.field("chIndex", &MiniCarSelection::chIndex);
    t.field("cameraView", &MiniCarSelection::cameraView);
    t.field("Views", &MiniCarSelection::Views);
    t.field("Confetti", &MiniCarSelection::Confetti);
    t.field("eventtime", &MiniCarSelection::eventtime);
    t.op("Next", &MiniCarSelection::Next);
    t.op("Previous", &MiniCarSelection::Previous);
    t.op("Buy", &MiniCarSelection::Buy);
    t.op("Selected", &MiniCarSelection::Selected);
    // This operation and the two routines below are started by these names further down, so a
    // rename has to be made in both places.
    t.op("confettifalse", &MiniCarSelection::confettifalse);
    t.routine("select", &MiniCarSelection::select);
    t.routine("ShowAlertPanel", &MiniCarSelection::ShowAlertPanel);
}

void MiniCarSelection::onEnable() {
    auto wire = [this](Button* button, void (MiniCarSelection::*op)()) {
        if (!button) return;
        // Clearing first keeps one listener per button however often the shop is enabled;
        // otherwise a second enable would make one click run Buy twice.
        button->onClick.removeAllListeners();
        button->onClick.addListener([this, op] { (this->*op)(); }, this);
    };
    auto arrow = [](const Ref<SceneObject>& o) { return o ? o->getComponent<Button>() : nullptr; };
    wire(buyBtn.get(), &MiniCarSelection::Buy);
    wire(SelectBtn.get(), &MiniCarSelection::Selected);
    wire(arrow(Left), &MiniCarSelection::Previous);
    wire(arrow(Right), &MiniCarSelection::Next);
}

void MiniCarSelection::onFirstFrame() {
    chIndex = 0;
    // The stored choice returns to item 0 whenever the shop starts, before ownership is looked at.
    Prefs::BoatAndRings(0);
    if (Prefs::Get(Prefs::ComposedKey(kOwnedPrefix, 0), 0) != 0) return;
    show(Left, false);
    enable(lockImg, true);
    show(PricePnl, true);
    showCash();
    show(buyBtn, true);
}

bool MiniCarSelection::owned(int index) const {
    // A key that was never written reads as 0, not owned; Buy writes the 1.
    return Prefs::Get(Prefs::ComposedKey(kOwnedPrefix, index), 0) == 1;
}

void MiniCarSelection::showPrice() {
    TextLabel* label = Price.get();
    // An index without a price leaves the label's text as it was.
    if (label && chIndex >= 0 && chIndex < int(prices.size()))
        label->text = std::to_string(prices[std::size_t(chIndex)]);
}

// Coming to an owned item makes it the stored choice at once; an item not owned leaves the earlier
// choice in place. The lock is only ever taken off here, so callers must switch it on first, as
// Next and Previous do.
void MiniCarSelection::showOwnership() {
    if (owned(chIndex)) {
        show(PricePnl, false);
        setInteractable(SelectBtn, true);
        show(buyBtn, false);
        enable(lockImg, false);
        Prefs::BoatAndRings(chIndex);
    } else {
        setInteractable(SelectBtn, false);
        show(PricePnl, true);
        show(buyBtn, true);
    }
}

void MiniCarSelection::lookAtItem() {
    // Only sets the target; cameraMove does the gliding in its own frame step.
    if (cameraMove* camera = cameraView.get()) camera->currentview = at(Views, chIndex);
}

void MiniCarSelection::Next() {
    // The right arrow is hidden on the last item; a call from elsewhere stops there too.
    if (chIndex + 1 >= count()) return;
    ++chIndex;
    enable(lockImg, true);
    lookAtItem();
    showPrice();
    showOwnership();
    show(Right, true);
    show(Left, true);
    // select() hides the chosen model, so stepping onto an item has to show it again.
    show(at(RingsAndBoat, chIndex), true);
    // Comes after both arrows are shown, so the end of the row wins: with three models, stepping
    // from 1 to 2 hides Right.
    if (chIndex == count() - 1) show(Right, false);
}

void MiniCarSelection::Previous() {
    if (chIndex <= 0) return;
    --chIndex;
    enable(lockImg, true);
    lookAtItem();
    showOwnership();
    show(at(RingsAndBoat, chIndex), true);
    showPrice();
    show(Left, true);
    show(Right, true);
    if (chIndex == 0) {
        show(Left, false);
        // Item 0 becomes the stored choice here whether or not it is owned, as in onFirstFrame.
        Prefs::BoatAndRings(0);
    }
}

void MiniCarSelection::Buy() {
    if (chIndex < 0 || chIndex >= int(prices.size())) return;
    const int price = prices[std::size_t(chIndex)];
    const int cash = Prefs::CashPref();
    // Cash equal to the price is enough: 500 against 500 buys the item and leaves 0. A refusal
    // changes nothing in the store.
    if (cash < price) {
        startRoutine("ShowAlertPanel");
        return;
    }
    setInteractable(SelectBtn, true);
    show(PricePnl, false);
    show(buyBtn, false);
    enable(lockImg, false);
    Prefs::CashPref(cash - price);
    Prefs::BoatAndRings(chIndex);
    Prefs::Set(Prefs::ComposedKey(kOwnedPrefix, chIndex), 1);
    showCash();
    confetti();
}

void MiniCarSelection::confetti() {
    show(at(Confetti, chIndex), true);
    invoke("confettifalse", kConfettiSeconds);
}

void MiniCarSelection::confettifalse() { show(at(Confetti, chIndex), false); }

// With the default eventtime of 1, confetti shows at once, SelectEvent fires after 1 second, the
// confetti is due to go at 1.5, and WaitEvent fires at about 2.
void MiniCarSelection::Selected() {
    confetti();
    startRoutine("select");
}

Routine MiniCarSelection::select() {
    co_await wait(kSelectDelay);
    SelectEvent.fire();
    co_await wait(eventtime);
    show(at(RingsAndBoat, chIndex), false);
    WaitEvent.fire();
}

Routine MiniCarSelection::ShowAlertPanel() {
    show(AlertPanel, true);
    co_await wait(kAlertSeconds);
    show(AlertPanel, false);
}

}  // namespace sp
