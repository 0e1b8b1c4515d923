/*
 * Sells a chicken at a press and keeps the button's face and price label in step with the books.
 * At start it listens to the ledger for the price and to the model for changes that could alter
 * the answer to a purchase. A press goes through the controller, whose refusal picks the toast,
 * and ends in the same face check the listener uses.
 */
#include "farm/controller/BtnCreateChicken.h"

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/controller/GameManager.h"
#include "farm/host/ModelHost.h"
#include "farm/ledger/TycoonDataManager.h"
#include "toolkit/util/Toasts.h"
#include "toolkit/util/Utility.h"

namespace farm {

namespace {
void showPrice(const engine::Ref<engine::Text>& text, std::int64_t price) {
    if (engine::Text* t = text.get()) t->setText(toolkit::Utility::costLongToString(price, 10000));
}
}  // namespace

void BtnCreateChicken::start() {
    if (TycoonDataManager* books = ledger.get()) {
        books->chickenCreateCountCall.add(
            [this](std::int64_t price) { showPrice(chickenCostText, price); }, this);
    }
    // The face shows the model's own answer, so it follows every change that answer reads.
    model().changed.add(
        [this](const Changes& c) {
            if (c.has(Changes::Gold) || c.has(Changes::ChickenPrice) || c.has(Changes::Chickens) ||
                c.has(Changes::FieldMax))
                checkActiveBtn();
        },
        this);
    btnAction = [this] { chickenCreateBtn(); };
    checkActiveBtn();
    // Writes the opening price here, without waiting for a price call.
    showPrice(chickenCostText, model().chickenPrice());
}

bool BtnCreateChicken::createStopCheck() {
    return model().roomForChicken();
}

// The first call compares against an isActiveBtn that starts true, so when a purchase is possible
// then, nothing is drawn: the active sprites must already be in place.
void BtnCreateChicken::checkActiveBtn() {
    const bool ready = model().canBuyChicken() == Refusal::None;
    if (ready == isActiveBtn) return;
    if (engine::Image* face = btnImage.get())
        face->setSprite(ready ? activeSprite : unactiveSprite);
    if (engine::Image* coin = coinImage.get())
        coin->setSprite(ready ? activeCoinSprite : unactiveCoinSprite);
    if (engine::Animator* ani = activeAni.get()) ani->setBool("IsActive", ready);
    isActiveBtn = ready;
}

void BtnCreateChicken::chickenCreateBtn() {
    GameManager* controller = gm.get();
    if (!controller) return;
    // The books take the gold, raise the price and count the quest in one saved change.
    const ChickenOutcome bought = controller->buyChicken();
    if (bought.refusal == Refusal::NoGold)
        toolkit::showToast(kNoGoldToast);
    else if (bought.refusal == Refusal::FieldFull)
        toolkit::showToast(kFieldFullToast);
    else if (!bought)
        toolkit::showToast(refusalToast(bought.refusal));
    // Runs after a refusal too; it costs little, as an unchanged answer returns early.
    checkActiveBtn();
}

}  // namespace farm
