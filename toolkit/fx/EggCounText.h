#pragma once
// The label on the floating egg-count effect: the effects manager writes an egg's worth through it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace toolkit {

class EggCounText : public engine::Component {
  public:
    engine::Ref<engine::Text> countText;

    void setText(const std::string& text) {
        if (engine::Text* t = countText.get()) t->setText(text);
    }
};

}  // namespace toolkit
