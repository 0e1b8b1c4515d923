#pragma once
// The gifts' spawner: the drone and the drop boxes come on the farm model's waits, at random
// points of their areas around the gift centre (a box on the nearest clear ground there). Each
// frame it tells the model how many gifts are out and places the ones that came due.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "farm/field/FieldControl.h"
#include "farm/field/FieldKit.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Frame.h"
#include "farm/model/Gifts.h"
#include "toolkit/singleton/Singleton.h"

namespace engine {
class GameObject;
}

namespace farm {

class DroneItem;
class DropBoxItem;
class MergeDataManager;
struct RareBoxOffer;

class GiftSpawner : public toolkit::SingletonSetting<GiftSpawner>, protected ModelUser {
  public:
    // Stands in the game scene: never made on demand.
    static constexpr bool kCreateCheck = false;

    // Set by the scene builder: the centre of the drone's start area and of the boxes' landing
    // area, their half-sizes, the box template and the scene's one drone; the controller's side
    // of the field (the boxes keep off its basket), the scene's services and the chicken spawner,
    // handed to each box.
    engine::Ref<engine::GameObject> createPivot;
    engine::Prefab dropBoxPrefab;
    engine::Vec2 createDropBoxRange{2.2f, 3.5f};
    engine::Ref<DroneItem> drone;
    engine::Vec2 createDroneRange{0.3f, 1.5f};
    engine::Ref<FieldControl> control;
    FieldKit kit;
    engine::Ref<MergeDataManager> chickens;
    // The chicken box popup, handed to every box that lands (set by the screens).
    std::function<void(const RareBoxOffer&)> rareBoxPopup;

    void AwakeAfter() override;

    // The waits, as the farm's model keeps them.
    float dropDelayTime() const;
    float dropDelayTemp() const;
    float droneDelayTime() const;
    float droneDelayTemp() const;
    // Sends the drone out with a drawn gift, or with the one given (ten times after a video).
    void createDroneItem();
    void createDroneItem(DroneKind droneKind, int basicAmount);
    // Drops a box with drawn content, or with the content given; answers it.
    DropBoxItem* createDropBoxItem();
    DropBoxItem* createDropBoxItem(const DropBoxContent& content);
    void setDroneDelay();
    void setDropDelay();
    // Boxes on the field, as they count themselves.
    int boxesOut() const;

  private:
    // The model's frame (ModelHost): the spawner counts the boxes and the drone out, and places
    // the gifts that came due.
    void countGifts(FieldCensus& field);
    void placeGifts(const GiftsDue& due);
    engine::Vec3 giftPoint(engine::Vec2 range, float z) const;
    // Where a box drawn to land at `drawn` comes down: apart from the other boxes, the chickens
    // and the basket when there is room.
    engine::Vec3 boxLanding(engine::Vec3 drawn) const;
    static constexpr float kBoxClearance = 1.3f;  // a box's half size and a chicken's reach
    static constexpr int kBoxRings = 3;
    static constexpr int kBoxesPerRing = 8;
};

}  // namespace farm
