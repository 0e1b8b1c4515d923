#pragma once
// The collection: every chicken kind, covered until it has been reached. Each kind pays 100 gems
// for every hundred ever made; a card with a reward waiting shows "100" on a bright button, the
// others their progress ("007/100"). The collection keeps the head-up display's collection mark
// up while a reward waits.
#include "engine/core/Math.h"
#include "farm/host/ModelHost.h"
#include "ui/chickens/MenuParent.h"

namespace ui {

class CollectionMenu : public MenuParent, public farm::ModelUser {
  public:
    engine::Color btnColor{1, 1, 1, 1};
    engine::Color btnRewardColor{1, 0.85f, 0.3f, 1};
    int alertCount = 0;  // rewards waiting, as counted since the last opening

    void setUIData(ListItemUI& item, int chickenLv) override;
    void checkAlert() override;
    void claim(ListItemUI& slot);

    void onEnable() override;

  private:
    void drawReward(ListItemUI& slot);
};

}  // namespace ui
