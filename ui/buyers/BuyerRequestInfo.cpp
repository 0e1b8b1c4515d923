/*
 * Takes a pooled row through one buyer's stay. setData dresses and activates it, and uiUpdate
 * redraws it against the egg stock. It ends through sale, reached directly or by way of the VIP
 * popup, or through depart, when update has used up a VIP buyer's patience. Both clear buyerData,
 * tell the list and start the farewell, which ends in farewellEnd and the callbacks in
 * sellBtnCall. An empty buyerData is what marks the farewell: uiUpdate, sellBtn, recalcPrice and
 * update all return early on it.
 */
#include "ui/buyers/BuyerRequestInfo.h"

#include "ui/buyers/BuyerListTop.h"

#include <algorithm>
#include <string>

#include "data/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "farm/controller/GameManager.h"
#include "farm/ledger/TycoonDataManager.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/util/Utility.h"
#include "ui/buyers/VipBuyerPopup.h"
#include "ui/common/UIManager.h"

namespace ui {

// Spoken by a VIP buyer who leaves unserved; depart picks one at random.
const std::array<const char*, 12> BuyerRequestInfo::failScript{
    "아쉽네요..",     "바쁘다 바빠", "멀리서왔는데..", "오늘은 없나요?", "됐어! 안사!!",
    "딴데갈래요",     "...",         "안파나요?",      "따흑!",          "눈치챙겨",
    "저 가도될까요?", "퇴근합니다"};

const std::array<const char*, 8> BuyerRequestInfo::succeseScript{
    "고마워요!",    "너님 최고!",  "소문데로네요", "와 달걀 크다!",
    "잘 키울께요!", "신선하네요!", "먹을까~말까~", "알-러뷰♥"};

namespace {

constexpr engine::Color kShortAmount = engine::Color::yellow();

// Objects already in the wanted state are skipped, so the frequent redraws call setActive only on
// a real change.
void show(const BuyerRequestInfo::Group& group, bool on) {
    for (const auto& ref : group)
        if (engine::GameObject* go = ref.get(); go && go->activeSelf() != on) go->setActive(on);
}

void show(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get(); go && go->activeSelf() != on) go->setActive(on);
}

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.get()) text->setText(value);
}

std::string units(std::int64_t value) {
    return toolkit::Utility::costLongToString(value, 10000);
}

// N is taken from the array's type, so a table can change size without a change here.
template <std::size_t N>
const char* pickLine(const std::array<const char*, N>& lines) {
    return lines[static_cast<std::size_t>(engine::rng().range(0, static_cast<int>(N)))];
}

// A missing ledger counts as an empty stock, which leaves a row with a positive request
// unsellable.
std::int32_t eggStock(const UiContext& context) {
    const farm::TycoonDataManager* ledger = context.ledger.get();
    return ledger ? ledger->TotalEggAmount() : 0;
}

// Without a screen manager or a popup this is false, so the patience countdown simply runs.
bool vipPopupShowing(const UiContext& context) {
    const UIManager* manager = context.screens.get();
    const VipBuyerPopup* popup = manager ? manager->VipPopup() : nullptr;
    return popup && popup->showing();
}

}  // namespace

void BuyerRequestInfo::joinList(BuyerListTop& list) {
    // A reused row comes through here again; returning early keeps it from redrawing twice for
    // each sale or egg change.
    if (list_) return;
    list_ = &list;
    list.buyerUpdate.add([this] { uiUpdate(); }, this);
    // The list handed over its context just before: the ledger's egg count redraws the row.
    if (farm::TycoonDataManager* ledger = ctx().ledger.get())
        ledger->EggUpdateCall.add([this] { uiUpdate(); }, this);
}

void BuyerRequestInfo::tellList() {
    // This row is among those called, but its buyer is already cleared, so its own uiUpdate leaves
    // the farewell look alone.
    if (BuyerListTop* list = list_.get()) list->buyerUpdate();
}

void BuyerRequestInfo::onEnable() {
    uiUpdate();
}

void BuyerRequestInfo::onDisable() {
    // Closing the detail also drops its touch subscription, so a hidden row no longer reacts to
    // touches on the field.
    offDetail();
}

engine::RectTransform* BuyerRequestInfo::RectTran() {
    // Looked up on first use when the builder has not filled it in.
    if (!rectTran) rectTran = engine::RectTransform::of(gameObject());
    return rectTran.get();
}

void BuyerRequestInfo::init() {
    // The farewell leaves the Y scale at 0; without this a reused row would stay folded flat.
    transform().setLocalScale({1, 1, 1});
}

