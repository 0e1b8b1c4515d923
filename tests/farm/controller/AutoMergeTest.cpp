// The automatic merge: one pair per press, the lowest level first, partners in pool order.
#include <vector>

#include "../FieldFixture.h"

namespace fieldtest {
namespace {

// Lines up chickens of given levels, presses the automatic merge and compares which of them were
// picked, by their index in the line. Spawning order serves as pool order, so an index also tells
// who comes first among equals. The picks are read right after the press, before the animation
// takes the pair off the field.
class AutoMergeTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        startField();
    }
    // Chickens of these levels, in pool order.
    std::vector<Merge_Chicken*> field(const std::vector<int>& levels) {
        std::vector<Merge_Chicken*> out;
        float x = -4;
        for (int level : levels) {
            out.push_back(still(level, {x, 0, 0}));
            x += 1.6f;
        }
        return out;
    }
    static std::vector<int> merging(const std::vector<Merge_Chicken*>& chickens) {
        std::vector<int> out;
        for (std::size_t i = 0; i < chickens.size(); ++i)
            if (chickens[i]->isMerging) out.push_back(static_cast<int>(i));
        return out;
    }
};

struct Case {
    const char* what;
    std::vector<int> levels;
    std::vector<int> merged;  // indices into levels
    int highLv;               // the highest level reached afterwards
};

TEST_F(AutoMergeTest, PicksTheLowestLevelThatHasAPartner) {
    // The cases share one model, so their order matters: the highest level carries over from row
    // to row, going 1, 1, 2, 2, 4, 5.
    const Case cases[] = {
        {"top level never merges", {5, 5}, {}, 1},
        {"nothing to pair", {1, 2, 3}, {}, 1},
        {"lowest pair first", {1, 1, 2, 2, 3}, {0, 1}, 2},
        {"partner is the first of its level", {3, 1, 2, 1, 1}, {1, 3}, 2},
        {"lone low levels are passed over", {2, 1, 3, 3}, {2, 3}, 4},
        {"three of a kind: the first two", {4, 4, 4}, {0, 1}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Merge_Chicken*> chickens = field(c.levels);
        actions().autoMerge();
        EXPECT_EQ(merging(chickens), c.merged);
        EXPECT_EQ(model().highLevel(), c.highLv);
        // Lets the merge finish so that the chicken it makes is already active and gets cleared
        // too, instead of joining the next case.
        seconds(1.2f);
        for (Merge_Chicken* m : chickenPool().getActiveList())
            m->gameObject().setActive(false);
    }
    // The second merge into level 2 pays nothing, and level 3 is only placed, never made, so it
    // pays nothing either.
    EXPECT_EQ(model().gems(), 300);  // levels 2, 4 and 5, once each
}

TEST_F(AutoMergeTest, TheNextPressAfterAMergeTakesTheNextLowestPair) {
    const std::vector<Merge_Chicken*> chickens = field({1, 1, 2, 2, 3});
    actions().autoMerge();
    seconds(1.2f);
    // The new chicken comes last in the active list, so the two older level 2 chickens are paired
    // ahead of it.
    Merge_Chicken* made = chickenPool().getActiveList().back();
    ASSERT_EQ(made->mergeLv, 2);
    actions().autoMerge();
    EXPECT_TRUE(chickens[2]->isMerging && chickens[3]->isMerging);
    EXPECT_FALSE(made->isMerging || chickens[4]->isMerging);
}

TEST_F(AutoMergeTest, PressingAgainDuringAMergeTakesAnotherPair) {
    const std::vector<Merge_Chicken*> chickens = field({1, 1, 1, 1, 1});
    actions().autoMerge();
    actions().autoMerge();
    actions().autoMerge();  // one left over: nothing
    // The second press passes over 0 and 1, which are already merging, and takes 2 and 3.
    EXPECT_EQ(merging(chickens), (std::vector<int>{0, 1, 2, 3}));
    seconds(1.2f);
    // Five chickens less the four merged, plus the two made.
    EXPECT_EQ(chickensActive(), 3);
}

}  // namespace
}  // namespace fieldtest
