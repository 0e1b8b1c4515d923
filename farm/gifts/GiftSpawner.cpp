/*
 * Brings gifts onto the field when the farm model says they are due. AwakeAfter hooks two handlers
 * into the model host: one reports how many boxes are out and whether the drone is, the other
 * turns due gifts into a drone flight or a box from the pool. Both kinds start from a random point
 * around the pivot, but a box is then shifted to clearer ground. The waits and the draws belong to
 * the model; the methods for them here just pass the call on.
 */
#include "farm/gifts/GiftSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "farm/field/FieldLayout.h"
#include "farm/field/FreeSpot.h"
#include "farm/field/Layers.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/DropBoxItem.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Amounts.h"
#include "toolkit/pool/PoolingSystem.h"

namespace farm {

namespace {

using BoxPool = toolkit::PoolingSystemSingle<DropBoxItem>;

// Nearer the camera than the field's actors (the touch itself goes to what is drawn on top).
constexpr float kDroneZ = -1.0f;
constexpr float kBoxZ = -0.5f;

}  // namespace

void GiftSpawner::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    // An instance that did not become the singleton must not subscribe, or each due gift would be
    // placed twice.
    if (!isRegistered()) return;
    if (ModelHost* host = hostOrNull()) {
        host->census.add([this](FieldCensus& field) { countGifts(field); }, this);
        host->stepped.add([this](const FrameStep& step) { placeGifts(step.gifts); }, this);
    }
}

float GiftSpawner::dropDelayTime() const {
    return model().giftTimers().dropDelayTime;
}

float GiftSpawner::dropDelayTemp() const {
    return model().giftTimers().dropDelayTemp;
}

float GiftSpawner::droneDelayTime() const {
    return model().giftTimers().droneDelayTime;
}

float GiftSpawner::droneDelayTemp() const {
    return model().giftTimers().droneDelayTemp;
}

void GiftSpawner::setDroneDelay() {
    model().setDroneDelay();
}

void GiftSpawner::setDropDelay() {
    model().setDropDelay();
}

int GiftSpawner::boxesOut() const {
    const BoxPool* pool = kit.pools.boxes.get();
    return pool ? pool->ActiveCount() : 0;
}

// A drone stopped under its popup still counts as out, since only endCall clears its flag.
void GiftSpawner::countGifts(FieldCensus& field) {
    DroneItem* d = drone.get();
    field.boxesOut = boxesOut();
    field.droneOut = d && d->IsOnEnable();
}

void GiftSpawner::placeGifts(const GiftsDue& due) {
    if (due.dropBox) createDropBoxItem();
    // No drone in the scene: its wait runs on and nothing flies.
    if (due.drone && drone) createDroneItem();
}

// Draws evenly from a rectangle whose half-sizes are `range`: a pivot at (0, 1) with a range of
// (2.2, 3.5) gives x from -2.2 to 2.2 and y from -2.5 to 4.5.
engine::Vec3 GiftSpawner::giftPoint(engine::Vec2 range, float z) const {
    engine::Vec3 centre;
    if (engine::GameObject* pivot = createPivot.get()) centre = pivot->transform().position();
    engine::Random& rng = engine::rng();
    const float x = rng.range(-range.x, range.x);
    const float y = rng.range(-range.y, range.y);
    return {centre.x + x, centre.y + y, z};
}

engine::Vec3 GiftSpawner::boxLanding(engine::Vec3 drawn) const {
    // The drawn point if it is clear of the other boxes, the chickens and the basket, else the
    // nearest clear point around it inside the gift area and the field.
    engine::Vec3 centre;
    if (engine::GameObject* pivot = createPivot.get()) centre = pivot->transform().position();
    SpotRule rule;
    rule.clearance = kBoxClearance;
    rule.mask = engine::LayerMask::of({layers::kGift, layers::kChicken});
    // The overlap of the gift area and the field: the larger of the two lower edges here, the
    // smaller of the two upper edges below.
    rule.min = {std::max(centre.x - createDropBoxRange.x, field::kChickenMin.x),
                std::max(centre.y - createDropBoxRange.y, field::kChickenMin.y)};
    rule.max = {std::min(centre.x + createDropBoxRange.x, field::kChickenMax.x),
                std::min(centre.y + createDropBoxRange.y, field::kChickenMax.y)};
    // Without a basket the radius keeps its 0, which means there is nothing to keep off.
    if (const engine::Transform* b = control ? control->basket() : nullptr) {
        rule.keepOff = b->position().xy();
        rule.keepOffRadius = kBoxClearance;
    }
    // Offers 1 + 3 * 8 = 25 candidates: the drawn point, then rings at 1.3, 2.6 and 3.9 from it.
    // The drawn point comes first, so it is kept when it is clear; when none is clear, the least
    // crowded one is taken.
    const engine::Vec2 spot =
        pickFreeSpot(ringsAround(drawn.xy(), 0, kBoxClearance, kBoxRings, kBoxesPerRing), rule);
    return {spot.x, spot.y, drawn.z};
}

void GiftSpawner::createDroneItem() {
    const DroneGift gift = model().drawDroneGift();
    createDroneItem(gift.kind, gift.basic);
}

// There is one drone, so a call while it is out restarts its flight with the new gift.
void GiftSpawner::createDroneItem(DroneKind droneKind, int basicAmount) {
    DroneItem* d = drone.get();
    if (!d) return;
    // A gift is worth at least 1, and the video amount is worked out from the raised figure.
    const std::int32_t basic = std::max(1, basicAmount);
    d->setPosition(giftPoint(createDroneRange, kDroneZ));
    d->setData(droneKind, basic, satMul<std::int32_t>(basic, gifts::kAdTimes));
}

DropBoxItem* GiftSpawner::createDropBoxItem() {
    return createDropBoxItem(model().drawDropBox());
}

DropBoxItem* GiftSpawner::createDropBoxItem(const DropBoxContent& content) {
    BoxPool* pool = kit.pools.boxes.get();
    DropBoxItem* box = pool ? pool->newItem(dropBoxPrefab) : nullptr;
    if (!box) return nullptr;
    // All of this must be in place before setActive below, which runs the box's onEnable.
    box->setData(content.rare, content.rareLv, content.basicLv);
    box->openPopup = rareBoxPopup;
    box->control = control;
    box->kit = kit;
    box->chickens = chickens;
    // Chosen while the box is still switched off, so its own collider is not among the things in
    // the way.
    box->transform().setPosition(boxLanding(giftPoint(createDropBoxRange, kBoxZ)));
    box->gameObject().setActive(true);
    return box;
}

}  // namespace farm
