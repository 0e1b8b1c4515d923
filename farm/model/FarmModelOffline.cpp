// The model's offline gift: what the time since the player left pays, and the verb that books
// the payment and the new "left at" stamp in one commit, so a kill between the two cannot pay the
// same absence twice.
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "farm/model/Amounts.h"
#include "farm/model/FarmModel.h"
#include "farm/model/ModelChange.h"
#include "farm/model/SaveFiles.h"

namespace farm {

namespace sf = savefiles;

namespace {

// The stamp a broken clock wrote reads as an end of its range (the schema clamps it); at or
// beyond an end it is no stamp at all.
bool withinStampRange(engine::DateTime t) {
    const std::int64_t first = engine::DateTime::fromCivil(sf::kFirstYear, 1, 1).micros();
    const std::int64_t last =
        engine::DateTime::fromCivil(sf::kLastYear, 12, 31, 23, 59, 59).micros();
    return t.micros() > first && t.micros() < last;
}

}  // namespace

std::int64_t FarmModel::offlineEarnings(double minutes, int eggOutput, int eggPrice) {
    // Left to right in double, the 0.6 as the float it is written as.
    const double amount = minutes * eggOutput * 4 * eggPrice * static_cast<double>(0.6f);
    if (!(amount > 0)) return 0;
    // 2^63 itself is out of range, so the bound is exclusive.
    if (amount >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(amount);
}

OfflineOffer FarmModel::offerOfflineGift() {
    offline_ = {};
    if (tutorialRunning_) return offline_;  // a new farmer is not paid for time away
    const engine::DateTime now = deps_.clock.now();
    engine::SaveStore& s = deps_.saves;
    namespace g = sf::GameSystem;
    if (!s.hasKey(g::file, g::TimeReward)) return offline_;  // never left: nothing owed
    const engine::DateTime left = s.getDateTime(g::file, g::TimeReward, now);
    const double seconds = now.secondsSince(left);
    if (!withinStampRange(left) || !withinStampRange(now) || seconds < 0) {
        // A clock that was (or is) wrong: nothing is paid for it, and from now on the time away
        // counts from the moment the clock is taken as right.
        deps_.log.warning("offline earnings: the stamp " + left.isoWithOffset() + " is " +
                          (seconds < 0 ? "in the future" : "outside its range") + " at " +
                          now.isoWithOffset() + "; nothing paid, stamped now");
        stampTimeAway();
        return offline_;
    }
    const double minutes = seconds / 60.0;
    if (!(minutes >= kOfflineMinMinutes)) return offline_;
    offline_.minutes = minutes;
    offline_.amount = offlineEarnings(minutes, eggOutput(), eggPriceCalc());
    offline_.adAmount = satMul<std::int64_t>(offline_.amount, 2);
    offline_.pending = true;
    char line[112];
    std::snprintf(line, sizeof line, "offline earnings: %lld gold for %.1f minutes",
                  static_cast<long long>(offline_.amount), minutes);
    deps_.log.info(line);
    return offline_;
}

Outcome FarmModel::takeOfflineGift(bool doubled) {
    Outcome o;
    if (!offline_.pending) {
        o.refusal = Refusal::NotReady;
        return o;
    }
    const engine::DateTime now = deps_.clock.now();
    ModelChange ch(books_);
    ch.next.gold = satAdd(books_.gold, doubled ? offline_.adAmount : offline_.amount);
    ch.alsoWrite = [now](engine::SaveStore& s) {
        s.setDateTime(sf::GameSystem::file, sf::GameSystem::TimeReward, now);
    };
    if (!commitAndAnnounce(ch)) {
        o.refusal = Refusal::SaveFailed;
        return o;
    }
    offline_ = {};
    return o;
}

void FarmModel::stampTimeAway() {
    if (retired_) return;
    const engine::DateTime now = deps_.clock.now();
    ModelChange ch(books_);
    ch.alsoWrite = [now](engine::SaveStore& s) {
        s.setDateTime(sf::GameSystem::file, sf::GameSystem::TimeReward, now);
    };
    if (commit(ch)) offline_ = {};
}

}  // namespace farm
