/*
 * Offers a gift in a basic and a video-boosted size and runs the caller's action for the one
 * taken. setData fills the widgets, stores three actions and opens the popup. The basic button
 * grants at once, and the video button grants when a watched video closes. Both then go through
 * closeBtn, so the close action follows the grant and must tolerate a gift that is already taken.
 */
#include "ui/reward/DroneItemPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "toolkit/util/Utility.h"
#include "ui/common/UIManager.h"

namespace ui {

namespace {

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.get()) text->setText(value);
}

// A copy runs: the action may refill or close the popup, which replaces the stored one.
void run(const std::function<void()>& fn) {
    if (std::function<void()> call = fn) call();
}

}  // namespace

// Gems skip the unit notation, so 20 gems read "20개 획득".
std::string DroneItemPopup::amountLabel(DroneKind kind, std::int64_t amount) {
    const std::string number = kind == DroneKind::Rare
                                   ? std::to_string(amount)
                                   : toolkit::Utility::costLongToString(amount, 10000);
    return number + "개 획득";
}

void DroneItemPopup::setData(DroneKind kind, std::int64_t amountBasic, std::int64_t amountAD,
                             std::function<void()> newBasicBtnCall,
                             std::function<void()> newAdBtnCall,
                             std::function<void()> newCloseBtnCall, const std::string& content,
                             int rewardNum) {
    setText(basicAmountText, amountLabel(kind, amountBasic));
    setText(adAmountText, amountLabel(kind, amountAD));
    const auto index = static_cast<std::size_t>(kind);
    // A kind beyond the sprite list gives a null icon instead of reading past its end.
    const engine::SpritePtr icon = index < itemSpriteArr.size() ? itemSpriteArr[index] : nullptr;
    if (!content.empty()) setText(contentText, content);
    // Zero or less keeps the old multiplier; 3 writes "x3" on both the front and the back label.
    if (rewardNum > 0) {
        const std::string times = "x" + std::to_string(rewardNum);
        setText(rewardNumTextF, times);
        setText(rewardNumTextB, times);
    }
    if (engine::Image* image = itemImage.get()) image->setSprite(icon);
    basicBtnCall = std::move(newBasicBtnCall);
    adBtnCall = std::move(newAdBtnCall);
    closeBtnCall = std::move(newCloseBtnCall);
    open();
}

void DroneItemPopup::basicBtn() {
    if (UIManager* manager = ctx().screens.get()) manager->uiBtnSound();
    // Before closeBtn, which clears this action.
    run(basicBtnCall);
    closeBtn();
}

void DroneItemPopup::rareBtn() {
    // While a request is under way the press is ignored, without sound or a second video.
    requestAd(true);
}

void DroneItemPopup::grantAdReward() {
    run(adBtnCall);
    closeBtn();
}

void DroneItemPopup::logEarned(const engine::AdReward& args) {
    engine::log().debug(args.type);
}

// Does its own closing instead of calling dismiss, so that the close action runs before the screen
// is undimmed. The two grant actions are dropped first, while closeBtnCall stays stored, so a
// further call would run it again.
void DroneItemPopup::closeBtn() {
    adBtnCall = nullptr;
    basicBtnCall = nullptr;
    // Lets the next offer request a video; requestAd refuses while this is set.
    isRewarding = false;
    run(closeBtnCall);
    UIManager* manager = ctx().screens.get();
    if (manager) manager->offBG();
    if (manager) manager->uiBackBtnSound();
    hide();
}

}  // namespace ui
