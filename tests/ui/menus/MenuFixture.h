#pragma once
// The real game scene with its screens, and short ways to reach the two menus' rows: their
// texts, the pictures their buttons show, and presses and holds on their buttons.
#include <string>

#include "../UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "ui/menus/QuestMenu.h"
#include "ui/menus/SkillMenu.h"
#include "ui/views/UiNames.h"

namespace uitest {

class MenuTest : public UiTest {
  protected:
    ui::SkillMenu& upgrades() {
        return *object(ui::names::kUpgradeMenu).getComponent<ui::SkillMenu>();
    }
    ui::QuestMenu& quests() { return *object(ui::names::kQuestMenu).getComponent<ui::QuestMenu>(); }

    static std::string upgradeRow(const std::string& key) {
        return ui::names::kUpgradeRowPrefix + key;
    }
    static std::string buyButton(const std::string& key) {
        return ui::names::kBuyUpgradePrefix + key;
    }
    static std::string questRow(const std::string& id) { return ui::names::kQuestRowPrefix + id; }
    static std::string claimButton(const std::string& id) {
        return ui::names::kClaimQuestPrefix + id;
    }

    // A quest row's tiers as the menu holds them.
    const ui::QuestData& rowData(const std::string& id) {
        for (const ui::QuestData& row : quests().questDataArr)
            if (row.title == id) return row;
        ADD_FAILURE() << "no row " << id;
        static const ui::QuestData none;
        return none;
    }

    std::string textUnder(const std::string& row, const char* name) {
        auto* t = objectUnder(row, name).getComponent<engine::Text>();
        return t ? t->text() : "<no text>";
    }
    // The sprite an image under the row shows now ("Ui/btn_green").
    std::string pictureUnder(const std::string& row, const std::string& name) {
        auto* img = objectUnder(row, name).getComponent<engine::Image>();
        return img && img->sprite() ? img->sprite()->name() : "<none>";
    }

    bool badge(const engine::Ref<engine::GameObject>& mark) { return mark && mark->activeSelf(); }
    bool upgradeBadge() { return badge(gm().hud->upgradeAlert); }
    bool questBadge() { return badge(gm().hud->questAlert); }

    // A finger on the button for the seconds, then lifted.
    void hold(const std::string& name, float secondsHeld) {
        const engine::Vec2 at = centreOf(object(name));
        engine::Input::get().injectTouch(engine::TouchPhase::Began, at);
        seconds(secondsHeld);
        engine::Input::get().injectTouch(engine::TouchPhase::Ended, at);
        eng().step(kDt);
    }
    int toastCount(const std::string& text) {
        int n = 0;
        for (const std::string& t : toasts())
            n += t == text ? 1 : 0;
        return n;
    }
};

}  // namespace uitest
