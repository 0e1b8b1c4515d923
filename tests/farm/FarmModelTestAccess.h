#pragma once
// The books set by hand, without the verbs' checks: how a test puts a farm into a state the
// game would take many moves to reach (a rich player, a hundred made chickens, a quest near its
// target), and one part of the model's frame run alone. The game itself changes the books only
// through the model's verbs and advances them only through step, so these are the model's
// private ones, opened here alone.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "farm/model/FarmModel.h"

namespace farm {

class FarmModelTestAccess {
  public:
    explicit FarmModelTestAccess(FarmModel& model) : m_(model) {}

    // Each one commit, announced like a verb's.
    void setGold(std::int64_t value) { m_.setGold(value); }  // lower: counts as gold spent today
    void setGems(std::int64_t value) { m_.setGems(value); }
    void setChickenPrice(std::int64_t value) { m_.setChickenPrice(value); }
    void addEggs(std::int32_t count) { m_.addEggs(count); }
    void removeEggs(std::int32_t count) { m_.removeEggs(count); }
    // The egg stock set to `value` (through addEggs, so it stays in its range).
    void setEggs(std::int32_t value) {
        m_.addEggs(static_cast<std::int32_t>(std::clamp<std::int64_t>(
            static_cast<std::int64_t>(value) - m_.eggs(), INT32_MIN, INT32_MAX)));
    }
    void inputChicken(std::string_view tag, int count) { m_.inputChicken(tag, count); }
    void outputChicken(std::string_view tag, int count) { m_.outputChicken(tag, count); }
    void addLifetime(Lifetime c) { m_.addLifetime(c); }
    void setQuestCount(Quest q, std::int64_t value) { m_.setQuestCount(q, value); }
    void setQuestTier(Quest q, int value) { m_.setQuestTier(q, value); }
    void raiseUpgrade(Upgrade u, int addLv) { m_.raiseUpgrade(u, addLv); }
    void raiseGrant(Buff b, int addLv) { m_.raiseGrant(b, addLv); }
    void raiseOdds(std::string_view tag, int addLv) { m_.raiseOdds(tag, addLv); }
    void raiseReward(std::string_view tag, int addLv) { m_.raiseReward(tag, addLv); }
    void wipeQuests() { m_.wipeQuests(); }

    // One part of the model's frame alone (the game runs them only together, through step).
    void stepBuyers(float dt) { m_.stepBuyers(dt); }
    void stepPlayTime(float dt) { m_.stepPlayTime(dt); }
    BuffStep stepBuffs(float dt, float realDt, int chickens) {
        return m_.stepBuffs(dt, realDt, chickens);
    }
    GiftsDue stepGifts(float dt, int boxesOut, bool droneOut) {
        return m_.stepGifts(dt, boxesOut, droneOut);
    }

  private:
    FarmModel& m_;
};

}  // namespace farm

// byHand(model()).setGold(500): the books set as a test needs them.
inline farm::FarmModelTestAccess byHand(farm::FarmModel& model) {
    return farm::FarmModelTestAccess(model);
}
