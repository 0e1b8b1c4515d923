#pragma once
// Opened by a rare drop box: the player takes a random chicken of a low level at once, or the
// box's rare chicken after watching a video. A video closed early grants nothing and leaves the
// popup open.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/reward/AdOfferPopup.h"

namespace ui {

class RandomChickenBoxPopup : public AdOfferPopup {
  public:
    engine::Ref<engine::Text> basicLvText;
    engine::Ref<engine::Text> rareLvText;
    engine::Ref<engine::Image> rareChickenImage;
    std::function<void()> basicBtnCall, rareBtnCall;

    void setData(int basicLv, int rareLv, std::function<void()> newBasicBtnCall,
                 std::function<void()> newRareBtnCall);
    void basicBtn();
    void rareBtn();
    void closeBtn();

  protected:
    void grantAdReward() override;
};

}  // namespace ui
