#pragma once
// The buff offers (automatic egg collection, ten-fold laying) and the gem reward offer. The
// caller hands over the texts and the reward action; the player takes it by paying gems or by
// watching a video, and the popup closes.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/reward/AdOfferPopup.h"

namespace ui {

// What the buff popup and the gem reward popup share.
class BuffStylePopup : public AdOfferPopup {
  public:
    // The gem button needs more than this and takes exactly this.
    static constexpr int kGemPrice = 20;

    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Text> gaugeCountText;
    std::function<void()> buffCall;  // the current offer's reward; empty while hidden
    // The reward paid with gems, when the offer books the payment with the reward in one
    // change: given the price, it answers whether it was taken. Unset: the popup takes the gems
    // itself and runs buffCall.
    std::function<bool(int price)> gemBuffCall;

    void rareCall();
    virtual void rewardCall();
    void closeBtn();

  protected:
    void grantAdReward() override;
    void runBuffCall();
};

class BuffPopup : public BuffStylePopup {
  public:
    engine::Ref<engine::Slider> gaugeSlider;

    // sliderValue: the buff's grant level modulo 5.
    void setBuffData(int sliderValue, const std::string& content, std::function<void()> newBuff,
                     std::function<bool(int)> newGemBuff = {});
    // During the tutorial the buff is granted without a video.
    void rewardCall() override;
};

class RareRewardPopup : public BuffStylePopup {
  public:
    // sliderValue: the number of gems the offer grants.
    void setBuffData(int sliderValue, const std::string& content, std::function<void()> newBuff,
                     std::function<bool(int)> newGemBuff = {});
};

}  // namespace ui
