#pragma once
// An interface image with its text (a buyer row's price tag, say).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace toolkit {

class UI_ImageText : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
};

}  // namespace toolkit
