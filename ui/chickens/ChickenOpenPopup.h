#pragma once
// Shown when a chicken of a new highest level is made: its picture, name and eggs per laying.
// Closing it at level 9 asks the player to rate the game instead of undimming the screen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/host/ModelHost.h"
#include "toolkit/singleton/I_Init.h"
#include "ui/common/UiContext.h"

namespace ui {

class ChickenOpenPopup : public engine::Component,
                         public toolkit::I_Init,
                         public UsesUiContext,
                         public farm::ModelUser {
  public:
    static constexpr int kReviewLevel = 9;

    engine::Ref<engine::Image> chickenImage;
    engine::Ref<engine::Text> chickenName;
    engine::Ref<engine::Text> chickenEggAmount;

    // Subscribes to the spawner's new levels, then hides until the first one.
    void init() override;
    void setData(int chickenLv);
    void closeBtn();
    bool showing() const;

  private:
    bool open_ = false;
};

}  // namespace ui
