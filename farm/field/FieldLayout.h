#pragma once
// Where things happen on the field, in world units. The camera's half-height is 9.6, so the
// 1080 x 1920 screen spans x -5.4..5.4 and y -9.6..9.6, a hundred canvas units to a world unit.
//
// Panels stand over the world along all four edges: the top bar with the gauges under it, the
// bottom bar on the banner's strip, the buyer list down the left side, and the column of menu and
// buff buttons down the right side. The field is what they leave free, and everything of the play
// (chickens, walking, held or merging, and eggs) keeps inside it, so no panel but a popup ever
// covers it.
#include "engine/core/Math.h"

namespace farm::field {

// ---- the panels, in canvas units (y down from the top edge, x from the left)
inline constexpr float kTopPanelsHeight = 234;     // the top bar (150) and the gauges under it
inline constexpr float kBottomPanelsHeight = 390;  // the bottom bar (240) on the banner (150)
inline constexpr float kBuyerListLeft = 10;
inline constexpr float kBuyerListWidth = 196;
inline constexpr float kRightColumnMargin = 20;  // from the screen's right edge
inline constexpr float kRightColumnWidth = 140;
inline constexpr float kPanelGap = 10;  // bare ground between a side panel and the field

// ---- the free field, in world units
inline constexpr float kScreenHalfWidth = 5.4f;
inline constexpr float kScreenHalfHeight = 9.6f;
inline constexpr float kFieldLeft =
    -kScreenHalfWidth + (kBuyerListLeft + kBuyerListWidth + kPanelGap) / 100;
inline constexpr float kFieldRight =
    kScreenHalfWidth - (kRightColumnMargin + kRightColumnWidth + kPanelGap) / 100;
inline constexpr float kFieldTop = kScreenHalfHeight - kTopPanelsHeight / 100;
inline constexpr float kFieldBottom = -kScreenHalfHeight + kBottomPanelsHeight / 100;

// How far a chicken reaches from its position (the middle of its body): half its width to each
// side, its feet below, its comb above (the top kinds are a third bigger than the first).
inline constexpr float kChickenHalfWidth = 1.1f;
inline constexpr float kChickenBelow = 1.0f;
inline constexpr float kChickenAbove = 1.35f;
// An egg's half width and half height.
inline constexpr float kEggHalfSize = 0.35f;

// Chicken positions: walking, wandering targets, a held chicken, a merge.
inline constexpr engine::Vec2 kChickenMin{kFieldLeft + kChickenHalfWidth,
                                          kFieldBottom + kChickenBelow};
inline constexpr engine::Vec2 kChickenMax{kFieldRight - kChickenHalfWidth - 0.1f,
                                          kFieldTop - kChickenAbove};

// The farm scene places MergeDataManager::createPivot here.
inline constexpr engine::Vec3 kFieldCentre{(kChickenMin.x + kChickenMax.x) / 2,
                                           (kChickenMin.y + kChickenMax.y) / 2, 0};
// Half-width and half-height around the centre: wander targets, and (a little inside them) new
// chickens.
inline constexpr engine::Vec2 kMoveRange{(kChickenMax.x - kChickenMin.x) / 2,
                                         (kChickenMax.y - kChickenMin.y) / 2};
inline constexpr engine::Vec2 kSpawnRange{kMoveRange.x - 0.4f, kMoveRange.y - 0.8f};

// Eggs that chickens push about are kept inside this box, so none is lost off screen or under a
// panel (an egg there would still count against the egg field maximum).
inline constexpr engine::Vec2 kEggMin{kFieldLeft + kEggHalfSize, kFieldBottom + kEggHalfSize};
inline constexpr engine::Vec2 kEggMax{kFieldRight - kEggHalfSize, kFieldTop - kEggHalfSize};

// Eggs keep this far from the basket's position, so the basket always shows.
inline constexpr float kBasketKeepOff = 1.1f;

// The egg floor's touch area: the free field.
inline constexpr engine::Vec3 kFloorCentre{(kFieldLeft + kFieldRight) / 2,
                                           (kFieldTop + kFieldBottom) / 2, 0};
inline constexpr engine::Vec2 kFloorSize{kFieldRight - kFieldLeft, kFieldTop - kFieldBottom};

// A position held inside the chickens' box.
inline engine::Vec3 keepChickenInField(engine::Vec3 p) {
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {clamp(p.x, kChickenMin.x, kChickenMax.x), clamp(p.y, kChickenMin.y, kChickenMax.y),
            p.z};
}

}  // namespace farm::field
