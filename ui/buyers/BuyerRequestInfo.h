#pragma once
// One row of the buyer list, taken from a pool and dressed for one buyer at a time: the buyer's
// picture, the eggs asked for and the price, and a sell button once the egg stock covers the
// request. Selling (or a VIP buyer running out of patience) plays a farewell: a line in a bubble,
// then the row shrinks away and goes back to the pool.
//
// Between the sale and the end of the farewell the row has no buyer while it still stands in
// the list, so the list matches rows by buyer, never by position.
#include <array>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "farm/model/BuyerData.h"
#include "toolkit/layout/ScrollParent.h"
#include "toolkit/layout/UI_ImageText.h"
#include "toolkit/singleton/I_Init.h"
#include "ui/common/UiContext.h"

namespace ui {

class BuyerListTop;

class BuyerRequestInfo : public engine::Component, public toolkit::I_Init, public UsesUiContext {
  public:
    using Group = std::vector<engine::Ref<engine::GameObject>>;

    static constexpr float kVipPatience = farm::kVipPatienceSeconds;
    static constexpr float kFarewellDelay = 0.7f;  // from the sale to the shrink
    static constexpr float kShrinkTime = 0.2f;     // the row folds away
    static constexpr float kRestackTime = 1.1f;    // the list re-stacks while the row goes
    static constexpr int kMaxFlyingIcons = 10;     // coins and eggs per sale
    static constexpr float kFlightTime = 0.1f;

    // ---- parts the screen builder fills
    engine::Ref<engine::RectTransform> rectTran;
    engine::Ref<toolkit::ScrollParent> scrollParent;
    engine::Ref<engine::Image> buyerImage;
    engine::Ref<toolkit::UI_ImageText> eggUiSet;
    engine::Ref<engine::Text> stateText, priceText, detailPrice, detailAmount;
    engine::Ref<engine::Text> lastSucceseText, lastfailText;
    engine::Ref<engine::Image> vipTimeImage;
    Group requestUIArr, saleUIArr;         // shown while the stock is short / covers the request
    Group buyListViewArr, detailViewArr;   // the list view and the detail view
    Group basicArr, vipArr;                // an ordinary row's look, a VIP row's look
    Group saleActiveArr, saleUnactiveArr;  // shown and hidden once sold
    Group failActiveArr, failUnactiveArr;  // shown and hidden once the VIP buyer has left
    engine::Ref<engine::GameObject> saleOnIcon;
    engine::Color coveredAmountColor = engine::Color::white();  // the detail's request, covered

    // ---- state
    farm::BuyerPtr buyerData;  // cleared when the farewell starts
    bool isSaleOK = false;
    float vipTime = kVipPatience;
    // Run when the farewell ends; the list subscribes the row's removal. Cleared after it runs:
    // the subscribers belong to this use of the pooled row.
    engine::CallbackList<> sellBtnCall;

    // Every row's refresh (after any sale or departure).
    static const std::array<const char*, 12> failScript;
    static const std::array<const char*, 8> succeseScript;

    // Dresses the row for the buyer, every part of its look back to fresh, and shows it.
    static void setData(BuyerRequestInfo& row, farm::BuyerPtr buyer);
    void setRect(engine::Vec3 position, engine::Vec2 size, toolkit::ScrollParent* parent);
    void init() override;
    void uiUpdate();
    // Set by the list that shows the row (once: rows are pooled for the scene's life): every
    // row of the list redraws when one of them sells or lets its buyer go.
    void joinList(BuyerListTop& list);
    void recalcPrice();
    void sellBtn();
    void detailBtn();
    void offDetail();
    void vipPopupOn();
    bool checkBuyerData(const farm::BuyerData* buyer) const {
        return buyer && buyerData.get() == buyer;
    }
    engine::RectTransform* RectTran();

    void onEnable() override;
    void update() override;
    void onDisable() override;

  private:
    void sale();
    void depart();
    void startFarewell();
    engine::Routine farewellAfter(float delay);
    void farewellEnd();

    engine::CallbackId detailSubscription_ = 0;

  private:
    void tellList();
    engine::Ref<BuyerListTop> list_;
};

}  // namespace ui
