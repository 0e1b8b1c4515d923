#pragma once
// One item of the chicken shop or the collection: a few row slots side by side, each showing one
// chicken kind. Items are pooled copies of a list's template.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/input/OnClickButtonSystem.h"

namespace ui {

// One row slot: a kind's picture, name, lines and its hold-to-repeat button.
struct ListItemUI {
    bool isInit = false;                       // the button has its action
    std::string itemTag;                       // the kind shown
    engine::Ref<engine::GameObject> boardObj;  // the visible row
    engine::Ref<engine::GameObject> hidenObj;  // the cover shown while the row is locked
    engine::Ref<engine::Image> imageChicken;
    engine::Ref<engine::Text> textChicken;
    engine::Ref<engine::Image> imageSub;
    engine::Ref<engine::Text> textSub;
    // isLock stops the repeats while held; a press still runs the action once.
    engine::Ref<toolkit::OnClickButtonSystem> btn;
    engine::Ref<engine::Image> imageBtn;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> costImage;
    engine::Ref<engine::Text> stateText;
};

class ChickenListItem : public engine::Component {
  public:
    std::vector<ListItemUI> itemUIArr;
    engine::RectTransform* RectTran() { return engine::RectTransform::of(gameObject()); }
};

}  // namespace ui
