/*
 * Checks four helpers of toolkit::Utility: amounts written as unit text, saturating powers,
 * callbacks registered under a string key, and component searches down and up a hierarchy. The
 * number tests walk tables of input and expected result and need no engine. The registry tests
 * read the engine log to tell whether a key was already known, since that shows only in which
 * lines are written. The hierarchy tests share one small object tree built before each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "toolkit/util/Utility.h"

namespace toolkit_test {
namespace {

using toolkit::Utility;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// ---- unit notation ----

struct CostCase {
    std::int64_t cost;
    // Ratio between one unit and the next; at 1 or below the amount is expected as plain digits.
    int unitCut;
    const char* text;
};

TEST(CostLongToStringTest, WritesTheUnitNotation) {
    // A unit is used only once the amount exceeds its power: 100000000 is exactly 10000^2 and
    // stays 10000.00만, one more makes 1.00억. For 12345, 12345 / 10000 gives 1 with 2345 left, and
    // 2345 * 100 / 10000 cuts to 23. Negative amounts keep plain digits.
    const CostCase cases[] = {
        {0, 10000, "0"},
        {9999, 10000, "9999"},
        {10000, 10000, "10000"},  // an exact power stays in the lower unit
        {10001, 10000, "1.00만"},
        {10500, 10000, "1.05만"},  // hundredths zero-padded
        {12345, 10000, "1.23만"},
        {12399, 10000, "1.23만"},  // truncated, not rounded
        {99999999, 10000, "9999.99만"},
        {100000000, 10000, "10000.00만"},
        {100000001, 10000, "1.00억"},
        {123456789, 10000, "1.23억"},
        {1234567890123, 10000, "1.23조"},
        {10000000000000001, 10000, "1.00경"},
        {-5, 10000, "-5"},
        {-123456789, 10000, "-123456789"},
        {kMin, 10000, "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::costLongToString(c.cost, c.unitCut), c.text) << c.cost;
}

// 경 stands for 10000^4 = 10^16, so 10^17 reads 10.00경. The next power, 10^20, wraps to
// 7766279631452241920 in 64 bits; the rows at that value and one above it would differ if a
// wrapped power were ever compared.
TEST(CostLongToStringTest, EndsWithSensibleTextWhereThePowersWouldOverflow) {
    // 10000^5 no longer fits in 64 bits; the search must stop in "경" for everything above.
    const CostCase cases[] = {
        {100000000000000000, 10000, "10.00경"},
        {7766279631452241920, 10000, "776.62경"},  // where the unguarded power wrapped
        {7766279631452241921, 10000, "776.62경"},
        {kMax, 10000, "922.33경"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::costLongToString(c.cost, c.unitCut), c.text) << c.cost;
}

TEST(CostLongToStringTest, OddUnitCutsStayWellDefined) {
    // For 299 with cut 150 the remainder is 149, and 149 * 100 / 150 gives 99. In the last row the
    // top unit is 2^12 = 4096: kMax / 4096 is 2251799813685247 with 4095 left, hence .99.
    const CostCase cases[] = {
        {12345, 1, "12345"},  // no unit to count in
        {12345, 0, "12345"},
        {12345, -10000, "12345"},
        {15, 10, "1.50만"},    // a unit smaller than 100 still gets two decimals
        {299, 150, "1.99만"},  // hundredths stay below 100 for a unit not divisible by 100
        {12345, 10, "1.23경"},
        {kMax, 2, "2251799813685247.99G"},  // past the last unit name: counted in the last
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::costLongToString(c.cost, c.unitCut), c.text)
            << c.cost << " / " << c.unitCut;
}

struct PowCase {
    std::int64_t value;
    // Number of extra multiplications, so the exponent is count + 1; zero or less returns the
    // value unchanged.
    int count;
    std::int64_t result;
};

TEST(PowLongTest, RaisesToCountPlusOneAndSaturates) {
    // The sign of an overflow follows the parity of count + 1: (-2)^64 is positive and ends at
    // kMax, (-3)^41 is negative and ends at kMin. With INT_MAX the exponent is 2^31, which does
    // not fit in an int, yet it must still count as even and give 1 for -1.
    const PowCase cases[] = {
        {10, 0, 10},
        {10, -3, 10},
        {10, 1, 100},
        {10, 2, 1000},
        {10000, 3, 10000000000000000},
        {10000, 4, kMax},
        {10000, 40, kMax},
        {2, 61, std::int64_t{1} << 62},
        {2, 62, kMax},
        {-2, 62, kMin},  // exactly representable
        {-2, 63, kMax},
        {-3, 40, kMin},  // odd power of a negative overflows downwards
        {0, 5, 0},
        {1, INT_MAX, 1},
        {-1, INT_MAX, 1},
        {-1, INT_MAX - 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::powLong(c.value, c.count), c.result)
            << c.value << "^(" << c.count << "+1)";
}

// ---- observer registry ----
// The registry is global and outlives each test: every test uses keys no other run has seen.
class ObserverTest : public EngineTest {
  protected:
    // The counter is shared by all tests of the process and never restarts, so repeating a test in
    // the same run also gets a new key. Subscribers here capture test locals by reference, so a
    // key must not be called once its test has returned.
    static std::string key(const std::string& name) {
        static int run = 0;
        return name + "#" + std::to_string(++run);
    }
};

TEST_F(ObserverTest, FirstSubscriptionRegistersTheKeyAndCallsRunInOrder) {
    const std::string orderKey = key("obs.order");
    std::vector<int> order;
    Utility::subscribeObserver(orderKey, [&] { order.push_back(1); });
    Utility::subscribeObserver(orderKey, [&] { order.push_back(2); });
    // Two subscriptions, one line: only the first finds the key missing.
    EXPECT_EQ(log().count("set Key" + orderKey), 1);
    Utility::callObserver(orderKey);
    Utility::callObserver(orderKey);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_FALSE(log().contains("Call Key" + orderKey));
}

// The first call leaves an entry behind, so the later subscription logs no "set Key" line and the
// second call adds no further "Call Key" line.
TEST_F(ObserverTest, CallingAnUnknownKeyLogsAndRegistersIt) {
    const std::string unknownKey = key("obs.unknown");
    Utility::callObserver(unknownKey);
    EXPECT_EQ(log().count("Call Key" + unknownKey), 1);
    int calls = 0;
    Utility::subscribeObserver(unknownKey, [&] { ++calls; });
    EXPECT_FALSE(log().contains("set Key" + unknownKey));
    Utility::callObserver(unknownKey);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log().count("Call Key" + unknownKey), 1);
}

TEST_F(ObserverTest, ReleasingTheOnlySubscriberLeavesTheNoOpList) {
    const std::string releaseKey = key("obs.release");
    int calls = 0;
    const auto id = Utility::subscribeObserver(releaseKey, [&] { ++calls; });
    Utility::releaseObserver(releaseKey, id);
    Utility::releaseObserver(releaseKey, id);  // twice: nothing more to remove
    Utility::callObserver(releaseKey);
    EXPECT_EQ(calls, 0);
    // The one entry left is the no-op, which keeps the key known and the call above quiet.
    EXPECT_EQ(Utility::getObserver(releaseKey).size(), 1u);
    EXPECT_FALSE(log().contains("Call Key" + releaseKey));
}

// Both subscriptions hold the same callable, so only the id can tell them apart; removal by
// callable would leave 0 calls or 2.
TEST_F(ObserverTest, ReleaseRemovesOnlyThatSubscription) {
    const std::string twiceKey = key("obs.twice");
    int calls = 0;
    auto same = [&] { ++calls; };
    Utility::subscribeObserver(twiceKey, same);
    const auto second = Utility::subscribeObserver(twiceKey, same);
    Utility::releaseObserver(twiceKey, second);
    Utility::callObserver(twiceKey);
    EXPECT_EQ(calls, 1);
}

TEST_F(ObserverTest, ReleaseOnAnUnknownKeyRegistersItQuietly) {
    const std::string relUnknownKey = key("obs.relUnknown");
    Utility::releaseObserver(relUnknownKey, 12345);
    Utility::subscribeObserver(relUnknownKey, [] {});
    EXPECT_FALSE(log().contains("set Key" + relUnknownKey));
    Utility::callObserver(relUnknownKey);
    EXPECT_FALSE(log().contains("Call Key" + relUnknownKey));
}

// Ids must not start over after a clear. If the new subscriber were given oldId again, the stale
// release would remove it and after would stay 0.
TEST_F(ObserverTest, ClearDropsEveryoneAndOldIdsCannotHitNewSubscribers) {
    const std::string clearKey = key("obs.clear");
    const std::string neverSeenKey = key("obs.neverSeen");
    int before = 0, after = 0;
    const auto oldId = Utility::subscribeObserver(clearKey, [&] { ++before; });
    Utility::clearObserver(clearKey);
    Utility::subscribeObserver(clearKey, [&] { ++after; });
    Utility::releaseObserver(clearKey, oldId);  // stale id from before the clear
    Utility::callObserver(clearKey);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);

    Utility::clearObserver(neverSeenKey);  // absent: nothing, and it stays absent
    Utility::callObserver(neverSeenKey);
    // The logged line proves that clearing did not create the key, unlike a release, which
    // registers an unknown one.
    EXPECT_EQ(log().count("Call Key" + neverSeenKey), 1);
}

// The first release registers the key, so the following ids are tried against a list holding just
// the no-op.
TEST_F(ObserverTest, NoOpEntryCannotBeReleased) {
    const std::string guessKey = key("obs.guess");
    // Ids are small counters, so a caller could pass the no-op's by mistake.
    for (engine::CallbackId id = 0; id < 4; ++id)
        Utility::releaseObserver(guessKey, id);
    EXPECT_EQ(Utility::getObserver(guessKey).size(), 1u);
}

TEST_F(ObserverTest, OwnedSubscriberGoesWithItsOwner) {
    const std::string ownedKey = key("obs.owned");
    int calls = 0;
    auto* owner = engine::GameObject::create("Menu");
    Utility::subscribeObserver(
        ownedKey, [&] { ++calls; }, owner);
    engine::GameObject::destroy(owner);
    // The subscription has to be gone by the frame after the destroy; the test does not ask for it
    // sooner.
    eng().stepFrames(1);
    Utility::callObserver(ownedKey);
    EXPECT_EQ(calls, 0);
}

// ---- hierarchy searches ----

struct Marker : engine::Component {};

// Tree shared by the search tests. The markers m5 and m6 from the sketch have no fields, because
// no search may return them.
class HierarchyTest : public EngineTest {
  protected:
    // root(m1) > a(m2, m3) > a1(m4)
    //          > b [inactive](m5) > b1(m6)
    //          > c > c1(m7)
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::create("root");
        m1 = root->addComponent<Marker>();
        a = engine::GameObject::create("a", &root->transform());
        m2 = a->addComponent<Marker>();
        m3 = a->addComponent<Marker>();
        a1 = engine::GameObject::create("a1", &a->transform());
        m4 = a1->addComponent<Marker>();
        auto* b = engine::GameObject::create("b", &root->transform());
        b->addComponent<Marker>();
        engine::GameObject::create("b1", &b->transform())->addComponent<Marker>();
        // Only b is switched off; b1 stays active itself but is hidden through its parent.
        b->setActive(false);
        c = engine::GameObject::create("c", &root->transform());
        c1 = engine::GameObject::create("c1", &c->transform());
        m7 = c1->addComponent<Marker>();
    }
    engine::GameObject *root, *a, *a1, *c, *c1;
    Marker *m1, *m2, *m3, *m4, *m7;
};

// The start object's own markers come first, then each active child's subtree in order, which puts
// m4 under a ahead of m7 under c.
TEST_F(HierarchyTest, ChildSearchCollectsActiveSubtreeOnceDepthFirst) {
    EXPECT_EQ(Utility::CycleChildComponent<Marker>(&root->transform()),
              (std::vector<Marker*>{m1, m2, m3, m4, m7}));
    // A list passed in keeps its entries and gains no duplicates.
    EXPECT_EQ(Utility::CycleChildComponent<Marker>(&root->transform(), {m4}),
              (std::vector<Marker*>{m4, m1, m2, m3, m7}));
    EXPECT_EQ(Utility::CycleChildComponent<Marker>(&c->transform()), std::vector<Marker*>{m7});
    // Without a start object the passed list comes back unchanged.
    EXPECT_EQ(Utility::CycleChildComponent<Marker>(nullptr, {m2}), std::vector<Marker*>{m2});
    root->setActive(false);
    EXPECT_TRUE(Utility::CycleChildComponent<Marker>(&root->transform()).empty());
}

TEST_F(HierarchyTest, ChildSearchWithNothingToFindGivesAnEmptyList) {
    auto* lone = engine::GameObject::create("lone");
    engine::GameObject::create("child", &lone->transform());
    EXPECT_TRUE(Utility::CycleChildComponent<Marker>(&lone->transform()).empty());
}

// From a1 the levels give m4, then m2 (m3 is second on the same object and is left out), then m1.
// From c1, both c and root lead to m1, which is listed once.
TEST_F(HierarchyTest, ParentSearchTakesTheNearestAtEachLevelOnce) {
    EXPECT_EQ(Utility::CycleParentComponent<Marker>(&a1->transform()),
              (std::vector<Marker*>{m4, m2, m1}));
    // c has none of its own, so its level finds root's again.
    EXPECT_EQ(Utility::CycleParentComponent<Marker>(&c1->transform()),
              (std::vector<Marker*>{m7, m1}));
    EXPECT_TRUE(Utility::CycleParentComponent<Marker>(nullptr).empty());
}

}  // namespace
}  // namespace toolkit_test
