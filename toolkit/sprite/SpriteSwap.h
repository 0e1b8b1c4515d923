#pragma once
// Copies the look of one set of layered sprite renderers onto another, index by index: how a
// pooled chicken or egg takes the look of its level's template. The data side is either the
// records of the templates (the design data's, handed in by the game) or live renderers.
//
// Every form copies the indices below the smallest of the lengths it is given, and logs (and
// goes on) when the target and data lists differ in length. Null renderers are skipped.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLook.h"

namespace engine {
class SpriteRenderer;
}

namespace toolkit {

class SpriteSwap {
  public:
    using Renderers = std::vector<engine::SpriteRenderer*>;
    using Looks = std::vector<engine::SpriteLook>;

    // sprite := sprites[i] (by name; "" is none), colour := data's colour. Targets from index
    // sprites.size() on lose their sprite.
    static void spriteChange(const Renderers& targetRanders, const Looks& dataRanders,
                             const std::vector<std::string>& sprites);
    static void spriteChange(const Renderers& targetRanders, const Renderers& dataRanders,
                             const std::vector<engine::SpritePtr>& sprites);

    // Sprite, colour and sorting order from the data. An empty target list returns at once.
    static void spriteChange(const Renderers& targetRanders, const Looks& dataRanders);
    static void spriteChange(const Renderers& targetRanders, const Renderers& dataRanders);

    // sprite := data's sprite, colour := colors[i]. Targets from index colors.size() on lose
    // their sprite.
    static void spriteChange(const Renderers& targetRanders, const Looks& dataRanders,
                             const std::vector<engine::Color>& colors);
    static void spriteChange(const Renderers& targetRanders, const Renderers& dataRanders,
                             const std::vector<engine::Color>& colors);

    // The sprite a data record names; null for "".
    static engine::SpritePtr spriteOf(const std::string& name);
};

}  // namespace toolkit
