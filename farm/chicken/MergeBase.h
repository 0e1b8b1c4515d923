#pragma once
// A field actor that the finger can drag and drop onto another of its kind to merge the two.
// The drag starts once the finger has moved more than kDragThreshold pixels from where it went
// down (less is a tap); the actor then eases towards the finger. On release a small circle at the
// finger looks for a partner with the same tag and level.
#include <string>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "toolkit/input/IClickSelect.h"

namespace engine {
class Collider2D;
}

namespace farm {

class MergeBase : public engine::Component, public toolkit::IClickSelect {
  public:
    static constexpr float kDragThreshold = 20;  // screen pixels
    static constexpr float kDragFollow = 0.3f;   // share of the way to the finger per move
    static constexpr float kMergeProbe = 0.15f;  // world units

    std::string mergeTag = "default";
    int mergeLv = 0;
    std::string mergeName = "default";
    // The merge handlers (dragged actor, target); the actor adds its own mergeCall at creation.
    engine::CallbackList<MergeBase&, MergeBase&> mergeAction;

    const std::string& MergeTag() const { return mergeTag; }
    int MergeLv() const { return mergeLv; }
    const std::string& MergeName() const { return mergeName; }
    engine::Collider2D* coll() const { return coll_.get(); }
    bool isDragging() const { return isDraging; }

    virtual void mergeCall(MergeBase& thisMerge, MergeBase& targetMerge) = 0;
    // True while the actor can still merge into a higher level.
    virtual bool checkMaxLv() = 0;

    void clickDown(engine::Vec2 viewPos) override;
    void clickDrag(engine::Vec2 viewPos) override;
    // Tries the merge if the actor was dragged; the actor is touchable again unless a merge took
    // it.
    void clickUp(engine::Vec2 viewPos) override;

    void awake() override;

  protected:
    void setTouchable(bool on);

    engine::Ref<engine::Collider2D> coll_;
    engine::Vec3 rmbPos;
    engine::Vec2 firstInputPos;
    bool isDraging = false;
};

}  // namespace farm
