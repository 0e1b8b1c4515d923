/*
 * Draws the collection cards, pays out their rewards and counts the cards that have one waiting.
 * MenuParent's init calls setUIData for each kind, which sets the cover, picture and name and
 * leaves the reward part to drawReward. A press on a card's button leads to claim, which asks the
 * model for the payout and redraws that card. alertCount is shared by drawing and claiming, and
 * checkAlert reports whether it is above zero.
 */
#include "ui/chickens/CollectionMenu.h"

#include "data/Tables.h"
#include "engine/core/GameObject.h"
#include "farm/controller/GameManager.h"
#include "farm/host/ModelHost.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/sprite/SpriteSwap.h"
#include "toolkit/util/Toasts.h"
#include "ui/common/UIManager.h"

namespace ui {

namespace {

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.get(); t && t->text() != value) t->setText(value);
}

void show(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get(); go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

void CollectionMenu::onEnable() {
    // The refill started by the base call counts every waiting card again, so the count must
    // return to zero first. Otherwise two waiting cards would count as four after reopening.
    if (opened_) alertCount = 0;
    MenuParent::onEnable();
}

// Drawing a waiting card also adds one to alertCount, so a card may be drawn again only after its
// earlier share was taken off, by the reset in onEnable or the decrement in claim.
void CollectionMenu::drawReward(ListItemUI& slot) {
    const farm::FarmModel& m = model();
    const bool waiting = m.collectionClaimable(slot.itemTag);
    if (waiting) {
        setText(slot.costText, "100");
        setText(slot.stateText, "");
        if (engine::Image* img = slot.costImage.get()) img->setSprite(subSprite);
        ++alertCount;
    } else {
        // Still counting towards the next hundred: the progress alone, no mark of a finished card.
        setText(slot.costText, "");
        setText(slot.stateText, m.collectionText(slot.itemTag));
    }
    if (engine::Image* img = slot.costImage.get())
        if (img->gameObject().activeSelf() != waiting) img->gameObject().setActive(waiting);
    if (engine::Image* img = slot.imageBtn.get())
        img->setColor(waiting ? btnRewardColor : btnColor);
}

void CollectionMenu::setUIData(ListItemUI& slot, int level) {
    const data::MergeData* table = farm::MergeDataManager::ChickenData();
    const data::ChickenKind* kind = table ? table->getData(level) : nullptr;
    if (!kind) return;
    // Level 1 is never covered, even while the highest level is still 0.
    const bool hidden = level > 1 && level > model().highLevel();
    show(slot.hidenObj, hidden);
    show(slot.boardObj, !hidden);
    // drawReward looks the kind up by this tag, so it has to be set before that call.
    slot.itemTag = kind->mergeTag;
    const data::ResourceData* pictures = data::ResourceData::load();
    if (const data::SpriteData* entry =
            pictures ? pictures->getChickenData(kind->mergeTag) : nullptr)
        if (engine::Image* img = slot.imageChicken.get())
            img->setSprite(toolkit::SpriteSwap::spriteOf(entry->sprite));
    setText(slot.textChicken, kind->mergeName);
    drawReward(slot);

    // Refills stop here, so the button keeps the action bound on the first fill.
    if (slot.isInit) return;
    slot.isInit = true;
    if (toolkit::OnClickButtonSystem* b = slot.btn.get()) {
        b->gameObject().setName("CollectionClaim_" + kind->mergeTag);
        const engine::Ref<CollectionMenu> self(this);
        // The action keeps the item and the tag and searches the slots on each press, so it holds
        // no direct reference to a slot. If the menu or the item is gone, the press does nothing.
        const engine::Ref<ChickenListItem> item(
            b->gameObject().getComponentInParent<ChickenListItem>());
        const std::string tag = kind->mergeTag;
        b->btnAction = [self, item, tag] {
            CollectionMenu* menu = self.get();
            ChickenListItem* owner = item.get();
            if (!menu || !owner) return;
            for (ListItemUI& s : owner->itemUIArr)
                if (s.itemTag == tag) menu->claim(s);
        };
    }
}

void CollectionMenu::claim(ListItemUI& slot) {
    farm::FarmModel& m = model();
    if (!m.collectionClaimable(slot.itemTag)) return;
    if (UIManager* manager = ctx().screens.get()) manager->uiBtnSound();
    // The card leaves the count before the claim, and drawReward puts it back if another reward is
    // still waiting. With three cards waiting, the count goes to 2 and then stays there, or
    // returns to 3 if this card has a further hundred. A refused claim restores it directly.
    --alertCount;
    const farm::Outcome claimed = m.claimCollection(slot.itemTag);
    if (!claimed) {
        ++alertCount;
        // An empty text means the refusal has no message, and no toast is shown.
        if (const char* toast = farm::refusalToast(claimed.refusal); *toast)
            toolkit::showToast(toast);
        return;
    }
    drawReward(slot);
    checkAlert();
}

void CollectionMenu::checkAlert() {
    if (farm::GameManager* gm = ctx().controller.get()) gm->setCollectionAlert(alertCount > 0);
}

}  // namespace ui
