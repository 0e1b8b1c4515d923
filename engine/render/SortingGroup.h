#pragma once
// Draws the sprites under an object as one piece, so two actors' parts never interleave. Among
// groups of the same sorting layer and order, the one standing lower on the screen (its object's
// world y) is drawn in front, as on a field seen from above at a slant; ties keep the order the
// groups were made in. The height compared is where the object meets the ground: its y plus
// groundOffset (negative for an actor whose feet are below its position). Inside a group its
// sprites keep their own order (sortingOrder, then z).
// A sprite with no group above it sorts as before, before the groups of its layer and order.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Transform;

class SortingGroup : public Component {
  public:
    SortingGroup();

    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    float groundOffset() const { return groundOffset_; }
    void setGroundOffset(float dy) { groundOffset_ = dy; }
    std::uint64_t creationIndex() const { return creation_; }

    // The enabled group of the nearest object from t up to the root (t's own included).
    static const SortingGroup* of(const Transform& t);

    // Where the group's sprites stand in the world's draw order; a larger key is drawn later
    // (in front). Also what a touch compares to find the actor drawn on top under the finger.
    struct Key {
        int layer = 0, order = 0;
        bool grouped = false;
        float depth = 0;  // minus the ground's world y: lower on the screen is larger
        std::uint64_t made = 0;
        auto operator<=>(const Key&) const = default;
    };
    Key key() const;

  private:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    float groundOffset_ = 0;
    std::uint64_t creation_;
};

}  // namespace engine
