/*
 * Offers a choice between a basic chicken box and a rare one that is paid for with a video.
 * setData fills the texts and the rare picture, stores one action per choice and opens the popup.
 * The basic button runs its action at once, the rare one only when grantAdReward is called.
 */
#include "ui/chickens/RandomChickenBoxPopup.h"

#include <string>

#include "data/Tables.h"
#include "toolkit/sprite/SpriteSwap.h"
#include "ui/common/UIManager.h"

namespace ui {

namespace {

// A copy runs: the action may close the popup, which clears the stored one.
void run(const std::function<void()>& fn) {
    if (std::function<void()> call = fn) call();
}

}  // namespace

void RandomChickenBoxPopup::setData(int basicLv, int rareLv, std::function<void()> newBasicBtnCall,
                                    std::function<void()> newRareBtnCall) {
    // The basic box shows a range from level 1, so basicLv 5 reads "1~5"; the rare box shows its
    // single level.
    if (engine::Text* t = basicLvText.get()) t->setText("1~" + std::to_string(basicLv));
    if (engine::Text* t = rareLvText.get()) t->setText(std::to_string(rareLv));
    const data::ResourceData* pictures = data::ResourceData::load();
    if (const std::string* sprite = pictures ? pictures->getChickenSprite(rareLv - 1) : nullptr)
        if (engine::Image* img = rareChickenImage.get())
            img->setSprite(toolkit::SpriteSwap::spriteOf(*sprite));
    basicBtnCall = std::move(newBasicBtnCall);
    rareBtnCall = std::move(newRareBtnCall);
    open();
}

void RandomChickenBoxPopup::basicBtn() {
    if (UIManager* manager = ctx().screens.get()) manager->uiBtnSound();
    run(basicBtnCall);
    // Closing clears both stored actions, so the chosen one has to run first.
    closeBtn();
}

void RandomChickenBoxPopup::rareBtn() {
    requestAd(true);
}

void RandomChickenBoxPopup::grantAdReward() {
    run(rareBtnCall);
    closeBtn();
}

void RandomChickenBoxPopup::closeBtn() {
    basicBtnCall = nullptr;
    rareBtnCall = nullptr;
    dismiss();
}

}  // namespace ui
