#pragma once
// Stacks the shown rows of a scrolling list along one axis, in three groups (Top, Mid, Bot), and
// sizes the scroll content to fit with 300 units of room after the last row. It lays out for a
// short window of time after each change (rows animate while they come and go) and rests
// otherwise; with the starting window of 0 it lays out once, on the first frame.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace toolkit {

enum class Axis2DType : std::int32_t { Horizontal = 0, Vertical = 1 };
enum class AlignmentType : std::int32_t { Top = 0, Mid = 1, Bot = 2 };

class ScrollParent : public engine::Component {
  public:
    static constexpr float kExtraRoom = 300;

    engine::Ref<engine::RectTransform> contentRect;
    Axis2DType axisType = Axis2DType::Vertical;
    std::vector<engine::Ref<engine::RectTransform>> rectListTop;
    std::vector<engine::Ref<engine::RectTransform>> rectListMid;
    std::vector<engine::Ref<engine::RectTransform>> rectListBot;
    float updateTime = 0;      // left in the layout window; negative at rest
    bool updatePause = false;  // skip the next frame's layout

    // Adds the row to the group unless it is there already; an unknown group does nothing.
    void setRect(engine::RectTransform* rect, AlignmentType aligment);
    void removeRect(engine::RectTransform* rect, AlignmentType aligment);
    // Lays out for the next `time` seconds, unless more than that is left already. The next
    // frame is skipped, so rows added this frame have their size by the first pass.
    void rectResize(float time);

    void update() override;
    // One layout pass now.
    void layout();

  private:
    std::vector<engine::Ref<engine::RectTransform>>* group(AlignmentType aligment);
};

}  // namespace toolkit
