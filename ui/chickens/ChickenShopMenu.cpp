/*
 * Fills the shop's rows from the farm model, buys odds levels and keeps the shop mark in step with
 * what the player can afford. MenuParent's init calls setUIData for each row, which also hooks the
 * row to its button and to gem changes on the first fill. From then on buy and onGems update rows
 * in place, finding them by kind tag through getItem. They record affordability in alertDic, and
 * checkAlert turns that into one flag for the controller.
 */
#include "ui/chickens/ChickenShopMenu.h"

#include <cstdio>

#include "data/Tables.h"
#include "engine/core/GameObject.h"
#include "farm/controller/GameManager.h"
#include "farm/host/ModelHost.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sprite/SpriteSwap.h"

namespace ui {

namespace {

const data::ChickenKind* kindAt(int level) {
    const data::MergeData* table = farm::MergeDataManager::ChickenData();
    return table ? table->getData(level) : nullptr;
}

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    // Equal text is not set again, so repeated redraws leave unchanged labels alone.
    if (engine::Text* t = ref.get(); t && t->text() != value) t->setText(value);
}

void show(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get(); go && go->activeSelf() != on) go->setActive(on);
}

// "{0:N2}": two decimals, thousands grouped.
std::string n2(float v) {
    // The largest float has 39 digits before the point, so with sign, point, two decimals and
    // terminator it needs 44 characters and fits.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    std::string s = text;
    const std::size_t dot = s.find('.');
    const std::size_t start = s[0] == '-' ? 1 : 0;
    // Commas go in from right to left, so an insertion never shifts a position still to be
    // visited. For "1234567.00" the dot is at 7: i = 4 gives "1234,567.00", then i = 1 gives
    // "1,234,567.00". The start bound prevents a leading comma: "-123.00" has its dot at 4, so i =
    // 1 is not above start 1 and nothing is inserted.
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(dot) - 3;
         i > static_cast<std::ptrdiff_t>(start); i -= 3)
        s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

std::string pictureOf(const std::string& tag) {
    const data::ResourceData* pictures = data::ResourceData::load();
    const data::SpriteData* entry = pictures ? pictures->getChickenData(tag) : nullptr;
    return entry ? entry->sprite : std::string();
}

}  // namespace

// Odds levels are padded to two digits, so level 7 of a kind named X reads "X (07/20)". The 20 is
// fixed text and does not follow data::SkillData::chickenUpgradeMax.
std::string ChickenShopMenu::nameLine(const std::string& name, int oddsLv) {
    char level[16];
    std::snprintf(level, sizeof level, "%02d", oddsLv);
    return name + " (" + level + "/20)";
}

std::string ChickenShopMenu::chanceLine(float nextPercent) {
    return "닭 구매할때 해당 닭이 나올 확률 " + n2(nextPercent) + "% 증가";
}

std::string ChickenShopMenu::topLine(float percent) {
    return "모든 업그레이드가 끝났습니다.\n발동확률 " + n2(percent);
}

bool ChickenShopMenu::locked(const farm::FarmModel& m, int level) {
    return !m.oddsOffered(level);
}

// The pointer leads into the item's own slot array, so it is good only while that array is not
// resized. The handlers look the slot up anew on each call instead of keeping it.
ListItemUI* ChickenShopMenu::getItem(std::string_view chickenTag) {
    for (ListItemUI* slot : slots())
        if (slot->itemTag == chickenTag) return slot;
    return nullptr;
}

void ChickenShopMenu::setButton(ListItemUI& slot, bool active) {
    const auto& sprites = active ? btnActiveSpriteArr : btnUnactiveSpriteArr;
    if (engine::Image* img = slot.imageBtn.get(); img && !sprites.empty())
        img->setSprite(sprites[0]);
    if (engine::Image* img = slot.imageSub.get(); img && sprites.size() > 1)
        img->setSprite(sprites[1]);
    // isLock doubles as the row's remembered state: onGems compares it with the new affordability
    // to see whether anything changed.
    if (toolkit::OnClickButtonSystem* b = slot.btn.get()) b->isLock = !active;
}

// The lines and the button of an open row, from the books.
void ChickenShopMenu::redraw(ListItemUI& slot, int level) {
    const data::ChickenKind* kind = kindAt(level);
    if (!kind) return;
    const farm::FarmModel& m = model();
    const std::string& tag = kind->mergeTag;
    setText(slot.textChicken, nameLine(kind->mergeName, m.oddsLevel(tag)));
    // A negative percentage for one level ahead means the kind has no further level. The row then
    // shows the current percentage and "-" in place of a price.
    const float next = m.oddsPercent(tag, 1);
    if (next < 0) {
        setText(slot.textSub, topLine(m.oddsPercent(tag, 0)));
        setText(slot.costText, "-");
    } else {
        setText(slot.textSub, chanceLine(next));
        setText(slot.costText, std::to_string(m.oddsPrice(tag)));
    }
}

