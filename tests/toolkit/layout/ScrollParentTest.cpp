/*
 * Checks where ScrollParent places its rows and on which frame it does so. The fixture builds the
 * list switched off, rows join one of three groups through setRect, and start() activates the list
 * and runs the frame that does the first layout. Later changes are picked up through rectResize
 * followed by more frames. A layout writes both the rows' anchored positions and the size of the
 * content rect, so the tests read those two.
 */
#include "toolkit/layout/ScrollParent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/ToolkitTestSupport.h"

namespace toolkit_test {
namespace {

using engine::RectTransform;
using engine::Vec2;
using toolkit::AlignmentType;
using toolkit::Axis2DType;
using toolkit::ScrollParent;

class ScrollParentTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        loadScene([](engine::Scene&) {});
        auto* root = engine::GameObject::create("BuyerList");
        root->setActive(false);  // dressed before its first frame, as a scene would have it
        list = root->addComponent<ScrollParent>();
        content = RectTransform::create("Content", &root->transform());
        list->contentRect = content;
    }
    // The scale goes on the row's transform and not into its size, so the list has to multiply the
    // two itself.
    RectTransform* row(Vec2 size, AlignmentType group, float scale = 1) {
        auto* rt = RectTransform::create("Row", content);
        rt->setSizeDelta(size);
        rt->transform().setLocalScale({scale, scale, 1});
        list->setRect(rt, group);
        return rt;
    }
    // Rows meant for the first layout must be added before this call, because it already runs that
    // frame.
    void start() {
        list->gameObject().setActive(true);
        step();
    }
    void step(int frames = 1) { eng().stepFrames(frames); }
    ScrollParent* list = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollParentTest, AnEmptyListKeepsItsExtraRoom) {
    start();
    EXPECT_EQ(content->sizeDelta(), (Vec2{0, 300}));
    list->axisType = Axis2DType::Horizontal;
    list->rectResize(0);
    // Two frames, because a zero request made at rest skips the first one. The extra 300 moves to
    // the width and the height goes back to 0.
    step(2);
    EXPECT_EQ(content->sizeDelta(), (Vec2{300, 0}));
}

TEST_F(ScrollParentTest, GroupsStackTopMidBotWithTheirScaledSizes) {
    // Added bottom group first, so the expected order can come from the groups alone and not from
    // the order of the calls.
    RectTransform* bot = row({500, 80}, AlignmentType::Bot);
    RectTransform* mid = row({500, 100}, AlignmentType::Mid, 0.5f);
    RectTransform* top = row({500, 120}, AlignmentType::Top);
    start();  // the first frame lays out once
    // Heights count with their scale: 120, 100 * 0.5 = 50 and 80. The offsets are therefore 0,
    // -120 and -170, and the rows fill 250 before the extra room.
    EXPECT_EQ(top->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(mid->anchoredPosition(), (Vec2{0, -120}));
    EXPECT_EQ(bot->anchoredPosition(), (Vec2{0, -170}));
    EXPECT_EQ(content->sizeDelta(), (Vec2{0, 250 + 300}));

    list->axisType = Axis2DType::Horizontal;
    list->rectResize(0);
    step(2);
    // The widths are 500, 500 * 0.5 = 250 and 500, so the rows start at 0, 500 and 750 and fill
    // 1250. Offsets are positive along this axis and negative down the vertical one.
    EXPECT_EQ(mid->anchoredPosition(), (Vec2{500, 0}));
    EXPECT_EQ(bot->anchoredPosition(), (Vec2{750, 0}));
    EXPECT_EQ(content->sizeDelta(), (Vec2{1250 + 300, 0}));
}

TEST_F(ScrollParentTest, HidingARowClosesItsGapAtTheNextPass) {
    RectTransform* a = row({400, 100}, AlignmentType::Mid);
    RectTransform* b = row({400, 100}, AlignmentType::Mid);
    RectTransform* c = row({400, 100}, AlignmentType::Mid);
    start();
    EXPECT_EQ(c->anchoredPosition(), (Vec2{0, -200}));
    // b is hidden but stays in its group. The pass has to skip inactive rows, which leaves 2 * 100
    // + 300 = 500 for the content.
    b->gameObject().setActive(false);
    list->rectResize(0);
    step(2);
    EXPECT_EQ(a->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(c->anchoredPosition(), (Vec2{0, -100}));
    EXPECT_EQ(content->sizeDelta(), (Vec2{0, 500}));
}

TEST_F(ScrollParentTest, FromRestAResizeOfZeroLaysOutOnceOnTheSecondFrame) {
    RectTransform* r = row({400, 100}, AlignmentType::Top);
    start();
    step();  // at rest now
    // A position no layout would give this row: while it is still there, no pass has run.
    const Vec2 moved{7, 7};
    r->setAnchoredPosition(moved);
    list->rectResize(0);
    step();
    EXPECT_EQ(r->anchoredPosition(), moved);  // the skipped frame
    step();
    EXPECT_EQ(r->anchoredPosition(), (Vec2{0, 0}));
    // Moved away once more to show that the request was used up by one layout; five more frames
    // leave the row alone.
    r->setAnchoredPosition(moved);
    step(5);
    EXPECT_EQ(r->anchoredPosition(), moved);
}

TEST_F(ScrollParentTest, AResizeNeverShortensTheWindow) {
    struct Case {
        float left, asked;
        float leftAfter;
        bool paused;
    };
    // A request counts when it is at least as long as the time left, and then it also sets
    // updatePause. Asking 0.5 with 1.0 left changes neither field, an equal 1.0 sets the pause,
    // and 0 lifts a leftover of -0.02 to 0.
    const Case cases[] = {
        {1.0f, 0.5f, 1.0f, false},
        {1.0f, 1.1f, 1.1f, true},
        {1.0f, 1.0f, 1.0f, true},
        {-0.02f, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " <- " << c.asked);
        // Both fields are set by hand and no frame runs before the checks, so the values are
        // exactly what rectResize left.
        list->updateTime = c.left;
        list->updatePause = false;
        list->rectResize(c.asked);
        EXPECT_EQ(list->updateTime, c.leftAfter);
        EXPECT_EQ(list->updatePause, c.paused);
    }
}

TEST_F(ScrollParentTest, RowsJoinAGroupOnceAndLeaveIt) {
    RectTransform* r = row({400, 100}, AlignmentType::Mid);
    list->setRect(r, AlignmentType::Mid);
    list->setRect(r, static_cast<AlignmentType>(3));  // no such group
    // Neither the repeated setRect nor the one with an unknown group may add an entry. Removal
    // looks just in the group it is given, so asking for Top leaves the row in Mid.
    EXPECT_EQ(list->rectListMid.size(), 1u);
    EXPECT_TRUE(list->rectListTop.empty() && list->rectListBot.empty());
    list->removeRect(r, AlignmentType::Top);  // not there
    EXPECT_EQ(list->rectListMid.size(), 1u);
    list->removeRect(r, AlignmentType::Mid);
    EXPECT_TRUE(list->rectListMid.empty());
}

}  // namespace
}  // namespace toolkit_test
