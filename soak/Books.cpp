/*
 * Sets what the soak says it earned and spent against the game's books, its save and its counters.
 * start() takes a baseline, book() adds an action's outcome to the sums, and check() tests
 * baseline plus sums against the game as it stands, giving one line per mismatch. An action must
 * be booked before check() runs, or its own gold and gems show up as a mismatch. resync() moves
 * the sums into the totals and takes a new baseline.
 */
#include "soak/Books.h"

#include <cmath>
#include <string>

#include "engine/save/SaveStore.h"
#include "farm/model/FarmModel.h"
#include "farm/model/SaveFiles.h"

namespace soak {

namespace {

using farm::Lifetime;
using farm::Quest;

int at(Quest q) {
    return static_cast<int>(q);
}
int at(Lifetime l) {
    return static_cast<int>(l);
}

// Both sides are compared as 64-bit integers, so int counters and 64-bit sums can be mixed. A
// mismatch is added to the list and checking goes on.
template <class A, class B>
void expectEqual(std::vector<std::string>& bad, const std::string& what, A want, B got) {
    if (static_cast<std::int64_t>(want) != static_cast<std::int64_t>(got))
        bad.push_back(what + ": expected " + std::to_string(want) + ", the game has " +
                      std::to_string(got));
}

}  // namespace

void Ledger::start(const farm::FarmModel& m) {
    const farm::FarmBooks& b = m.books();
    gold0_ = b.gold;
    gems0_ = b.gems;
    quest0_ = b.quests.count;
    life0_ = b.lifetime;
}

// The sums go into the totals before they are zeroed, so goldEarned() and its like do not change
// here: a total of 1000 and a sum of 300 become 1300 and 0. `playSeconds` counts from the same
// origin as in check().
void Ledger::resync(const farm::FarmModel& m, double playSeconds) {
    totalGoldIn_ += goldIn_;
    totalGoldOut_ += goldOut_;
    totalGemsIn_ += gemsIn_;
    totalGemsOut_ += gemsOut_;
    goldIn_ = goldOut_ = gemsIn_ = gemsOut_ = 0;
    autoCollectBuffs_ = 0;
    start(m);
    playSeconds0_ = playSeconds;
}

void Ledger::book(const Booking& b) {
    goldIn_ += b.goldIn;
    goldOut_ += b.goldOut;
    gemsIn_ += b.gemsIn;
    gemsOut_ += b.gemsOut;
    autoCollectBuffs_ += b.autoCollectBuffs;
}

std::vector<std::string> Ledger::check(const farm::FarmModel& m, engine::SaveStore& saves,
                                       double playSeconds) const {
    namespace k = farm::savekeys;
    std::vector<std::string> bad;
    const farm::FarmBooks& b = m.books();

    // Gold and gems: the start, plus every earning, less every spending the soak saw.
    expectEqual(bad, "gold = start + earned - spent", gold0_ + goldIn_ - goldOut_, b.gold);
    expectEqual(bad, "gems = start + earned - spent", gems0_ + gemsIn_ - gemsOut_, b.gems);
    // What the save holds is what the books hold.
    expectEqual(bad, "saved gold", b.gold, saves.getLong(k::kCost, k::kCostGold));
    expectEqual(bad, "saved gems", b.gems, saves.getLong(k::kCost, k::kCostRare));

    // No negative amount.
    if (b.gold < 0 || b.gems < 0 || b.eggs < 0 || b.chickenPrice < 0)
        bad.push_back("a negative amount: gold " + std::to_string(b.gold) + ", gems " +
                      std::to_string(b.gems) + ", eggs " + std::to_string(b.eggs));
    for (int i = 0; i < m.kindCount(); ++i)
        if (b.kinds[i].onFarm < 0 || b.kinds[i].made < 0)
            bad.push_back("a negative chicken count of " + m.tagOf(i));
    for (int q = 0; q < farm::kQuestCount; ++q)
        if (b.quests.count[q] < 0) bad.push_back("a negative quest count " + std::to_string(q));

    // Eggs promised: the sum of what the waiting buyers ask, within the stock.
    std::int64_t asked = 0;
    for (const farm::BuyerPtr& buyer : m.buyers())
        asked += buyer->requestEggAmount;
    expectEqual(bad, "eggs promised = the buyers' requests", asked, m.totalRequestEggs());

    // Saved chickens: the books, the save and (once no merge or box is playing out) the field.
    for (int i = 0; i < m.kindCount(); ++i) {
        const std::string& tag = m.tagOf(i);
        // A kind marked as saved is compared even at zero, which catches an old count left in the
        // save; a kind neither saved nor on the farm is skipped.
        if (b.kinds[i].saved || b.kinds[i].onFarm > 0)
            expectEqual(bad, "saved chickens of " + tag, b.kinds[i].onFarm,
                        saves.getInt(k::kChickenSave, tag, 0));
    }

    // The day's quests against the game's log and the soak's own account.
    const auto quest = [&](Quest q) { return b.quests.count[at(q)] - quest0_[at(q)]; };
    // Differences since the baseline, so whatever was counted before it drops out.
    const auto logged = [&](Lifetime l) { return b.lifetime[at(l)] - life0_[at(l)]; };
    expectEqual(bad, "purchase quest = the purchase log", logged(Lifetime::AddChickenBtn),
                quest(Quest::ChickenBuy));
    expectEqual(bad, "merge quest = the merge log", logged(Lifetime::Merge), quest(Quest::Merge));
    expectEqual(bad, "fast-laying quest = its log", logged(Lifetime::SunpungBuff),
                quest(Quest::SunpungtimeBuff));
    expectEqual(bad, "auto-collect quest = the buffs started", autoCollectBuffs_,
                quest(Quest::AutoEggBuff));
    // Chickens and upgrades paid in gold both go into this sum.
    expectEqual(bad, "gold-spent quest = the gold spent", goldOut_, quest(Quest::UseGold));
    // A lower bound: the quest may stand above the logged sales, but not below them.
    const std::int64_t sold = logged(Lifetime::BuyerSale) + logged(Lifetime::BuyerVipSale);
    if (quest(Quest::BuyerSale) < sold)
        bad.push_back("sale quest " + std::to_string(quest(Quest::BuyerSale)) +
                      " below the sales logged " + std::to_string(sold));
    // Play time: whole seconds of play, the last one perhaps not yet counted.
    const std::int64_t played = quest(Quest::PlayTime);
    // With 100.4 s played this rounds to 100, and a quest count from 98 to 101 passes.
    const std::int64_t seconds = std::llround(playSeconds - playSeconds0_);
    if (played > seconds + 1 || played < seconds - 2)
        bad.push_back("play-time quest " + std::to_string(played) + " s after " +
                      std::to_string(playSeconds) + " s of play");
    return bad;
}

}  // namespace soak
