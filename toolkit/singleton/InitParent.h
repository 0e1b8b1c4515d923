#pragma once
// Stands above a group of menus and popups. At its creation it runs init() once on every I_Init
// component on its own object and its active descendants, depth first. Popups that are inactive
// at that moment are not initialised (they must stand active below it when the scene starts).
#include "engine/core/Component.h"

namespace toolkit {

class InitParent : public engine::Component {
  public:
    void awake() override;
};

}  // namespace toolkit
