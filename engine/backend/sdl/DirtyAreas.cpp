/*
 * Works out which rectangles must be drawn again by comparing two lists of drawn items in order.
 * changedAreas skips the equal items at both ends and passes the boxes in between to add, which
 * unites overlapping ones as they come in. The list therefore never holds two overlapping areas,
 * and no pixel counts twice in areaOf.
 */
#include "engine/backend/sdl/DirtyAreas.h"

#include <algorithm>

namespace engine::sdl {

// Strict comparisons: boxes that only share an edge, such as x 0 to 10 and x 10 to 20, stay
// separate.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

float areaOf(const std::vector<ScreenRect>& rects) {
    float sum = 0;
    for (const ScreenRect& r : rects)
        sum += r.w * r.h;
    return sum;
}

namespace {

void add(std::vector<ScreenRect>& areas, ScreenRect r) {
    // An empty box touches no pixel, yet unite would stretch an area to reach it.
    if (r.w <= 0 || r.h <= 0) return;
    // Merging may make an area reach others: go on until none overlaps the new one.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = areas.begin(); it != areas.end(); ++it)
            if (overlaps(*it, r)) {
                r = unite(*it, r);
                areas.erase(it);
                merged = true;
                // The erase made the iterator invalid, and the grown r may now reach areas already
                // passed, so the scan starts over.
                break;
            }
    }
    areas.push_back(r);
}

bool same(const DrawnItem& a, const DrawnItem& b) {
    return a.digest == b.digest && a.box.x == b.box.x && a.box.y == b.box.y && a.box.w == b.box.w &&
           a.box.h == b.box.h;
}

}  // namespace

std::vector<ScreenRect> changedAreas(const std::vector<DrawnItem>& before,
                                     const std::vector<DrawnItem>& after) {
    std::vector<ScreenRect> areas;
    // The common start and end; what lies between differs.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && same(before[head], after[head]))
        ++head;
    std::size_t tail = 0;
    // Stopping at head keeps an item from counting at both ends: for A A before and A after, head
    // is 1 and tail stays 0, so the second A's box is dirtied.
    while (tail < before.size() - head && tail < after.size() - head &&
           same(before[before.size() - 1 - tail], after[after.size() - 1 - tail]))
        ++tail;
    const std::size_t endBefore = before.size() - tail, endAfter = after.size() - tail;
    if (endBefore - head == endAfter - head) {
        // As many items as before: those that differ, one by one.
        for (std::size_t i = head; i < endBefore; ++i)
            if (!same(before[i], after[i])) {
                add(areas, before[i].box);
                add(areas, after[i].box);
            }
    } else {
        for (std::size_t i = head; i < endBefore; ++i)
            add(areas, before[i].box);
        for (std::size_t i = head; i < endAfter; ++i)
            add(areas, after[i].box);
    }
    if (areas.size() > kMaxDirtyAreas) {
        ScreenRect all = areas.front();
        for (const ScreenRect& r : areas)
            all = unite(all, r);
        areas = {all};
    }
    return areas;
}

}  // namespace engine::sdl
