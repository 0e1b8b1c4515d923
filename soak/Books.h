#pragma once
// The soak's own account of the farm: what every action it took should have earned and spent,
// kept apart from the game's books, and the checks that the two (and the field, the pools and
// the saves) agree after every action.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "farm/model/FarmBooks.h"

namespace engine {
class SaveStore;
}
namespace farm {
class FarmModel;
}

namespace soak {

// What one action should have booked, told to the ledger once its outcome is known.
struct Booking {
    std::int64_t goldIn = 0, goldOut = 0;
    std::int64_t gemsIn = 0, gemsOut = 0;
    int autoCollectBuffs = 0;  // auto-collect buffs started (the day's quest counts them)
};

class Ledger {
  public:
    // The books as the soak found them before its first action: the start of every sum.
    void start(const farm::FarmModel& m);
    void book(const Booking& b);

    // Every check against the game: empty when all hold, else one line per broken one.
    // `playSeconds`: the game time since start().
    std::vector<std::string> check(const farm::FarmModel& m, engine::SaveStore& saves,
                                   double playSeconds) const;
    // After a broken check: the sums start again from the game's books, so one fault is
    // reported once and not after every later action.
    void resync(const farm::FarmModel& m, double playSeconds);

    std::int64_t goldEarned() const { return totalGoldIn_ + goldIn_; }
    std::int64_t goldSpent() const { return totalGoldOut_ + goldOut_; }
    std::int64_t gemsEarned() const { return totalGemsIn_ + gemsIn_; }
    std::int64_t gemsSpent() const { return totalGemsOut_ + gemsOut_; }

  private:
    std::int64_t totalGoldIn_ = 0, totalGoldOut_ = 0, totalGemsIn_ = 0, totalGemsOut_ = 0;
    std::int64_t gold0_ = 0, gems0_ = 0;
    std::int64_t goldIn_ = 0, goldOut_ = 0, gemsIn_ = 0, gemsOut_ = 0;
    // The day's quest counts and the game's lifetime log as they were at the start.
    std::array<std::int64_t, farm::kQuestCount> quest0_{};
    std::array<int, farm::kLifetimeCount> life0_{};
    int autoCollectBuffs_ = 0;
    double playSeconds0_ = 0;
};

}  // namespace soak
