#pragma once
// The buyer list panel: one pooled row per waiting buyer, VIP rows at the top, and a countdown
// block for the next arrival. Rebuilt at every change of the ledger's buyer list; rows are
// matched by buyer, so a row in its farewell (no buyer any more) is left alone until it goes.
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/layout/ScrollParent.h"
#include "toolkit/singleton/I_Init.h"
#include "ui/common/UiContext.h"

namespace ui {

class BuyerRequestInfo;

class BuyerListTop : public engine::Component, public toolkit::I_Init, public UsesUiContext {
  public:
    using RectList = std::vector<engine::Ref<engine::RectTransform>>;

    // ---- set by the screen builder
    engine::Prefab buyerRequestPrefab;
    engine::Vec2 buyerRequestSize{100, 100};  // the template row's size
    engine::Ref<engine::RectTransform> content;
    engine::Ref<toolkit::ScrollParent> scrollParent;
    RectList topRectArr, midRectArr, botRectArr;
    engine::Ref<engine::RectTransform> comingRect;
    engine::Ref<engine::Text> comingText;
    engine::Ref<engine::Image> comingGaugeImage;

    // Sent when a row sold or let its buyer go: every row redraws.
    engine::CallbackList<> buyerUpdate;

    // Rows on the panel, in the order they were made.
    std::vector<engine::Ref<BuyerRequestInfo>> buyerRequestList;

    // Rows are named by where they stand on screen: "BuyerRow0" is the top one.
    static constexpr const char* kRowNamePrefix = "BuyerRow";

    void init() override;
    void buyerChange();

    void onEnable() override;
    void update() override;
    void onDestroy() override;

  private:
    void removeRow(const engine::Ref<BuyerRequestInfo>& row, bool vip);
    void nameRows();
};

}  // namespace ui
