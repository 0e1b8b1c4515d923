#pragma once
// The quest menu: the day's eight quests, one row each, with a gauge towards the next reward
// tier, "count/target", marks for the three tiers, the next tier's gems (or "완료" once all
// three are claimed) and a hold-to-claim button. The rows follow the quest counters live, also
// while the menu is hidden, and the head-up display's quest badge is on exactly while some row
// has a reward waiting.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "farm/host/ModelHost.h"
#include "farm/model/FarmBooks.h"
#include "toolkit/input/OnClickButtonSystem.h"
#include "ui/menus/MenuPopup.h"

namespace ui {

// One row: its quest and tiers (design data) and its widgets, set by the screen builder.
struct QuestData {
    std::string title;  // the quest id: "ChickenBuy", "UseGold", ...
    std::array<int, 3> targetCountArr{};
    std::array<int, 3> rewardCostArr{};
    // As the row shows them; the claimed tiers themselves are the farm's.
    int questLv = 0;
    std::array<bool, 3> isRewardGetArr{};

    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Slider> gaugeSlider;
    engine::Ref<engine::Text> gaugeText;
    std::array<engine::Ref<engine::Image>, 3> susseceImageArr;
    std::array<engine::Ref<engine::Image>, 2> btnImageArr;  // the button's face and its gem
    engine::Ref<toolkit::OnClickButtonSystem> btn;
};

class QuestMenu : public MenuPopup, public farm::ModelUser {
  public:
    std::array<engine::SpritePtr, 2> susseceSpriteArr;  // tier open, tier claimed
    std::array<engine::SpritePtr, 2> btnOnSpriteArr;    // a reward is ready
    std::array<engine::SpritePtr, 2> btnOffSpriteArr;
    // On a finished row's button, in place of the gem: a check mark by "완료".
    engine::SpritePtr doneSprite;
    std::vector<QuestData> questDataArr;
    // Rows with a reward waiting, as last counted.
    int alertCount = 0;

    // Wires each row with a known quest id to its counter and its claim, once.
    void init() override;
    void onEnable() override;
    void onDisable() override;
    // Refreshes every row from the farm's counters.
    void uiUpdate();
    // Recounts the waiting rewards and shows the badge exactly while there is one.
    void checkAlert();

    // The quest a row's title names; none for an unknown title (such a row is not wired).
    static std::optional<farm::Quest> questOf(std::string_view title);
    // The first open tier's target, or -1 when all three are claimed.
    static int rewardCheckCount(const QuestData& data);
    // Whether the row can be claimed now.
    bool claimable(const QuestData& data) const;
    std::int64_t countOf(const QuestData& data) const;

  private:
    void refresh(QuestData& row, std::int64_t count);
    void claim(std::size_t index);
    void showTiers(QuestData& row, int claimed);

    bool wired_ = false;
    bool check_ = false;  // whether this menu last switched the badge on
};

}  // namespace ui
