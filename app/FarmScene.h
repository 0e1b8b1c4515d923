#pragma once
// The game scene: the farm's managers in the order their set-ups read one another, the camera,
// the field with its floor, basket and spawn centre, and the head-up display, placed for a
// 1080 x 1920 portrait screen. Object names are stable: the automation
// finds buttons and counters by them.
#include "engine/core/Scene.h"
#include "farm/field/FieldKit.h"

namespace app {

// Names of the objects that scripts and tests look up.
namespace farm_names {
inline constexpr const char* kGameManager = "GameManager";
inline constexpr const char* kBuyChickenButton = "BuyChickenButton";
inline constexpr const char* kAutoMergeButton = "AutoMergeButton";
inline constexpr const char* kCollectAllButton = "CollectAllButton";
inline constexpr const char* kGoldText = "GoldText";
inline constexpr const char* kGemText = "GemText";
inline constexpr const char* kEggStockText = "EggStockText";
inline constexpr const char* kEggGauge = "EggGauge";
inline constexpr const char* kChickenGauge = "ChickenGauge";
inline constexpr const char* kEggCountText = "EggCountText";
inline constexpr const char* kChickenCountText = "ChickenCountText";
inline constexpr const char* kChickenPriceText = "ChickenPriceText";
inline constexpr const char* kResetPanel = "ResetPanel";
inline constexpr const char* kOptionMenuSlot = "OptionMenuSlot";
inline constexpr const char* kResetInput = "ResetInput";
inline constexpr const char* kResetConfirmButton = "ResetConfirmButton";
inline constexpr const char* kResetCloseButton = "ResetCloseButton";
inline constexpr const char* kBgmSource = "BgmSource";
// Gifts and buffs.
inline constexpr const char* kDrone = "Drone";
inline constexpr const char* kDjChicken = "DjChicken";
inline constexpr const char* kFastLayingEffect = "FastLayingEffect";
inline constexpr const char* kAutoEggBuffButton = "AutoEggBuffButton";
inline constexpr const char* kFastLayingBuffButton = "FastLayingBuffButton";
inline constexpr const char* kGemRewardButton = "GemRewardButton";
inline constexpr const char* kAutoEggBuffTimeText = "AutoEggBuffTimeText";
inline constexpr const char* kFastLayingBuffTimeText = "FastLayingBuffTimeText";
inline constexpr const char* kGemRewardTimeText = "GemRewardTimeText";
}  // namespace farm_names

void buildFarmScene(engine::Scene& scene);

// The field's pools, taken from the registry once while a scene is built; the builder hands them
// to every part that takes or counts the field's actors (tests that place their own managers
// take them the same way).
farm::FieldPools takeFieldPools();

}  // namespace app
