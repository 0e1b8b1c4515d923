#pragma once
// The chicken shop: one row per chicken kind but the first, where the player buys odds levels
// with gems. A row opens when its kind has been reached and, from level 3 on, when the kind
// below has odds level 10. Its button buys one level per press and repeats while held, until
// the gems run short or the kind reaches its top level. The shop keeps the head-up display's
// shop mark up while any open row is affordable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Dictionaries.h"
#include "engine/render/Sprite.h"
#include "farm/host/ModelHost.h"
#include "ui/chickens/MenuParent.h"

namespace ui {

class ChickenShopMenu : public MenuParent, public farm::ModelUser {
  public:
    static constexpr const char* kBuySound = "BUYER_sale";

    // ---- set by the scene builder: [0] the button face, [1] the second picture
    std::vector<engine::SpritePtr> btnActiveSpriteArr, btnUnactiveSpriteArr;

    data::StringBoolDictionary alertDic;  // per kind: affordable and open
    std::vector<std::string> alertKeys;

    int startCount() const override { return 1; }
    void setUIData(ListItemUI& item, int chickenLv) override;
    void checkAlert() override;
    // The first slot showing the kind, or null.
    ListItemUI* getItem(std::string_view chickenTag);
    // One odds level of the kind of that level (a press, or a repeat while held).
    void buy(int chickenLv);

    // The lines a row shows.
    static std::string nameLine(const std::string& name, int oddsLv);
    static std::string chanceLine(float nextPercent);
    static std::string topLine(float percent);
    // Locked: not reached, or held back by the kind below.
    static bool locked(const farm::FarmModel& m, int chickenLv);

  private:
    void onGems(int chickenLv, std::int64_t gems);
    void setButton(ListItemUI& slot, bool active);
    void redraw(ListItemUI& slot, int chickenLv);
};

}  // namespace ui