void BuyerRequestInfo::setRect(engine::Vec3 position, engine::Vec2 size,
                               toolkit::ScrollParent* parent) {
    // Kept for startFarewell, which asks this layout to re-stack. It may be null, and then the
    // re-stacking is skipped.
    scrollParent = parent;
    if (engine::RectTransform* rt = RectTran()) {
        rt->setSize(size);
        rt->setAnchoredPosition({position.x, position.y});
    }
}

void BuyerRequestInfo::setData(BuyerRequestInfo& row, farm::BuyerPtr buyer) {
    row.buyerData = std::move(buyer);
    const farm::BuyerData* data = row.buyerData.get();
    const bool vip = data && data->isVIP;
    if (engine::Image* image = row.buyerImage.get())
        image->setSprite(data ? engine::Sprite::load(data->buySprite) : nullptr);
    // A reused row still holds the time left from its last buyer, so the time and the gauge both
    // start over.
    row.vipTime = kVipPatience;
    if (engine::Image* gauge = row.vipTimeImage.get()) gauge->setFillAmount(1);

    const std::string amount = data ? units(data->requestEggAmount) : std::string();
    const std::string price = data ? units(data->price) : std::string();
    if (toolkit::UI_ImageText* egg = row.eggUiSet.get()) {
        if (engine::Image* icon = egg->image.get()) {
            const data::ResourceData* pictures = data::ResourceData::load();
            if (pictures) icon->setSprite(engine::Sprite::load(pictures->EggBaseSprite()));
        }
        setText(egg->text, amount);
    }
    setText(row.detailAmount, amount);
    setText(row.stateText, amount);
    setText(row.priceText, price);
    setText(row.detailPrice, price);

    // These four groups still show the outcome of the row's last farewell and are put back to the
    // unsold look.
    show(row.saleActiveArr, false);
    show(row.failActiveArr, false);
    show(row.saleUnactiveArr, true);
    show(row.failUnactiveArr, true);
    show(row.basicArr, !vip);
    show(row.vipArr, vip);
    // uiUpdate never touches this icon on a VIP row, so one left on by an ordinary buyer has to be
    // hidden here.
    show(row.saleOnIcon, false);
    // A pooled row may come back from an open detail view.
    row.offDetail();
    show(row.buyListViewArr, true);
    row.init();
    row.uiUpdate();
    // Activation comes last so that the row appears fully dressed. If it was inactive, onEnable
    // may redraw it once more, which does no harm.
    row.gameObject().setActive(true);
}

void BuyerRequestInfo::uiUpdate() {
    const farm::BuyerData* buyer = buyerData.get();
    if (!buyer) return;
    // An exact match is enough: a stock of 50 covers a request of 50.
    isSaleOK = eggStock(ctx()) >= buyer->requestEggAmount;
    if (engine::Text* text = detailAmount.get())
        text->setColor(isSaleOK ? coveredAmountColor : kShortAmount);
    show(requestUIArr, !isSaleOK);
    if (!buyer->isVIP) show(saleOnIcon, isSaleOK);
    show(saleUIArr, isSaleOK);
}

// Only the two price texts are rewritten, from the buyer's current price;
// BuyerListTop::buyerChange calls this for rows it already has.
void BuyerRequestInfo::recalcPrice() {
    const farm::BuyerData* buyer = buyerData.get();
    if (!buyer) return;
    setText(priceText, units(buyer->price));
    setText(detailPrice, units(buyer->price));
}

void BuyerRequestInfo::detailBtn() {
    // The same request and price, named; the sell button stays under it when the stock covers it.
    show(buyListViewArr, false);
    show(detailViewArr, true);
    // The next touch on the field closes the detail.
    toolkit::InputClickSystem2D* input = ctx().input.get();
    // A second press while the detail is open adds no second subscription; an id of 0 means there
    // is none.
    if (input && !detailSubscription_)
        detailSubscription_ = input->inputDownCall.add([this] { offDetail(); }, this);
}

// Can be called at any time, with the detail open or not. When a touch on the field brings it
// here, the subscription is removed from within inputDownCall's own run.
void BuyerRequestInfo::offDetail() {
    if (detailSubscription_) {
        if (toolkit::InputClickSystem2D* input = ctx().input.get())
            input->inputDownCall.remove(detailSubscription_);
        detailSubscription_ = 0;
    }
    show(buyListViewArr, true);
    show(detailViewArr, false);
}

