/*
 * Runs an offer that the player takes with gems or through a rewarded video. setBuffData stores
 * the caller's actions, draws the texts and the gem button's face, and opens the popup. From there
 * rareCall asks the gem action to pay and grant together, while rewardCall requests a video whose
 * close leads to grantAdReward. Both paths end in closeBtn, which drops the stored actions.
 */
#include "ui/reward/BuffPopup.h"

#include "engine/core/GameObject.h"
#include "farm/controller/GameManager.h"
#include "ui/common/UIManager.h"

namespace ui {

namespace {

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.get()) text->setText(value);
}

// Without a controller the tutorial counts as not running, so the video path is used.
bool tutorialRunning(const UiContext& context) {
    const farm::GameManager* gm = context.controller.get();
    return gm && gm->tutorialRunning();
}

}  // namespace

void BuffStylePopup::runBuffCall() {
    // A copy: the action may close or refill the popup, which replaces buffCall mid-call.
    if (std::function<void()> call = buffCall) call();
}

void BuffStylePopup::rareCall() {
    // A copy: the payment's announcement may refill the popup.
    std::function<bool(int)> paid = gemBuffCall;
    // The model checks and books the payment with the reward in one change; a refusal (20 gems
    // or fewer: the gem toast) leaves the popup open.
    if (!paid || !paid(kGemPrice)) {
        // An offer without a gem action ends here too. The face is redrawn because the model's
        // answer may have changed since the popup opened.
        showGemFace();
        return;
    }
    if (UIManager* manager = ctx().screens.get()) manager->uiBtnSound();
    closeBtn();
}

void BuffStylePopup::showGemFace() {
    engine::Image* face = gemFace.get();
    if (!face) return;
    // An owner that gives no gemReady gets the active face; the payment itself can still be
    // refused.
    const bool ready = !gemReady || gemReady(kGemPrice);
    const engine::SpritePtr& want = ready ? gemReadySprite : gemRefusedSprite;
    // A sprite that was not set leaves the present face in place.
    if (want && face->sprite() != want) face->setSprite(want);
}

void BuffStylePopup::rewardCall() {
    requestAd(true);
}

void BuffStylePopup::grantAdReward() {
    // The reward must run before closeBtn, which empties buffCall.
    runBuffCall();
    closeBtn();
}

void BuffStylePopup::closeBtn() {
    buffCall = nullptr;
    gemBuffCall = nullptr;
    gemReady = nullptr;
    dismiss();
}

void BuffPopup::setBuffData(int sliderValue, const std::string& content,
                            std::function<void()> newBuff, std::function<bool(int)> newGemBuff,
                            std::function<bool(int)> newGemReady) {
    setText(contentText, content);
    if (engine::Slider* slider = gaugeSlider.get())
        slider->setValue(static_cast<float>(sliderValue) * 0.2f);
    setText(gaugeCountText, std::to_string(sliderValue) + "/5");
    buffCall = std::move(newBuff);
    gemBuffCall = std::move(newGemBuff);
    gemReady = std::move(newGemReady);
    // Must follow the assignment of gemReady, or the face would show the previous offer's answer.
    showGemFace();
    open();
}

void BuffPopup::rewardCall() {
    if (!tutorialRunning(ctx())) {
        BuffStylePopup::rewardCall();
        return;
    }
    // No ad request is made here, so the reward and the closing happen within the press itself.
    if (UIManager* manager = ctx().screens.get()) manager->uiBtnSound();
    runBuffCall();
    closeBtn();
}

void RareRewardPopup::setBuffData(int sliderValue, const std::string& content,
                                  std::function<void()> newBuff,
                                  std::function<bool(int)> newGemBuff,
                                  std::function<bool(int)> newGemReady) {
    setText(contentText, content);
    // Here the number is the amount itself, not a gauge step: 20 reads "20개 획득".
    setText(gaugeCountText, std::to_string(sliderValue) + "개 획득");
    buffCall = std::move(newBuff);
    gemBuffCall = std::move(newGemBuff);
    gemReady = std::move(newGemReady);
    showGemFace();
    open();
}

}  // namespace ui
