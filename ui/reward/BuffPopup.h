#pragma once
// The buff offers (automatic egg collection, ten-fold laying) and the gem reward offer. The
// caller hands over the texts and the reward action; the player takes it by paying gems or by
// watching a video, and the popup closes.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/reward/AdOfferPopup.h"

namespace ui {

// What the buff popup and the gem reward popup share.
class BuffStylePopup : public AdOfferPopup {
  public:
    // The price the gem button shows and pays; the farm's model takes it only from more gems.
    static constexpr int kGemPrice = 20;

    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Text> gaugeCountText;
    // The gem button's face, shown active while the model would take the gems.
    engine::Ref<engine::Image> gemFace;
    engine::SpritePtr gemReadySprite, gemRefusedSprite;
    std::function<void()> buffCall;  // the current offer's reward; empty while hidden
    // The reward paid with gems: the payment and the reward in one change of the model; given
    // the price, it answers whether it was taken (a refusal is told by the offer's owner).
    std::function<bool(int price)> gemBuffCall;
    // The model's answer to a gem payment now (FarmModel::canStartBuff); unset: ready.
    std::function<bool(int price)> gemReady;

    // The gem button: pays kGemPrice through gemBuffCall and closes, or leaves the popup open.
    void rareCall();
    // Redraws the gem button's face from gemReady.
    void showGemFace();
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
                     std::function<bool(int)> newGemBuff = {},
                     std::function<bool(int)> newGemReady = {});
    // During the tutorial the buff is granted without a video.
    void rewardCall() override;
};

class RareRewardPopup : public BuffStylePopup {
  public:
    // sliderValue: the number of gems the offer grants.
    void setBuffData(int sliderValue, const std::string& content, std::function<void()> newBuff,
                     std::function<bool(int)> newGemBuff = {},
                     std::function<bool(int)> newGemReady = {});
};

}  // namespace ui
