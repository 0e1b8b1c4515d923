// The model's gifts: the drone and drop-box waits, what a drone carries and a box holds, and the
// verbs that book a taken gift or an opened box in one commit.
#include <algorithm>

#include "engine/core/Random.h"
#include "farm/model/Amounts.h"
#include "farm/model/FarmModel.h"
#include "farm/model/ModelChange.h"

namespace farm {

namespace {

// Builds a refused outcome of whichever type the verb returns. Fields other than the refusal keep
// that type's defaults.
template <class O>
O refusedBy(Refusal r) {
    O o;
    o.refusal = r;
    return o;
}

}  // namespace

// ---- waits

void FarmModel::drawFirstGiftDelays() {
    setDroneDelay();
    setDropDelay();
}

// Draws the next wait and restarts its elapsed time. Both must change together, since stepGifts
// compares one with the other.
void FarmModel::setDroneDelay() {
    gifts_.droneDelayTime = deps_.rng.range(rules_.droneDelayRange.x, rules_.droneDelayRange.y);
    gifts_.droneDelayTemp = 0;
}

void FarmModel::setDropDelay() {
    gifts_.dropDelayTime = deps_.rng.range(rules_.dropDelayRange.x, rules_.dropDelayRange.y);
    gifts_.dropDelayTemp = 0;
}

// Moves both waits on and reports which have run out. It puts nothing on the field itself:
// boxesOut and droneOut tell it what is there. During the tutorial neither wait moves.
GiftsDue FarmModel::stepGifts(float dt, int boxesOut, bool droneOut) {
    GiftsDue due;
    if (tutorialRunning_) return due;
    // With five boxes out the wait stands still, so at most five are ever out.
    if (boxesOut < gifts::kMaxBoxes) {
        gifts_.dropDelayTemp += dt;
        if (gifts_.dropDelayTemp >= gifts_.dropDelayTime) {
            // Redrawing zeroes the elapsed time, so even a very long dt yields at most one box per
            // call.
            setDropDelay();
            due.dropBox = true;
        }
    }
    // The wait stands still while a drone is out, so the next one is not timed against its flight.
    if (!droneOut) {
        gifts_.droneDelayTemp += dt;
        if (gifts_.droneDelayTemp >= gifts_.droneDelayTime) {
            setDroneDelay();
            due.drone = true;
        }
    }
    return due;
}

// ---- what comes

DroneGift FarmModel::drawDroneGift() {
    engine::Random& rng = deps_.rng;
    const float e = static_cast<float>(eggOutput());
    const float r = rng.value();
    DroneGift gift;
    std::int32_t amount = 0;
    // One roll picks the kind: above 0.7 is eggs, above 0.125 up to and including 0.7 is gold, the
    // rest is gems.
    if (r > 0.7f) {
        gift.kind = DroneKind::Egg;
        amount = std::max(10, truncToInt(rng.range(1.0f, 3.0f) * e));
    } else if (r > 0.125f) {
        gift.kind = DroneKind::Gold;
        // A big farm's gold gift sticks at the end of 32 bits instead of wrapping.
        amount = std::max(3000, truncToInt(rng.range(30.0f, 150.0f) * e));
    } else {
        // Gems do not grow with the farm's output: a draw of 7.8 gives 7.
        gift.kind = DroneKind::Rare;
        amount = truncToInt(rng.range(4.0f, 10.0f));
    }
    gift.basic = std::max(1, amount);
    // Saturates at the 32-bit end: a basic 300,000,000 times ten would not fit.
    gift.ad = satMul<std::int32_t>(gift.basic, gifts::kAdTimes);
    return gift;
}

DropBoxContent FarmModel::drawDropBox() {
    DropBoxContent box;
    // A highest level of 20 gives 20 - 4 - 5 = 11, and a rare box then holds level 13. Up to level
    // 7 the result is 1, so rare boxes start at level 8.
    box.basicLv = gifts::boxBasicLevel(books_.highLevel);
    // A box of level 1 chickens is always a basic one.
    if (box.basicLv >= 2) {
        box.rare = deps_.rng.value() < gifts::kRareBoxChance;
        box.rareLv = box.rare ? box.basicLv + gifts::kRareBoxLevelsUp : 0;
    }
    return box;
}

// ---- verbs

Outcome FarmModel::takeDroneGift(DroneKind kind, std::int64_t amount) {
    // A negative amount books nothing but still counts as a gift taken.
    amount = std::max<std::int64_t>(0, amount);
    ModelChange ch(books_);
    switch (kind) {
        case DroneKind::Gold:
            ch.next.gold = satAdd(books_.gold, amount);
            bumpLifetime(ch.next, Lifetime::DroneGold);
            break;
        case DroneKind::Rare:
            ch.next.gems = satAdd(books_.gems, amount);
            bumpLifetime(ch.next, Lifetime::DroneRare);
            break;
        case DroneKind::Egg:
            // The egg stock is 32-bit, so the 64-bit amount is clamped before it is added.
            ch.next.eggs = satAdd(books_.eggs, clampTo<std::int32_t>(amount));
            bumpLifetime(ch.next, Lifetime::DroneEgg);
            break;
        default:
            return refusedBy<Outcome>(Refusal::UnknownKind);
    }
    if (!commitAndAnnounce(ch)) return refusedBy<Outcome>(Refusal::SaveFailed);
    return {};
}

// Both kinds of box end here; the counter tells them apart in the lifetime totals.
ChickenOutcome FarmModel::openBox(int level, Lifetime counter) {
    const int index = level - 1;
    if (index < 0 || index >= kindCount()) return refusedBy<ChickenOutcome>(Refusal::UnknownKind);
    if (!roomForChicken()) return refusedBy<ChickenOutcome>(Refusal::FieldFull);
    ModelChange ch(books_);
    bookChicken(ch.next, index, 1);
    bumpLifetime(ch.next, counter);
    if (!commitAndAnnounce(ch)) return refusedBy<ChickenOutcome>(Refusal::SaveFailed);
    ChickenOutcome out;
    out.tag = tagOf(index);
    out.level = level;
    return out;
}

// Checks before drawing, so a refused call uses up no random number.
ChickenOutcome FarmModel::openBasicBox(int basicLv) {
    if (basicLv < 1 || basicLv > kindCount())
        return refusedBy<ChickenOutcome>(Refusal::UnknownKind);
    if (!roomForChicken()) return refusedBy<ChickenOutcome>(Refusal::FieldFull);
    // 1..basicLv, each equally likely.
    return openBox(deps_.rng.range(1, basicLv + 1), Lifetime::BasicBoxOpen);
}

// The rareLv of 0 that a basic box carries is refused in openBox as an unknown kind.
ChickenOutcome FarmModel::openRareBox(int rareLv) {
    return openBox(rareLv, Lifetime::RareBoxOpen);
}

}  // namespace farm