void BuyerRequestInfo::sellBtn() {
    const farm::BuyerData* buyer = buyerData.get();
    if (!buyer) return;
    // A VIP sale waits for the popup's callback, and patience stands still while the popup is
    // showing.
    if (buyer->isVIP)
        vipPopupOn();
    else
        sale();
}

void BuyerRequestInfo::vipPopupOn() {
    UIManager* manager = ctx().screens.get();
    VipBuyerPopup* popup = manager ? manager->VipPopup() : nullptr;
    if (!popup) return;
    // The popup holds a reference and not a bare pointer, so a callback that comes after the row
    // is gone does nothing.
    popup->setBuyerData(buyerData, [self = engine::Ref<BuyerRequestInfo>(this)] {
        if (BuyerRequestInfo* row = self.get()) row->sale();
    });
}

void BuyerRequestInfo::sale() {
    // The books take the eggs, pay the gold and count the sale in one saved change; the row then
    // only shows it.
    farm::TycoonDataManager* ledger = ctx().ledger.get();
    // The row keeps its own handle for the steps after the ledger has let the buyer go.
    const farm::BuyerPtr buyer = buyerData;
    // A refused sale changes nothing on the row: it keeps its buyer and can be pressed again.
    if (!ledger || !ledger->sellToBuyer(buyer)) {
        engine::log().debug("판매 실패");
        return;
    }
    setText(lastSucceseText, pickLine(succeseScript));
    show(saleActiveArr, true);
    show(saleUnactiveArr, false);
    // Cleared before the list is told, so the redraw skips this row; a further press on the sell
    // button then finds no buyer.
    buyerData.reset();
    tellList();

    if (toolkit::SoundManager* sound = ctx().sounds.get())
        sound->callSound("SoundBank", "BUYER_sale");
    if (farm::GameManager* gm = ctx().controller.get()) {
        engine::Transform* price = priceText ? &priceText->transform() : &transform();
        // A request of 3 throws 3 coins and 3 eggs; a request of 25 throws 10 of each.
        const int icons = std::min(buyer->requestEggAmount, kMaxFlyingIcons);
        gm->coinThrow(icons, kFlightTime, price, true);
        gm->eggThrow(icons, kFlightTime, price, false);
    }
    startFarewell();
}

void BuyerRequestInfo::update() {
    const farm::BuyerData* buyer = buyerData.get();
    // An open VIP popup pauses the countdown of every VIP row, not just the one it was opened
    // from.
    if (!buyer || !buyer->isVIP || vipPopupShowing(ctx())) return;
    vipTime -= engine::time().deltaTime;
    // The gauge shows the share of patience left, so it drains from 1 towards 0.
    if (engine::Image* gauge = vipTimeImage.get()) gauge->setFillAmount(vipTime / kVipPatience);
    if (vipTime < 0) depart();
}

void BuyerRequestInfo::depart() {
    const farm::BuyerPtr buyer = buyerData;
    if (farm::TycoonDataManager* ledger = ctx().ledger.get()) ledger->removeBuyer(buyer);
    setText(lastfailText, pickLine(failScript));
    show(failActiveArr, true);
    show(failUnactiveArr, false);
    // As in sale, the buyer goes before the list is told. It also stops update from calling depart
    // again on the next frame.
    buyerData.reset();
    tellList();
    startFarewell();
}

void BuyerRequestInfo::startFarewell() {
    startRoutine(farewellAfter(kFarewellDelay));
    // The re-stacking starts together with the farewell wait. The row is gone after 0.7 + 0.2 =
    // 0.9 seconds, shortly before the 1.1 seconds of re-stacking are over.
    if (toolkit::ScrollParent* layout = scrollParent.get()) layout->rectResize(kRestackTime);
}

engine::Routine BuyerRequestInfo::farewellAfter(float delay) {
    co_await engine::seconds(delay);
    engine::Tweens::get().scaleAxisTo(transform(), engine::Axis::Y, 0.0f, kShrinkTime,
                                      {.onComplete = [self = engine::Ref<BuyerRequestInfo>(this)] {
                                          if (BuyerRequestInfo* row = self.get())
                                              row->farewellEnd();
                                      }});
}

void BuyerRequestInfo::farewellEnd() {
    // The removal runs while the row is still active and has its rect. Clearing afterwards keeps
    // the next buyer's farewell from running this one's removal again, and deactivating last
    // triggers onDisable, which closes any open detail.
    sellBtnCall();
    sellBtnCall.clear();
    gameObject().setActive(false);
}

}  // namespace ui
