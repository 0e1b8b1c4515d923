/*
 * Pins the exact text that DebugUtils::ToString gives for lists, arrays, dictionaries and pointers
 * to them. Elements are joined with a comma and a space inside braces, dictionary entries are
 * written as key:value, and nested containers follow the same rules.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/OrderedDict.h"
#include "toolkit/util/DebugUtils.h"

namespace toolkit_test {
namespace {

using toolkit::DebugUtils;

TEST(DebugUtilsTest, ListsAndArrays) {
    const std::vector<int> v{1, 2, 3};
    const std::vector<int> none;
    const int raw[] = {4, 5};
    const std::array<std::string, 2> words{"알", "닭"};
    const std::vector<std::vector<int>> nested{{1}, {}, {2, 3}};
    EXPECT_EQ(DebugUtils::ToString(v), "{1, 2, 3}");
    EXPECT_EQ(DebugUtils::ToString(none), "{}");
    EXPECT_EQ(DebugUtils::ToString(raw), "{4, 5}");
    EXPECT_EQ(DebugUtils::ToString(words), "{알, 닭}");
    EXPECT_EQ(DebugUtils::ToString(nested), "{{1}, {}, {2, 3}}");
    // A pointer prints the contents of its container, not an address, and a null pointer prints
    // the word null.
    EXPECT_EQ(DebugUtils::ToString(&v), "{1, 2, 3}");
    EXPECT_EQ(DebugUtils::ToString(static_cast<const std::vector<int>*>(nullptr)), "null");
}

TEST(DebugUtilsTest, DictionariesInTheirOwnOrder) {
    engine::OrderedDict<int> counts;
    counts["b"] = 2;
    counts["a"] = 1;
    EXPECT_EQ(DebugUtils::ToString(counts), "{b:2, a:1}");
    // The map is filled with key 2 first but prints 1 first, because std::map iterates by key. The
    // OrderedDict above keeps insertion order instead.
    const std::map<int, float> sorted{{2, 0.5f}, {1, 1.25f}};
    EXPECT_EQ(DebugUtils::ToString(sorted), "{1:1.25, 2:0.5}");
    engine::OrderedDict<std::vector<int>> lists;
    lists["x"] = {1, 2};
    EXPECT_EQ(DebugUtils::ToString(lists), "{x:{1, 2}}");
    EXPECT_EQ(DebugUtils::ToString(engine::OrderedDict<int>{}), "{}");
    EXPECT_EQ(DebugUtils::ToString(static_cast<engine::OrderedDict<int>*>(nullptr)), "null");
}

}  // namespace
}  // namespace toolkit_test
