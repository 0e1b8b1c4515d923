/*
 * Checks weighted random picking, where weights become running fractions of their total and a
 * number from 0 up to 1 selects the first tag whose bound lies above it. setBalance takes a
 * dictionary that the picker goes on using, and resetPercent rebuilds the bounds after the caller
 * edits it. Most cases call pickAt with fixed numbers; the last two tests draw from the engine's
 * random generator.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <string>

#include "../ToolkitTestSupport.h"
#include "engine/core/Random.h"
#include "toolkit/util/RandomPercentUtility.h"

namespace toolkit_test {
namespace {

using toolkit::RandomPercentUtility;

// Keeps the order of the list, which decides the index of each tag. Callers store the result in a
// local declared before the picker, because the picker works on that same dictionary.
engine::OrderedDict<int> weights(std::initializer_list<std::pair<const char*, int>> list) {
    engine::OrderedDict<int> d;
    for (const auto& [tag, w] : list)
        d[tag] = w;
    return d;
}

TEST(RandomPercentUtilityTest, BoundsAreRunningFractionsAndXPicksTheFirstAbove) {
    // The total is 4, so A ends at 1/4 and B at (1+3)/4. The last bound is 1, which leaves no gap
    // for numbers below 1.
    auto dic = weights({{"A", 1}, {"B", 3}});
    RandomPercentUtility picker;
    picker.setBalance(dic);
    ASSERT_NE(picker.PercentDic().find("A"), nullptr);
    EXPECT_FLOAT_EQ(*picker.PercentDic().find("A"), 0.25f);
    EXPECT_FLOAT_EQ(*picker.PercentDic().find("B"), 1.0f);
    EXPECT_EQ(picker.pickAt(0.1f), 0);
    EXPECT_EQ(picker.pickAt(0.6f), 1);
    EXPECT_EQ(picker.pickAt(0.0f), 0);
    EXPECT_EQ(picker.pickAt(0.25f), 1);  // a bound must be above x
}

TEST(RandomPercentUtilityTest, ZeroWeightIsNeverDrawnAndShiftsNothing) {
    // Z gets no bound but keeps its place in the numbering, so B is still index 2 and index 1 must
    // never come up.
    auto dic = weights({{"A", 1}, {"Z", 0}, {"B", 1}});
    RandomPercentUtility picker;
    picker.setBalance(dic);
    EXPECT_EQ(picker.PercentDic().find("Z"), nullptr);
    EXPECT_FLOAT_EQ(*picker.PercentDic().find("A"), 0.5f);
    EXPECT_FLOAT_EQ(*picker.PercentDic().find("B"), 1.0f);
    for (float x : {0.0f, 0.49f, 0.5f, 0.99f})
        EXPECT_NE(picker.pickAt(x), 1) << x;
}

TEST(RandomPercentUtilityTest, AddBalanceReplacesAndListsATagOnce) {
    RandomPercentUtility picker;
    EXPECT_EQ(picker.addBalance("A", 1), 0);
    EXPECT_EQ(picker.addBalance("B", 1), 1);
    // The result is 1 although A sits at index 0, so it cannot be taken as the position of a
    // replaced tag.
    EXPECT_EQ(picker.addBalance("A", 3), 1);
    EXPECT_EQ(picker.itemTagList(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(picker.balanceValueDic().find("A") ? *picker.balanceValueDic().find("A") : -1, 3);
    // The bounds are already up to date without a call to resetPercent: A now weighs 3 out of 4.
    EXPECT_FLOAT_EQ(*picker.PercentDic().find("A"), 0.75f);
}

TEST(RandomPercentUtilityTest, UsesTheCallersDictionaryItself) {
    auto dic = weights({{"A", 1}, {"B", 1}});
    RandomPercentUtility picker;
    picker.setBalance(dic);
    dic["A"] = 0;
    EXPECT_FLOAT_EQ(*picker.PercentDic().find("B"), 1.0f);  // not seen before a reset
    picker.resetPercent();
    // A weighs 0 after the reset, so even a low number passes over it to B.
    EXPECT_EQ(picker.pickAt(0.1f), 1);

    // addBalance writes into the caller's dictionary too.
    picker.addBalance("C", 2);
    ASSERT_NE(dic.find("C"), nullptr);
    EXPECT_EQ(*dic.find("C"), 2);

    // A tag the caller removed weighs nothing instead of failing.
    dic.erase("B");
    picker.resetPercent();
    // A weighs 0 and B is gone, so C holds the whole range. The answer is 2, not 1, because the
    // removed tag keeps its slot in the numbering.
    EXPECT_EQ(picker.pickAt(0.1f), 2);
}

TEST(RandomPercentUtilityTest, NothingToDrawGivesNone) {
    RandomPercentUtility empty;
    EXPECT_EQ(empty.pickAt(0.5f), -1);

    // With a total of 0 there is no fraction to compute, so no bounds exist and the pick gives -1.
    auto zeros = weights({{"A", 0}, {"B", 0}});
    RandomPercentUtility picker;
    picker.setBalance(zeros);
    EXPECT_EQ(picker.pickAt(0.0f), -1);
    // A weight set without a reset has no bound yet: still nothing.
    zeros["A"] = 5;
    EXPECT_EQ(picker.pickAt(0.0f), -1);
    picker.resetPercent();
    EXPECT_EQ(picker.pickAt(0.0f), 0);
}

TEST(RandomPercentUtilityTest, HugeWeightsDoNotOverflowTheTotal) {
    // The sum is 4294967294, beyond the range of int. Added up in a wider type it gives bounds of
    // 0.5 and 1.
    auto dic = weights({{"A", INT_MAX}, {"B", INT_MAX}});
    RandomPercentUtility picker;
    picker.setBalance(dic);
    EXPECT_EQ(picker.pickAt(0.25f), 0);
    EXPECT_EQ(picker.pickAt(0.75f), 1);
}

using RandomDrawTest = EngineTest;

TEST_F(RandomDrawTest, DrawUsesTheFractionOfARangeZeroToTwo) {
    auto dic = weights({{"A", 1}, {"B", 2}, {"C", 1}});
    RandomPercentUtility picker;
    picker.setBalance(dic);
    engine::Random mirror(7);  // the engine's seed in this fixture
    // The mirror stays in step only if RandomIndex takes exactly one number per call. A draw of
    // 1.3, for instance, becomes 0.3 and selects B, whose range runs from 0.25 to 0.75.
    for (int i = 0; i < 200; ++i) {
        const float r = mirror.range(0.0f, 2.0f);
        ASSERT_EQ(picker.RandomIndex(), picker.pickAt(r - std::floor(r))) << i;
    }
}

TEST_F(RandomDrawTest, ChancesFollowTheWeights) {
    auto dic = weights({{"A", 1}, {"Z", 0}, {"B", 3}});
    RandomPercentUtility picker;
    picker.setBalance(dic);
    std::map<std::string, int> seen;
    for (int i = 0; i < 4000; ++i) {
        auto tag = picker.RandomItem();
        ASSERT_TRUE(tag.has_value());
        ++seen[*tag];
    }
    EXPECT_EQ(seen.count("Z"), 0u);
    // The expected share is 1/4 of 4000 draws. The standard deviation is about 27, so a margin of
    // 120 is more than four times the normal spread.
    EXPECT_NEAR(seen["A"], 1000, 120);
    EXPECT_NEAR(seen["B"], 3000, 120);

    auto single = weights({{"only", 5}});
    RandomPercentUtility one;
    one.setBalance(single);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(one.RandomItem(), std::optional<std::string>("only"));

    RandomPercentUtility none;
    EXPECT_EQ(none.RandomItem(), std::nullopt);
    EXPECT_EQ(none.RandomIndex(), -1);
}

}  // namespace
}  // namespace toolkit_test
