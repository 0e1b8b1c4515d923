// The areas the software renderer draws again: what changed between two pictures, nothing else.
#include <gtest/gtest.h>

#include "engine/backend/sdl/DirtyAreas.h"

namespace {

using engine::ScreenRect;
using engine::sdl::changedAreas;
using engine::sdl::DrawnItem;

// Compares two lists of drawn items, each a digest of its look with its box, and checks which
// screen areas changedAreas answers. The first test alters one picture in several ways and asks
// that the changed places be covered, in few areas and without the whole background. The second
// checks how areas are joined, by overlap and by sheer number.
DrawnItem item(std::uint64_t digest, float x, float y, float w = 10, float h = 10) {
    return {digest, {x, y, w, h}};
}

// Exact comparison is enough here, as the coordinates are small whole numbers that floating point
// holds exactly.
bool sameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Every changed item's box lies inside some area.
bool covered(const std::vector<ScreenRect>& areas, const ScreenRect& box) {
    // The box has to fit in a single area; one that is covered only by two areas together counts
    // as not covered.
    for (const ScreenRect& a : areas)
        if (box.x >= a.x && box.y >= a.y && box.x + box.w <= a.x + a.w &&
            box.y + box.h <= a.y + a.h)
            return true;
    return false;
}

TEST(DirtyAreasTest, OnlyWhatChangedIsDrawnAgain) {
    const std::vector<DrawnItem> shown = {item(1, 0, 0, 100, 100), item(2, 10, 10), item(3, 50, 50),
                                          item(4, 80, 0)};
    struct Case {
        const char* name;
        std::vector<DrawnItem> next;
        std::vector<ScreenRect> mustCover;
        // An upper limit, so joining areas is allowed; 0 for the same picture means that nothing
        // may be drawn.
        std::size_t atMost;  // areas
    };
    const Case cases[] = {
        {"the same picture", shown, {}, 0},
        {"one item changed in place",
         {shown[0], item(9, 10, 10), shown[2], shown[3]},
         {{10, 10, 10, 10}},
         1},
        {"one item moved: its old and its new place",
         {shown[0], shown[1], item(3, 70, 70), shown[3]},
         {{50, 50, 10, 10}, {70, 70, 10, 10}},
         2},
        {"an item added on top",
         [&] {
             // Works on a copy, because shown is the first picture for each case.
             auto n = shown;
             n.push_back(item(5, 30, 30));
             return n;
         }(),
         {{30, 30, 10, 10}},
         1},
        {"an item gone from the middle: only where it was",
         {shown[0], shown[2], shown[3]},
         {{10, 10, 10, 10}},
         1},
        {"two items swapped in the order: both places",
         {shown[0], shown[2], shown[1], shown[3]},
         {{10, 10, 10, 10}, {50, 50, 10, 10}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto areas = changedAreas(shown, c.next);
        EXPECT_LE(areas.size(), c.atMost);
        for (const ScreenRect& box : c.mustCover)
            EXPECT_TRUE(covered(areas, box));
        // Nothing unchanged far away is drawn: the background's box is never wholly in.
        for (const ScreenRect& a : areas)
            EXPECT_FALSE(sameRect(a, shown[0].box));
    }
}

TEST(DirtyAreasTest, OverlappingAreasMergeAndManyBecomeOne) {
    // Two changes that overlap are one area.
    const std::vector<DrawnItem> a = {item(1, 0, 0), item(2, 5, 5)};
    // Same boxes with new digests, so both items count as changed. They span 0 to 10 and 5 to 15
    // on each axis, which joins into one square of 15.
    const std::vector<DrawnItem> b = {item(7, 0, 0), item(8, 5, 5)};
    const auto merged = changedAreas(a, b);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_TRUE(sameRect(merged[0], {0, 0, 15, 15}));

    // Changes scattered past the limit become the one area round them all.
    std::vector<DrawnItem> before, after;
    // Boxes 10 wide at steps of 50 leave gaps of 40, so nothing overlaps and only the number of
    // changes can bring them together.
    for (int i = 0; i < 20; ++i) {
        before.push_back(item(100 + i, float(i) * 50, 0));
        after.push_back(item(200 + i, float(i) * 50, 0));
    }
    const auto one = changedAreas(before, after);
    ASSERT_EQ(one.size(), 1u);
    // The last box starts at 19 * 50 = 950 and is 10 wide, so the joined area ends at 960.
    EXPECT_TRUE(sameRect(one[0], {0, 0, 19 * 50 + 10, 10}));
}

}  // namespace
