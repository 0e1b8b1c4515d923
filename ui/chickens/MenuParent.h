#pragma once
// What the chicken shop and the collection share: a scrolling list of the chicken table's kinds,
// built from pooled items at the first init and refilled in place at every later one. A list is a
// popup over the field: it opens with the dimmed background and closes with its close button.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "toolkit/singleton/I_Init.h"
#include "ui/chickens/ChickenListItem.h"
#include "ui/common/UiContext.h"

namespace engine {
class RectTransform;
}
namespace toolkit {
class ScrollParent;
}

namespace ui {

class MenuParent : public engine::Component, public toolkit::I_Init, public UsesUiContext {
  public:
    // ---- set by the scene builder
    engine::Ref<toolkit::ScrollParent> scrollParent;
    engine::Prefab chickenItemPrefab;
    engine::Vec2 itemSize;  // the template's rect size
    int slotsPerItem = 1;   // the template's slots (design data)
    engine::Ref<engine::RectTransform> contentRect;
    engine::SpritePtr subSprite;  // the gem icon

    std::vector<engine::Ref<ChickenListItem>> chickenItemList;
    bool isInit = false;

    // Builds the rows the first time, refills them after.
    void init() override;
    // The first table position listed.
    virtual int startCount() const { return 0; }
    virtual void setUIData(ListItemUI& item, int chickenLv) = 0;
    virtual void checkAlert() = 0;

    // The list as a popup: dims the field, shows (and so refills) it; the close button hides it.
    void open();
    void closeBtn();
    bool opened() const { return opened_; }

    // Every slot that shows a kind, in table order.
    std::vector<ListItemUI*> slots();

    void onEnable() override;
    void onDisable() override;

  protected:
    bool opened_ = false;
};

}  // namespace ui
