/*
 * Presents a newly reached chicken level over the dimmed field and takes the player back when it
 * is closed. init subscribes to the spawner's newLevelCall, each call goes through setData, which
 * fills the card and shows it, and closeBtn hides it again. open_ and the object's active state
 * are changed together, and showing() needs both.
 */
#include "ui/chickens/ChickenOpenPopup.h"

#include <string>

#include "data/Tables.h"
#include "engine/core/GameObject.h"
#include "farm/host/ModelHost.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/sprite/SpriteSwap.h"
#include "ui/common/UIManager.h"

namespace ui {

void ChickenOpenPopup::init() {
    if (farm::MergeDataManager* spawner = ctx().chickens.get()) {
        const engine::Ref<ChickenOpenPopup> self(this);
        spawner->newLevelCall.add(
            [self](int level) {
                if (ChickenOpenPopup* popup = self.get()) popup->setData(level);
            },
            this);
    }
    // The test keeps the popup up if setData has already run by the time init is called.
    if (!open_) gameObject().setActive(false);
}

bool ChickenOpenPopup::showing() const {
    return open_ && gameObject().activeSelf();
}

void ChickenOpenPopup::setData(int level) {
    const data::ResourceData* pictures = data::ResourceData::load();
    // The sprite lookup takes level - 1 while the table lookup below takes the level itself: level
    // 1 asks for sprite 0 and kind 1.
    if (const std::string* sprite = pictures ? pictures->getChickenSprite(level - 1) : nullptr)
        if (engine::Image* img = chickenImage.get())
            img->setSprite(toolkit::SpriteSwap::spriteOf(*sprite));
    const data::MergeData* table = farm::MergeDataManager::ChickenData();
    const data::ChickenKind* kind = table ? table->getData(level) : nullptr;
    if (engine::Text* t = chickenName.get()) t->setText(kind ? kind->mergeName : "");
    // A missing kind or a kind without an egg prefab shows 0 eggs.
    const int eggs = kind && kind->eggPrefab ? kind->eggPrefab->eggAmount : 0;
    if (engine::Text* t = chickenEggAmount.get())
        t->setText("낳는 알 갯수 : " + std::to_string(eggs) + "개");
    if (UIManager* manager = ctx().screens.get()) manager->onBG();
    open_ = true;
    transform().setAsLastSibling();
    gameObject().setActive(true);
}

void ChickenOpenPopup::closeBtn() {
    UIManager* manager = ctx().screens.get();
    // The farm's highest level decides here, not the level on the card, which is not stored.
    if (model().highLevel() == kReviewLevel) {
        // The rating request takes the screen over; the background stays up.
        if (manager) {
            manager->uiBtnSound();
            manager->reviewCallPopupOn();
        }
    } else if (manager) {
        manager->offBG();
        manager->uiBackBtnSound();
    }
    open_ = false;
    gameObject().setActive(false);
}

}  // namespace ui
