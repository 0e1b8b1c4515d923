#include "ui/menus/SkillMenu.h"

#include "engine/core/GameObject.h"
#include "farm/controller/GameManager.h"
#include "farm/host/ModelHost.h"
#include "farm/ledger/TycoonDataManager.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/util/Toasts.h"
#include "ui/menus/SkillRowTexts.h"

namespace ui {

namespace {

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.get()) t->setText(value);
}

void setSprite(const engine::Ref<engine::Image>& ref, const engine::SpritePtr& sprite) {
    if (engine::Image* img = ref.get()) img->setSprite(sprite);
}

// Returns the first row with the key, or null. The pointer goes into the list itself, so it holds
// only while the list is not changed.
const SkillRowUI* rowOf(const std::vector<std::pair<std::string, SkillRowUI>>& list,
                        const std::string& key) {
    for (const auto& [k, row] : list)
        if (k == key) return &row;
    return nullptr;
}

// Whether the player can pay for the row's next level now.
bool affordable(farm::Upgrade u, const farm::FarmModel& m) {
    // A price of zero or less means there is nothing to buy. Without this test the comparison
    // below would hold for any balance that is not negative, and the row would light up.
    const int price = m.upgradePrice(u, 1);
    if (price <= 0) return false;
    return (m.upgradePaidInGold(u) ? m.gold() : m.gems()) >= price;
}

}  // namespace

void SkillMenu::init() {
    for (auto& [key, row] : skillList) {
        alertDic_[key] = false;
        const auto upgrade = upgradeOfRow(key);
        if (!upgrade) continue;
        if (!isFirstSetting_) {
            if (toolkit::OnClickButtonSystem* btn = row.btn.get())
                btn->btnAction = [self = engine::Ref<SkillMenu>(this), key = key] {
                    if (SkillMenu* menu = self.get()) menu->buy(key);
                };
            // Affordability follows the currency even while the menu is hidden.
            if (farm::TycoonDataManager* ledger = ctx().ledger.get()) {
                auto& currency = model().upgradePaidInGold(*upgrade) ? ledger->goldChangeCall
                                                                     : ledger->rareChangeCall;
                currency.add([this, key = key](std::int64_t) { refresh(key); }, this);
            }
        }
        refresh(key);
    }
    isFirstSetting_ = true;
    checkAlert();
    hideUntilOpened();
}

void SkillMenu::onEnable() {
    // Activation refreshes the rows; the first init has run by then (its InitParent runs it
    // before anything below it wakes).
    if (isFirstSetting_) init();
}

void SkillMenu::onDisable() {
    checkAlert();
}

void SkillMenu::checkAlert() {
    bool any = false;
    for (const auto& [key, on] : alertDic_)
        any = any || on;
    if (farm::GameManager* gm = ctx().controller.get()) gm->setUpgradeAlert(any);
}

void SkillMenu::refresh(const std::string& key) {
    const SkillRowUI* row = rowOf(skillList, key);
    const auto upgrade = upgradeOfRow(key);
    if (!row || !upgrade) return;
    const farm::FarmModel& m = model();
    const bool canBuy = affordable(*upgrade, m);
    if (alertDic_[key] != canBuy) {
        alertDic_[key] = canBuy;
        checkAlert();
    }
    const auto& look = canBuy ? btnActiveSpriteArr : btnUnactiveSpriteArr;
    setSprite(row->imageBtn, look[0]);
    setSprite(row->imageSub, look[1]);
    setSprite(row->costImage, canBuy ? row->costOnSprite : row->costOffSprite);
    const SkillRowTexts texts = skillRowTexts(*upgrade, m);
    setText(row->costText, texts.price);
    setText(row->textChicken, texts.title);
    setText(row->textSub, texts.description);
}

void SkillMenu::buy(const std::string& key) {
    const auto upgrade = upgradeOfRow(key);
    if (!isFirstSetting_ || !upgrade) return;
    // One commit: the payment, the level, the gold-spent quest and (for the egg price) the
    // waiting buyers' new offers; the rows and the field maxima redraw on its announcement.
    const farm::Outcome bought = model().buyUpgrade(*upgrade);
    if (bought.ok()) {
        if (toolkit::SoundManager* sound = ctx().sounds.get())
            sound->callSound("SoundBank", "BUYER_sale");
        const SkillRowUI* row = rowOf(skillList, key);
        if (auto* fx = ctx().effects.get(); fx && row && row->btn)
            fx->upgradeParticleCall(&row->btn->transform());
    } else if (bought.refusal != farm::Refusal::TopLevel) {
        // At the highest level a press says nothing; short of currency, the row's own words.
        toolkit::showToast(farm::refusalToast(bought.refusal));
    }
    refresh(key);
}

std::vector<SkillMenu::RowView> SkillMenu::rows() const {
    std::vector<RowView> out;
    const farm::FarmModel* m = modelOrNull();
    for (const auto& [key, row] : skillList) {
        const auto upgrade = upgradeOfRow(key);
        if (!upgrade || !m) continue;
        RowView v;
        v.key = key;
        v.level = m->level(*upgrade);
        if (const engine::Text* t = row.costText.get()) v.price = t->text();
        const auto seen = alertDic_.find(key);
        v.affordable = seen != alertDic_.end() && seen->second;
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace ui
