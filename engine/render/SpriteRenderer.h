#pragma once
// Draws a sprite in the world at its object's transform (position, rotation, scale; a negative
// scale mirrors). World draw order: sortingLayer, sortingOrder, then farther (larger world z)
// first, then the order the renderers were made in. A renderer under a SortingGroup sorts by its
// group's place first (SortingGroup.h), then by its own order inside the group.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    SpriteRenderer();
    explicit SpriteRenderer(SpritePtr sprite) : SpriteRenderer() { sprite_ = std::move(sprite); }

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) { sortingLayer_ = layer; }
    std::uint64_t creationIndex() const { return creation_; }

    // The four world corners of the drawn sprite (bottom-left, bottom-right, top-right, top-left
    // of the unflipped image); all at the origin when there is no sprite.
    void worldCorners(Vec3 out[4]) const;

    void onEnable() override;
    void onDisable() override;

  private:
    SpritePtr sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
    int sortingLayer_ = 0;
    std::uint64_t creation_;
};

}  // namespace engine
