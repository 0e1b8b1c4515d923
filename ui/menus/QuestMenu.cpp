/*
 * Draws the quest rows and lets the player claim their reward tiers in order. The quest manager's
 * callbacks bring new counts to refresh, which takes the claimed tiers from the model, redraws the
 * row and ends in checkAlert; claim books a tier through the model and then refreshes the row in
 * the same way. The model holds the real state: questLv and isRewardGetArr are copies that
 * showTiers rewrites, and claimable reads those copies, so a row must be refreshed before its
 * claimable state means anything.
 */
#include "ui/menus/QuestMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "farm/controller/GameManager.h"
#include "farm/host/ModelHost.h"
#include "farm/quests/QuestManager.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/util/Toasts.h"
#include "ui/common/UIManager.h"

namespace ui {

namespace {

using farm::Quest;
using farm::QuestManager;

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.get()) t->setText(value);
}

void setSprite(const engine::Ref<engine::Image>& ref, const engine::SpritePtr& sprite) {
    if (engine::Image* img = ref.get()) img->setSprite(sprite);
}

std::string countText(std::int64_t count, std::int64_t target) {
    return std::to_string(count) + "/" + std::to_string(target);
}

// The clamp keeps the result usable with the tier arrays. The upper end, kQuestTiers, means every
// tier is claimed and is not a valid index, so callers test for it before indexing.
int tierOf(const farm::FarmModel& m, Quest q) {
    return std::clamp(m.questTier(q), 0, farm::kQuestTiers);
}

}  // namespace

// A title that matches no id gives nullopt, and such a row is then neither subscribed, drawn,
// counted for the alert nor claimable.
std::optional<Quest> QuestMenu::questOf(std::string_view title) {
    const std::pair<const char*, Quest> ids[] = {
        {QuestManager::ChickenBuyId, Quest::ChickenBuy},
        {QuestManager::AutoEggBuffId, Quest::AutoEggBuff},
        {QuestManager::SunpungtimeBuffId, Quest::SunpungtimeBuff},
        {QuestManager::EggInputId, Quest::EggInput},
        {QuestManager::BuyerSaleId, Quest::BuyerSale},
        {QuestManager::UseGoldId, Quest::UseGold},
        {QuestManager::PlayTimeId, Quest::PlayTime},
        {QuestManager::MergeId, Quest::Merge},
    };
    for (const auto& [id, q] : ids)
        if (title == id) return q;
    return std::nullopt;
}

void QuestMenu::init() {
    // The listeners are added once; without this flag a second init would add them again and each
    // count would redraw its row twice.
    if (!wired_) {
        QuestManager* quests = ctx().quests.get();
        for (std::size_t i = 0; i < questDataArr.size(); ++i) {
            const auto q = questOf(questDataArr[i].title);
            if (!q || !quests) continue;
            // The listener keeps the row's index, so the rows must not be reordered or removed
            // after init.
            auto onCount = [this, i](std::int64_t count) { refresh(questDataArr[i], count); };
            switch (*q) {
                case Quest::ChickenBuy:
                    quests->chickenBuyCall.add(onCount, this);
                    break;
                case Quest::AutoEggBuff:
                    quests->autoEggBuffCall.add(onCount, this);
                    break;
                case Quest::SunpungtimeBuff:
                    quests->sunpungtimeBuffCall.add(onCount, this);
                    break;
                case Quest::EggInput:
                    quests->eggInputCall.add(onCount, this);
                    break;
                case Quest::BuyerSale:
                    quests->buyerSaleCall.add(onCount, this);
                    break;
                case Quest::UseGold:
                    quests->useGoldCall.add(onCount, this);
                    break;
                case Quest::PlayTime:
                    quests->playTimeCall.add(onCount, this);
                    break;
                case Quest::Merge:
                    quests->mergeCall.add(onCount, this);
                    break;
            }
            // The button holds a handle to the menu instead of a bare pointer, so a press that
            // finds the menu gone does nothing.
            if (toolkit::OnClickButtonSystem* btn = questDataArr[i].btn.get())
                btn->btnAction = [self = engine::Ref<QuestMenu>(this), i] {
                    if (QuestMenu* menu = self.get()) menu->claim(i);
                };
        }
        wired_ = true;
    }
    uiUpdate();
    hideUntilOpened();
}

void QuestMenu::onEnable() {
    // The menu can be enabled before init has run; the first drawing is then left to init.
    if (wired_) uiUpdate();
}

void QuestMenu::onDisable() {
    checkAlert();
}

void QuestMenu::uiUpdate() {
    for (QuestData& row : questDataArr)
        if (questOf(row.title)) refresh(row, countOf(row));
    // Each refresh has already checked the alert; this call also covers a menu in which no row has
    // a known title.
    checkAlert();
}

std::int64_t QuestMenu::countOf(const QuestData& data) const {
    const auto q = questOf(data.title);
    // Also asked while the scene goes down, after the books are gone.
    const farm::FarmModel* m = modelOrNull();
    return q && m ? m->questCount(*q) : 0;
}

