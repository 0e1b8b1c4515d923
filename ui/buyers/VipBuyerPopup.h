#pragma once
// The VIP buyer's offer: the normal price, or ten times the price after a rewarded video. The
// video way grants only when the video closes after the reward was earned; closed early, the
// popup stays open and the normal sale still works. While it shows, the VIP patience gauge
// stands still.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/model/BuyerData.h"
#include "ui/reward/AdOfferPopup.h"

namespace ui {

class VipBuyerPopup : public AdOfferPopup {
  public:
    farm::BuyerPtr buyerData;
    engine::Ref<engine::Image> buyerImage;
    // Fixed labels (the offer text, the ten-times marks); set once by the screen, never here.
    engine::Ref<engine::Text> contentText, multipleTextReward, multipleTextRewardBG, multipleText;
    engine::Ref<engine::Text> rewardPriceText, basicPriceText, eggAmount;
    std::function<void()> saleCall;

    void init() override;
    void setBuyerData(farm::BuyerPtr newBuyer, std::function<void()> newSaleCall);
    void basicSaleBtn();
    void rewardSaleBtn();
    void closeBtn();


  protected:
    void grantAdReward() override;

  private:
    void sellAndClose();
};

}  // namespace ui
