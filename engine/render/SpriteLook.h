#pragma once
// How one sprite renderer is dressed, as a record: what templates and tables describe and the
// game copies onto live renderers. Sprites are named by their asset path without extension
// (e.g. "Chicken/ck01_body"); an empty name draws nothing.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct SpriteLook {
    std::string sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