// Gives the target of the first unclaimed tier, or -1 when all are claimed. The -1 is what
// claimable relies on, since a plain comparison would find any count large enough.
int QuestMenu::rewardCheckCount(const QuestData& data) {
    for (int tier = 0; tier < farm::kQuestTiers; ++tier)
        if (!data.isRewardGetArr[static_cast<std::size_t>(tier)])
            return data.targetCountArr[static_cast<std::size_t>(tier)];
    return -1;
}

bool QuestMenu::claimable(const QuestData& data) const {
    const int target = rewardCheckCount(data);
    // The "UseGold" count is 64-bit; the targets are 32-bit.
    return target >= 0 && countOf(data) >= static_cast<std::int64_t>(target);
}

void QuestMenu::checkAlert() {
    alertCount = 0;
    for (const QuestData& row : questDataArr)
        if (questOf(row.title) && claimable(row)) ++alertCount;
    const bool on = alertCount > 0;
    // The controller hears only when the alert turns on or off. Going from one claimable row to
    // three changes alertCount and nothing else.
    if (on == check_) return;
    check_ = on;
    if (farm::GameManager* gm = ctx().controller.get()) gm->setQuestAlert(on);
}

void QuestMenu::showTiers(QuestData& row, int claimed) {
    row.questLv = claimed;
    for (std::size_t t = 0; t < row.isRewardGetArr.size(); ++t) {
        // Tiers are claimed from the lowest up, so one number describes all the flags: with
        // claimed at 2, indexes 0 and 1 are set and the rest are cleared.
        row.isRewardGetArr[t] = static_cast<int>(t) < claimed;
        setSprite(row.susseceImageArr[t], susseceSpriteArr[row.isRewardGetArr[t] ? 1 : 0]);
    }
}

void QuestMenu::refresh(QuestData& row, std::int64_t count) {
    const auto q = questOf(row.title);
    if (!q) return;
    showTiers(row, tierOf(model(), *q));
    const auto& off = btnOffSpriteArr;
    // A finished row has no next tier to index, so it shows the last target against itself,
    // whatever the real count is: a last target of 50 reads 50/50 with a full gauge.
    if (row.questLv >= farm::kQuestTiers) {
        const int last = row.targetCountArr.back();
        setText(row.rewardText, "완료");
        setText(row.gaugeText, countText(last, last));
        if (engine::Slider* s = row.gaugeSlider.get()) s->setValue(1);
        setSprite(row.btnImageArr[0], off[0]);
        // The second button image falls back to the ordinary off sprite when no doneSprite is set.
        setSprite(row.btnImageArr[1], doneSprite ? doneSprite : off[1]);
    } else {
        const auto tier = static_cast<std::size_t>(row.questLv);
        const int target = row.targetCountArr[tier];
        setText(row.rewardText, std::to_string(row.rewardCostArr[tier]));
        setText(row.gaugeText, countText(count, target));
        // The division is done in double, since whole numbers would give 0 until the target is
        // reached: 30 of 40 gives 0.75. A target of zero or less fills the gauge and avoids the
        // division.
        if (engine::Slider* s = row.gaugeSlider.get())
            s->setValue(target > 0 ? static_cast<float>(static_cast<double>(count) / target) : 1);
        const bool ready = count >= static_cast<std::int64_t>(target);
        const auto& look = ready ? btnOnSpriteArr : off;
        for (std::size_t k = 0; k < row.btnImageArr.size(); ++k)
            setSprite(row.btnImageArr[k], look[k]);
    }
    checkAlert();
}

void QuestMenu::claim(std::size_t index) {
    if (index >= questDataArr.size()) return;
    QuestData& row = questDataArr[index];
    const auto q = questOf(row.title);
    if (!q) return;
    // Read from the model and not from row.questLv, which is only as fresh as the last refresh.
    const int tier = tierOf(model(), *q);
    // A finished row, or a count short of the next target: ignored without a word.
    if (tier >= farm::kQuestTiers) return;
    const auto t = static_cast<std::size_t>(tier);
    // The row supplies the target and the reward, and the count is not compared here: that is left
    // to the model. Of the refusals, only a failed save is told to the player.
    const farm::Outcome claimed =
        model().claimQuestTier(*q, row.targetCountArr[t], row.rewardCostArr[t]);
    if (claimed.ok()) {
        if (UIManager* manager = ctx().screens.get()) manager->uiBtnSound();
        if (auto* fx = ctx().effects.get(); fx && row.btn)
            fx->upgradeParticleCall(&row.btn->transform());
    } else if (claimed.refusal == farm::Refusal::SaveFailed) {
        toolkit::showToast(farm::refusalToast(claimed.refusal));
    }
    // Runs after a refusal too, so the row ends up showing what the model holds.
    refresh(row, countOf(row));
}

}  // namespace ui
