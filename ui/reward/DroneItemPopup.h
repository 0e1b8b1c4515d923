#pragma once
// A gift with two ways to take it: the basic button, or a video for more. Serves the gift drones
// and the offline earnings (and the tutorial's closing gift). Every way out passes through
// closeBtn, so the close action runs exactly once per closing, after any grant.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/model/Gifts.h"
#include "ui/reward/AdOfferPopup.h"

namespace ui {

// What a gift carries; indexes itemSpriteArr.
using DroneKind = farm::DroneKind;

class DroneItemPopup : public AdOfferPopup {
  public:
    engine::Ref<engine::Text> contentText;  // keeps its own text unless the caller passes one
    std::vector<engine::SpritePtr> itemSpriteArr;
    engine::Ref<engine::Text> basicAmountText;
    engine::Ref<engine::Text> adAmountText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> rewardNumTextF, rewardNumTextB;  // the multiplier, front and back
    std::function<void()> basicBtnCall;
    std::function<void()> adBtnCall;
    std::function<void()> closeBtnCall;  // kept until the next setData

    // content empty: keep the current message; rewardNum 0: keep the multiplier labels.
    void setData(DroneKind kind, std::int64_t amountBasic, std::int64_t amountAD,
                 std::function<void()> newBasicBtnCall, std::function<void()> newAdBtnCall,
                 std::function<void()> newCloseBtnCall, const std::string& content, int rewardNum);

    void basicBtn();
    void rareBtn();
    void closeBtn();

    // "{0}개 획득": gold and eggs in the unit notation, gems as plain numbers.
    static std::string amountLabel(DroneKind kind, std::int64_t amount);

  protected:
    void grantAdReward() override;
    void logEarned(const engine::AdReward& args) override;
};

}  // namespace ui
