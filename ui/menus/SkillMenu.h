#pragma once
// The upgrade menu: the five upgrades the player buys for the whole farm, one row each (its
// level, what the next level does, its price and a hold-to-buy button that looks active when
// the player can afford it). The two field rows are paid in gold, the other three in gems. The
// rows refresh whenever their currency changes, also while the menu is hidden, and keep the
// head-up display's upgrade badge on while any row is affordable.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/host/ModelHost.h"
#include "toolkit/input/OnClickButtonSystem.h"
#include "ui/menus/MenuPopup.h"

namespace ui {

// One row's widgets, set by the screen builder.
struct SkillRowUI {
    engine::Ref<toolkit::OnClickButtonSystem> btn;
    engine::Ref<engine::Image> imageBtn;   // the button's face
    engine::Ref<engine::Image> imageSub;   // the arrow on the button
    engine::Ref<engine::Image> costImage;  // the currency next to the price
    engine::SpritePtr costOnSprite, costOffSprite;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> textChicken;  // title
    engine::Ref<engine::Text> textSub;      // description
};

class SkillMenu : public MenuPopup, public farm::ModelUser {
  public:
    // Rows by key, in the order shown; keys other than the five sell nothing.
    std::vector<std::pair<std::string, SkillRowUI>> skillList;
    // Entry 0 for the button face, 1 for the arrow: the active pair when affordable.
    std::array<engine::SpritePtr, 2> btnActiveSpriteArr, btnUnactiveSpriteArr;

    // Wires the rows once (their buy actions and currency subscriptions), then refreshes every
    // row and the badge. Every later activation refreshes them again.
    void init() override;
    void onEnable() override;
    void onDisable() override;
    // The badge on exactly while a row was last seen affordable.
    void checkAlert();

    // What a row shows: for scripts and tests.
    struct RowView {
        std::string key;
        int level = 0;
        std::string price;  // the price text as shown
        bool affordable = false;
    };
    std::vector<RowView> rows() const;
    bool wired() const { return isFirstSetting_; }

  private:
    void refresh(const std::string& key);
    void buy(const std::string& key);

    bool isFirstSetting_ = false;
    std::map<std::string, bool> alertDic_;
};

}  // namespace ui
