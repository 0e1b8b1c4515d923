#pragma once
// A detail panel over one buyer row: the egg stock against the request and a sell button. It
// closes at the first press anywhere off its backdrop. Nothing in the game opens it yet; it is
// there for onBuyerDetail.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "farm/model/BuyerData.h"
#include "toolkit/singleton/I_Init.h"
#include "ui/buyers/BuyerRequestInfo.h"
#include "ui/common/UiContext.h"

namespace ui {

class BuyerDetailTop : public engine::Component, public toolkit::I_Init, public UsesUiContext {
  public:
    engine::Ref<engine::RectTransform> rectTran;
    farm::BuyerPtr buyerData;
    engine::Ref<engine::RectTransform> buyTopRectTran;    // the panel shown or hidden
    engine::Ref<engine::RectTransform> stateBotRectTran;  // not used
    BuyerRequestInfo::Group requestUIArr, saleUIArr;
    engine::Ref<engine::Text> eggNowUiText;
    engine::Ref<engine::Image> checkRayImage;

    BuyerRequestInfo* NowBuyerInfo() const { return nowBuyerInfo_.get(); }

    void init() override;
    void onBuyerDetail(BuyerRequestInfo& row, farm::BuyerPtr buyer);
    void offBuyerDetail();
    void salesBtn();
    void uiTextReset();
    void saleUIChange(bool isSale);

    void update() override;

  private:
    bool shown() const;
    engine::Ref<BuyerRequestInfo> nowBuyerInfo_;
};

}  // namespace ui