void ChickenShopMenu::setUIData(ListItemUI& slot, int level) {
    const data::ChickenKind* kind = kindAt(level);
    if (!kind) return;
    const farm::FarmModel& m = model();
    const bool isLocked = locked(model(), level);
    show(slot.hidenObj, isLocked);
    show(slot.boardObj, !isLocked);
    // The tag is what getItem searches by, so buy and onGems can reach this row only once it is
    // set.
    slot.itemTag = kind->mergeTag;
    if (engine::Image* img = slot.imageChicken.get())
        img->setSprite(toolkit::SpriteSwap::spriteOf(pictureOf(kind->mergeTag)));
    redraw(slot, level);
    if (engine::Image* img = slot.costImage.get()) img->setSprite(subSprite);
    const float next = m.oddsPercent(kind->mergeTag, 1);
    // Buying needs three things: the kind has been reached, a further level exists, and the gems
    // cover its price. Gems equal to the price are enough.
    const bool buyable =
        level <= m.highLevel() && next >= 0 && m.gems() >= m.oddsPrice(kind->mergeTag);
    setButton(slot, buyable);

    // Every opening refills the rows through this method. Without this guard each opening would
    // add another gem subscription for the same row.
    if (slot.isInit) return;
    slot.isInit = true;
    alertDic[kind->mergeTag] = buyable && !isLocked;
    // The handlers capture a reference to the menu and the level, not the slot, so they hold no
    // pointer into the row and do nothing once the menu is gone.
    const engine::Ref<ChickenShopMenu> self(this);
    if (farm::TycoonDataManager* ledger = ctx().ledger.get())
        ledger->rareChangeCall.add(
            [self, level](std::int64_t gems) {
                if (ChickenShopMenu* menu = self.get()) menu->onGems(level, gems);
            },
            this);
    if (toolkit::OnClickButtonSystem* b = slot.btn.get()) {
        b->gameObject().setName("ShopBuy_" + kind->mergeTag);
        b->btnAction = [self, level] {
            if (ChickenShopMenu* menu = self.get()) menu->buy(level);
        };
    }
}

void ChickenShopMenu::buy(int level) {
    const data::ChickenKind* kind = kindAt(level);
    farm::SkillManager* skills = ctx().skills.get();
    if (!kind || !skills) return;
    const std::string& tag = kind->mergeTag;
    // A refused upgrade ends here, before any sound, redraw or alert change.
    if (!skills->upgradeChickenPercent(tag)) return;
    if (toolkit::SoundManager* sound = ctx().sounds.get()) sound->callSound("SoundBank", kBuySound);

    const farm::FarmModel& m = model();
    ListItemUI* slot = getItem(tag);
    // Read after the upgrade, so the percentage and the price belong to the following level and
    // the gems are what is left. If they no longer suffice, setButton locks the button, which ends
    // the repeats of a held press.
    const float next = m.oddsPercent(tag, 1);
    const bool isShort = m.gems() < m.oddsPrice(tag);
    alertDic[tag] = !isShort && next >= 0;
    if (slot) {
        redraw(*slot, level);
        setButton(*slot, next >= 0 && !isShort);
    }

    // The kind above opens as soon as this one reaches odds level 10.
    const data::ChickenKind* above = kindAt(level + 1);
    // This is not limited to the moment of opening: while the kind above is offered, each purchase
    // here checks its price again against the reduced gems. Level 2 is left out because the kind
    // below does not hold it back.
    if (above && level + 1 > 2 && m.oddsOffered(level + 1))
        if (ListItemUI* up = getItem(above->mergeTag);
            up && m.oddsPercent(above->mergeTag, 1) >= 0) {
            const bool affordable = m.gems() >= m.oddsPrice(above->mergeTag);
            alertDic[above->mergeTag] = affordable;
            show(up->boardObj, true);
            show(up->hidenObj, false);
            redraw(*up, level + 1);
            setButton(*up, affordable);
        }
    if (slot)
        if (toolkit::OnClickButtonSystem* b = slot->btn.get())
            if (auto* fx = ctx().effects.get()) fx->upgradeParticleCall(&b->transform());
    checkAlert();
}

// Called with the new gem total, which is used for the comparison instead of the model's. Work is
// done only when the row changes between affordable and not; a change that leaves it on the same
// side touches nothing.
void ChickenShopMenu::onGems(int level, std::int64_t gems) {
    const data::ChickenKind* kind = kindAt(level);
    if (!kind) return;
    ListItemUI* slot = getItem(kind->mergeTag);
    toolkit::OnClickButtonSystem* b = slot ? slot->btn.get() : nullptr;
    if (!b) return;
    const farm::FarmModel& m = model();
    const std::string& tag = kind->mergeTag;
    // The level limit matters as much as the price: a kind at its top level stays locked however
    // many gems there are.
    const bool affordable =
        gems >= m.oddsPrice(tag) && m.oddsLevel(tag) < data::SkillData::chickenUpgradeMax;
    if (affordable && m.highLevel() >= level && b->isLock) {
        setButton(*slot, true);
        // A row held back by the kind below is not counted for the mark.
        alertDic[tag] = m.oddsOffered(level);
        checkAlert();
    } else if (!affordable && !b->isLock) {
        setButton(*slot, false);
        alertDic[tag] = false;
        checkAlert();
    }
}

void ChickenShopMenu::checkAlert() {
    // The keys are copied once, at the first check that finds entries. init calls checkAlert after
    // filling the rows, so their kinds are already in alertDic by then.
    if (alertKeys.empty())
        for (const auto& [key, value] : alertDic)
            alertKeys.push_back(key);
    bool any = false;
    for (const std::string& key : alertKeys)
        if (const bool* on = alertDic.find(key); on && *on) any = true;
    if (farm::GameManager* gm = ctx().controller.get()) gm->setLabAlert(any);
}

}  // namespace ui
