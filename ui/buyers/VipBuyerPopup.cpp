/*
 * Shows one buyer's normal and rewarded prices with the requested egg amount, then sells at
 * whichever the player picks. setBuyerData fills the texts, stores the sale callback and opens the
 * popup. Both sale paths end in sellAndClose: the normal button goes there directly, the reward
 * button first requests a video and arrives through grantAdReward.
 */
#include "ui/buyers/VipBuyerPopup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "farm/ledger/TycoonDataManager.h"
#include "toolkit/util/Utility.h"
#include "ui/common/UIManager.h"

namespace ui {

namespace {

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.get()) text->setText(value);
}

std::string units(std::int64_t value) {
    return toolkit::Utility::costLongToString(value, 10000);
}

}  // namespace

void VipBuyerPopup::init() {
    AdOfferPopup::init();
}

void VipBuyerPopup::setBuyerData(farm::BuyerPtr newBuyer, std::function<void()> newSaleCall) {
    buyerData = std::move(newBuyer);
    if (const farm::BuyerData* buyer = buyerData.get()) {
        if (engine::Image* image = buyerImage.get())
            image->setSprite(engine::Sprite::load(buyer->buySprite));
        setText(basicPriceText, units(buyer->price));
        setText(rewardPriceText, units(buyer->vipRewardPrice()));
        setText(eggAmount, units(buyer->requestEggAmount));
    }
    saleCall = std::move(newSaleCall);
    open();
}

void VipBuyerPopup::sellAndClose() {
    // A copy: a sale to a buyer who has gone closes the popup from inside the call.
    if (std::function<void()> sale = saleCall) sale();
    // If the sale has already closed the popup, showing() is false and the second close is
    // skipped.
    if (showing()) closeBtn();
}

void VipBuyerPopup::basicSaleBtn() {
    sellAndClose();
}

void VipBuyerPopup::rewardSaleBtn() {
    requestAd(false);
}

void VipBuyerPopup::grantAdReward() {
    // saleCall takes no price argument, so the raised price is written into the buyer itself
    // before the sale runs.
    if (farm::BuyerData* buyer = buyerData.get()) buyer->price = buyer->vipRewardPrice();
    sellAndClose();
}

void VipBuyerPopup::closeBtn() {
    buyerData.reset();
    saleCall = nullptr;
    dismiss();
}

}  // namespace ui
