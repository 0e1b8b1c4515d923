/*
 * Fills one panel for whichever buyer row was last passed to onBuyerDetail and hands its sell
 * press back to that row. The row and its buyer are kept from onBuyerDetail on; egg stock changes
 * then reach uiTextReset through the callback added in init, which picks the text colour and the
 * button group. A press that misses the backdrop closes the panel and drops the row, so a later
 * salesBtn does nothing.
 */
#include "ui/buyers/BuyerDetailTop.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "farm/ledger/TycoonDataManager.h"

namespace ui {

namespace {

void show(const BuyerRequestInfo::Group& group, bool on) {
    for (const auto& ref : group)
        if (engine::GameObject* go = ref.get(); go && go->activeSelf() != on) go->setActive(on);
}

std::int32_t eggStock(const UiContext& context) {
    const farm::TycoonDataManager* ledger = context.ledger.get();
    return ledger ? ledger->TotalEggAmount() : 0;
}

}  // namespace

void BuyerDetailTop::init() {
    if (farm::TycoonDataManager* ledger = ctx().ledger.get())
        ledger->EggUpdateCall.add([this] { uiTextReset(); }, this);
    rectTran = engine::RectTransform::of(gameObject());
}

// A panel that is active itself but sits under an inactive parent counts as not shown.
bool BuyerDetailTop::shown() const {
    const engine::RectTransform* panel = buyTopRectTran.get();
    return panel && panel->gameObject().activeInHierarchy();
}

void BuyerDetailTop::onBuyerDetail(BuyerRequestInfo& row, farm::BuyerPtr buyer) {
    transform().setPosition(row.transform().position());
    nowBuyerInfo_ = &row;
    buyerData = std::move(buyer);
    if (engine::Text* text = eggNowUiText.get()) text->setText(std::to_string(eggStock(ctx())));
    // The panel must be active before uiTextReset, which returns at once while it is not shown.
    if (engine::RectTransform* panel = buyTopRectTran.get()) panel->gameObject().setActive(true);
    uiTextReset();
}

void BuyerDetailTop::uiTextReset() {
    if (!shown()) return;
    // Without a buyer the request is 0. A stock of 30 against a request of 50 turns the number
    // red; 50 against 50 counts as covered.
    const std::int32_t request = buyerData ? buyerData->requestEggAmount : 0;
    const bool covered = eggStock(ctx()) >= request;
    if (engine::Text* text = eggNowUiText.get()) {
        text->setText(std::to_string(eggStock(ctx())));
        text->setColor(covered ? engine::Color::black() : engine::Color::red());
    }
    saleUIChange(covered);
}

void BuyerDetailTop::saleUIChange(bool isSale) {
    engine::log().debug(std::string("체크한것") + (isSale ? "True" : "False"));
    show(requestUIArr, !isSale);
    show(saleUIArr, isSale);
}

void BuyerDetailTop::salesBtn() {
    if (BuyerRequestInfo* row = nowBuyerInfo_.get()) row->sellBtn();
}

void BuyerDetailTop::update() {
    if (!shown()) return;
    const engine::Input& input = engine::Input::get();
    if (!input.primaryPressed()) return;
    const auto hits = engine::EventSystem::get().raycastAll(input.pointerPosition());
    const engine::Image* backdrop = checkRayImage.get();
    // A hit at any depth counts, so a press on a button drawn over the backdrop keeps the panel
    // open if the raycast also reports the backdrop. With no backdrop set, every press closes it.
    const bool onPanel = std::any_of(hits.begin(), hits.end(), [&](const engine::RaycastHit& h) {
        return backdrop && h.graphic == backdrop;
    });
    if (!onPanel) offBuyerDetail();
}

void BuyerDetailTop::offBuyerDetail() {
    if (BuyerRequestInfo* row = nowBuyerInfo_.get()) row->offDetail();
    nowBuyerInfo_.reset();
    if (engine::RectTransform* panel = buyTopRectTran.get()) panel->gameObject().setActive(false);
}

}  // namespace ui
