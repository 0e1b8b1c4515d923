// The model's verbs and the ledger's own operations: each checks, books in a copy, commits.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Tables.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "farm/model/Amounts.h"
#include "farm/model/FarmModel.h"
#include "farm/model/ModelChange.h"
#include "farm/model/SaveFiles.h"

namespace farm {

namespace {

// Changes the farm's books for purchases, merges, gifts, claims and direct settings. A verb checks
// books_, makes a ModelChange, edits its copy ch.next through the booking helpers, and commits; a
// failed commit comes back as SaveFailed. The helpers take the books they edit as a parameter, so
// several of them can share one commit. The void operations further down clamp their input instead
// of refusing it and do not report a failed save. Levels count from 1, indexes into kinds from 0.
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

template <class O>
O refused(Refusal r) {
    // Works for each outcome type with a refusal member; the other fields keep their defaults.
    O o;
    o.refusal = r;
    return o;
}

Outcome saveFailed() {
    return refused<Outcome>(Refusal::SaveFailed);
}

}  // namespace

// ---- booking helpers (on a copy of the books)

void FarmModel::bookChicken(FarmBooks& b, int index, int count) const {
    // The index is not checked here: callers must pass a valid one. A negative count lowers both
    // numbers, down to 0 at the least. The kind enters b.owned only while it has hens on the farm,
    // and only once.
    KindBooks& kb = b.kinds[static_cast<std::size_t>(index)];
    kb.onFarm = std::max(0, satAdd(kb.onFarm, count));
    kb.made = std::max(0, satAdd(kb.made, count));
    kb.saved = true;
    if (kb.onFarm > 0 && std::find(b.owned.begin(), b.owned.end(), index) == b.owned.end())
        b.owned.push_back(index);
}

// Lowers onFarm but not made, so a hen used up in a merge still counts as made. Taking more than
// there are stops at 0, and a kind with none left drops out of b.owned.
void FarmModel::unbookChicken(FarmBooks& b, int index, int count) const {
    KindBooks& kb = b.kinds[static_cast<std::size_t>(index)];
    kb.onFarm = satSub(kb.onFarm, count);
    kb.saved = true;
    if (kb.onFarm <= 0) {
        kb.onFarm = 0;
        std::erase(b.owned, index);
    }
}

// Takes the new total, not a difference: with 500 gold, a value of 380 books 120 as spent.
void FarmModel::bookGold(FarmBooks& b, std::int64_t value) const {
    value = std::max<std::int64_t>(0, value);
    // Spending counts towards today's gold-spent quest; earning leaves it alone.
    if (value < b.gold) bumpQuest(b, Quest::UseGold, b.gold - value);
    // Assigned last, because the quest step above needs the old total.
    b.gold = value;
}

// Pays the level gems once per call, however far the level jumps: from 3 to 6 pays one reward. A
// level at or below the highest so far pays nothing.
void FarmModel::reachLevel(FarmBooks& b, int level, Changes& c) const {
    // Only a level the table has counts as reached.
    if (level <= b.highLevel || level > kindCount()) return;
    b.highLevel = level;
    b.gems = satAdd(b.gems, rules_.newLevelGems);
    c.reachedLevel = level;
}

// ---- chickens

Refusal FarmModel::canBuyChicken() const {
    // Gold is asked first, so a player short of both gold and room is told NoGold.
    if (books_.gold < books_.chickenPrice) return Refusal::NoGold;
    if (!roomForChicken()) return Refusal::FieldFull;
    return Refusal::None;
}

// The kind is drawn only once gold and room are known to do. The price climbs by a fixed step with
// each purchase: at a price of 100 and a step of 50, this hen costs 100 and the next 150.
ChickenOutcome FarmModel::buyChicken() {
    const std::int64_t price = books_.chickenPrice;
    if (const Refusal r = canBuyChicken(); r != Refusal::None) return refused<ChickenOutcome>(r);
    const std::string tag = drawChickenKind();
    const int index = kindIndex(tag);
    if (index < 0) return refused<ChickenOutcome>(Refusal::UnknownKind);

    ModelChange ch(books_);
    bookGold(ch.next, satSub(books_.gold, price));
    ch.next.chickenPrice = satAdd(price, rules_.baseChickenGold);
    bookChicken(ch.next, index, 1);
    bumpQuest(ch.next, Quest::ChickenBuy, 1);
    bumpLifetime(ch.next, Lifetime::AddChickenBtn);
    if (!commitAndAnnounce(ch)) return refused<ChickenOutcome>(Refusal::SaveFailed);
    ChickenOutcome out;
    out.tag = tag;
    out.level = index + 1;
    return out;
}

// Adds a hen without payment: gold, the shop price, the buy quest and the purchase counter stay as
// they are.
ChickenOutcome FarmModel::addChicken(int level) {
    const int index = level - 1;
    if (index < 0 || index >= kindCount()) return refused<ChickenOutcome>(Refusal::UnknownKind);
    if (!roomForChicken()) return refused<ChickenOutcome>(Refusal::FieldFull);
    ModelChange ch(books_);
    bookChicken(ch.next, index, 1);
    if (!commitAndAnnounce(ch)) return refused<ChickenOutcome>(Refusal::SaveFailed);
    ChickenOutcome out;
    out.tag = tagOf(index);
    out.level = level;
    return out;
}

// Two hens of one level become one of the next, so the farm ends up with one hen fewer and no room
// check is needed. Merging two of level 3 takes 2 from index 2 and adds 1 at index 3; if 3 was the
// highest level, 4 is now reached and its gems are in the same commit.
MergeOutcome FarmModel::merge(int level) {
    const int index = level - 1;
    if (index < 0 || index >= kindCount()) return refused<MergeOutcome>(Refusal::UnknownKind);
    // The last kind has nothing above it to merge into.
    if (index + 1 >= kindCount()) return refused<MergeOutcome>(Refusal::TopLevel);
    if (books_.kinds[static_cast<std::size_t>(index)].onFarm < 2) {
        deps_.log.warning("farm: a merge of two " + tagOf(index) + " with fewer on the books");
        return refused<MergeOutcome>(Refusal::NotReady);
    }
    ModelChange ch(books_);
    unbookChicken(ch.next, index, 2);
    bookChicken(ch.next, index + 1, 1);
    bumpQuest(ch.next, Quest::Merge, 1);
    bumpLifetime(ch.next, Lifetime::Merge);
    reachLevel(ch.next, level + 1, ch.changes);
    if (!commit(ch)) return refused<MergeOutcome>(Refusal::SaveFailed);
    MergeOutcome out;
    out.tag = tagOf(index + 1);
    out.level = level + 1;
    // reachLevel() sets reachedLevel only for a level above the old highest, so this is true just
    // for the first merge to get there.
    out.newHighLevel = ch.changes.reachedLevel == level + 1;
    announce(ch.changes);
    return out;
}

// ---- eggs and amounts

Outcome FarmModel::collectEggs(std::int32_t worth, int eggCount) {
    // The stock grows by the worth, the quest by the number of eggs: three eggs worth 10 each add
    // 30 to the stock and 3 to the quest. Negative input counts as 0.
    ModelChange ch(books_);
    ch.next.eggs = std::max(0, satAdd(books_.eggs, std::max(0, worth)));
    bumpQuest(ch.next, Quest::EggInput, std::max(0, eggCount));
    ch.changes.what |= Changes::Eggs;  // the basket answers even an empty collect
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

Outcome FarmModel::spendGold(std::int64_t amount) {
    // A negative amount would pass the check below and then add gold.
    if (amount < 0) return refused<Outcome>(Refusal::NotReady);
    if (books_.gold < amount) return refused<Outcome>(Refusal::NoGold);
    ModelChange ch(books_);
    bookGold(ch.next, books_.gold - amount);
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

// Spending the exact balance is allowed here, unlike in canStartBuff(), which wants at least one
// gem more than the price.
Outcome FarmModel::spendGems(std::int64_t amount) {
    if (amount < 0) return refused<Outcome>(Refusal::NotReady);
    if (books_.gems < amount) return refused<Outcome>(Refusal::NoGems);
    ModelChange ch(books_);
    ch.next.gems = books_.gems - amount;
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

Outcome FarmModel::grantGold(std::int64_t amount) {
    ModelChange ch(books_);
    // A negative grant counts as 0, so a grant cannot take gold away, and the sum stops at the top
    // of its range instead of wrapping.
    ch.next.gold = satAdd(books_.gold, std::max<std::int64_t>(0, amount));
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

Outcome FarmModel::grantGems(std::int64_t amount) {
    ModelChange ch(books_);
    ch.next.gems = satAdd(books_.gems, std::max<std::int64_t>(0, amount));
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

Outcome FarmModel::setMuted(SoundSwitch sw, bool on) {
    ModelChange ch(books_);
    ch.next.muted[static_cast<int>(sw)] = on;
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

Outcome FarmModel::grantEggs(std::int32_t amount) {
    ModelChange ch(books_);
    ch.next.eggs = satAdd(books_.eggs, std::max(0, amount));
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

// ---- upgrades, odds, collection, quests

Outcome FarmModel::buyUpgrade(Upgrade u) {
    // A price of 0 or less means there is no further level to buy.
    const int price = upgradePrice(u, 1);
    if (price <= 0) return refused<Outcome>(Refusal::TopLevel);
    const bool inGold = upgradePaidInGold(u);
    if ((inGold ? books_.gold : books_.gems) < price)
        return refused<Outcome>(inGold ? Refusal::NoGold : Refusal::NoGems);
    ModelChange ch(books_);
    if (inGold)
        bookGold(ch.next, books_.gold - price);
    else
        ch.next.gems = books_.gems - price;
    ch.next.upgradeLv[static_cast<int>(u)] += 1;
    if (!commit(ch)) return saveFailed();
    // Waiting buyers are offered the new egg price at once.
    if (u == Upgrade::EggCostUp && !buyers_.empty()) {
        // Done after the commit, when the books hold the new level, and in place rather than
        // through repriceBuyers(), which would send an announcement of its own.
        const int eggPriceNow = eggPriceCalc();
        for (const BuyerPtr& buyer : buyers_)
            buyer->price = BuyerData::priceFor(buyer->requestEggAmount, eggPriceNow);
        ch.changes.what |= Changes::Buyers;
    }
    announce(ch.changes);
    return {};
}

Outcome FarmModel::buyOdds(std::string_view tag) {
    const int index = kindIndex(tag);
    // The first kind is what a purchase gives when no other wins: it has no odds to buy.
    if (index <= 0) return refused<Outcome>(Refusal::UnknownKind);
    // A row the chicken shop keeps locked is not for sale, whatever the gems.
    if (!oddsOffered(index + 1)) return refused<Outcome>(Refusal::NotReady);
    // Gems are checked before the cap, so a player at the cap who is also short of gems is told
    // NoGems.
    const int price = oddsPrice(tag);
    if (books_.gems < price) return refused<Outcome>(Refusal::NoGems);
    if (oddsLevel(tag) >= data::SkillData::chickenUpgradeMax)
        return refused<Outcome>(Refusal::TopLevel);
    ModelChange ch(books_);
    KindBooks& kb = ch.next.kinds[static_cast<std::size_t>(index)];
    kb.oddsLv = std::min(kb.oddsLv + 1, data::SkillData::chickenUpgradeMax);
    ch.next.gems = books_.gems - price;
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

Outcome FarmModel::claimCollection(std::string_view tag) {
    // Index 0 is accepted here, unlike in buyOdds(): the first kind has a collection reward too.
    const int index = kindIndex(tag);
    if (index < 0) return refused<Outcome>(Refusal::UnknownKind);
    if (!collectionClaimable(tag)) return refused<Outcome>(Refusal::NotReady);
    ModelChange ch(books_);
    // The gems and the raised reward level share one commit, so neither is saved without the
    // other.
    ch.next.gems = satAdd(books_.gems, rules_.collectionGems);
    KindBooks& kb = ch.next.kinds[static_cast<std::size_t>(index)];
    kb.rewardLv = satAdd(kb.rewardLv, 1);
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

// The target and the gems come from the caller; the books hold only the count and the tier. A
// claim does not use up the count: with a count of 30, tiers with targets 10 and 20 can be claimed
// one after the other.
Outcome FarmModel::claimQuestTier(Quest q, std::int64_t target, std::int64_t gems) {
    const int i = static_cast<int>(q);
    if (books_.quests.tier[i] >= kQuestTiers) return refused<Outcome>(Refusal::TopLevel);
    if (books_.quests.count[i] < target) return refused<Outcome>(Refusal::NotReady);
    ModelChange ch(books_);
    ch.next.quests.tier[i] += 1;
    ch.next.gems = satAdd(books_.gems, std::max<std::int64_t>(0, gems));
    return commitAndAnnounce(ch) ? Outcome{} : saveFailed();
}

// ---- the ledger's own operations

void FarmModel::setGold(std::int64_t value) {
    // Goes through bookGold(), so setting a lower total counts as spending: from 500 to 200 adds
    // 300 to the gold quest.
    ModelChange ch(books_);
    bookGold(ch.next, value);
    ch.changes.what |= Changes::Gold;  // the setter announces even an unchanged value
    commitAndAnnounce(ch);
}

void FarmModel::setGems(std::int64_t value) {
    ModelChange ch(books_);
    ch.next.gems = std::max<std::int64_t>(0, value);
    ch.changes.what |= Changes::Gems;  // the setter announces even an unchanged value
    commitAndAnnounce(ch);
}

void FarmModel::setChickenPrice(std::int64_t value) {
    ModelChange ch(books_);
    ch.next.chickenPrice = std::max<std::int64_t>(0, value);
    ch.changes.what |= Changes::ChickenPrice;  // the setter announces even an unchanged value
    commitAndAnnounce(ch);
}

// A negative count takes eggs away, and the stock stops at 0.
void FarmModel::addEggs(std::int32_t count) {
    ModelChange ch(books_);
    ch.next.eggs = std::max(0, satAdd(books_.eggs, count));
    ch.changes.what |= Changes::Eggs;  // the setter announces even an unchanged value
    commitAndAnnounce(ch);
}

// Taking more than the stock empties it without a refusal: 5 less 8 leaves 0.
void FarmModel::removeEggs(std::int32_t count) {
    ModelChange ch(books_);
    ch.next.eggs = std::max(0, satSub(books_.eggs, count));
    ch.changes.what |= Changes::Eggs;  // the setter announces even an unchanged value
    commitAndAnnounce(ch);
}

// An unknown tag is ignored. Room on the field is not checked here, so a caller that cares must
// ask first.
void FarmModel::inputChicken(std::string_view tag, int count) {
    const int index = kindIndex(tag);
    if (index < 0) return;
    ModelChange ch(books_);
    bookChicken(ch.next, index, count);
    commitAndAnnounce(ch);
}

void FarmModel::outputChicken(std::string_view tag, int count) {
    const int index = kindIndex(tag);
    if (index < 0) return;
    ModelChange ch(books_);
    unbookChicken(ch.next, index, count);
    commitAndAnnounce(ch);
}

void FarmModel::addLifetime(Lifetime c) {
    ModelChange ch(books_);
    bumpLifetime(ch.next, c);
    commitAndAnnounce(ch);
}

void FarmModel::setQuestCount(Quest q, std::int64_t value) {
    ModelChange ch(books_);
    // The gold quest counts amounts of 64-bit gold and may use the whole range; the other quests
    // stop at the 32-bit maximum.
    const std::int64_t top =
        q == Quest::UseGold ? std::numeric_limits<std::int64_t>::max() : kI32Max;
    ch.next.quests.count[static_cast<int>(q)] = std::clamp<std::int64_t>(value, 0, top);
    commitAndAnnounce(ch);
}

void FarmModel::setQuestTier(Quest q, int value) {
    ModelChange ch(books_);
    ch.next.quests.tier[static_cast<int>(q)] = std::clamp(value, 0, kQuestTiers);
    commitAndAnnounce(ch);
}

// Free of charge. A negative addLv lowers the level, and the result stays between 0 and the
// upgrade's top.
void FarmModel::raiseUpgrade(Upgrade u, int addLv) {
    ModelChange ch(books_);
    int& lv = ch.next.upgradeLv[static_cast<int>(u)];
    lv = std::clamp(satAdd(lv, addLv), 0, upgradeTop(u));
    commitAndAnnounce(ch);
}

// Unlike an upgrade, a grant level has no top of its own; the addition only stops at the end of
// the int range.
void FarmModel::raiseGrant(Buff b, int addLv) {
    ModelChange ch(books_);
    int& lv = ch.next.grantLv[static_cast<int>(b)];
    lv = std::max(0, satAdd(lv, addLv));
    commitAndAnnounce(ch);
}

// Skips the price and the shop's lock that buyOdds() checks, but keeps its cap, and still leaves
// out the first kind.
void FarmModel::raiseOdds(std::string_view tag, int addLv) {
    const int index = kindIndex(tag);
    if (index <= 0) return;
    ModelChange ch(books_);
    int& lv = ch.next.kinds[static_cast<std::size_t>(index)].oddsLv;
    lv = std::clamp(satAdd(lv, addLv), 0, data::SkillData::chickenUpgradeMax);
    commitAndAnnounce(ch);
}

// Pays the collection gems once, whatever addLv is, and leaves the reward level at 1 or more.
void FarmModel::raiseReward(std::string_view tag, int addLv) {
    const int index = kindIndex(tag);
    if (index < 0) return;
    ModelChange ch(books_);
    ch.next.gems = satAdd(books_.gems, rules_.collectionGems);
    int& lv = ch.next.kinds[static_cast<std::size_t>(index)].rewardLv;
    lv = std::max(1, satAdd(lv, addLv));
    commitAndAnnounce(ch);
}

void FarmModel::setHighLevel(int level) {
    // Can only raise the level, and pays the level gems when it does; a lower or unknown level
    // leaves the books as they were.
    ModelChange ch(books_);
    reachLevel(ch.next, level, ch.changes);
    commitAndAnnounce(ch);
}

void FarmModel::wipeQuests() {
    ModelChange ch(books_);
    ch.next.quests = QuestBooks{};
    ch.next.quests.day = deps_.clock.now();
    // Opened before the first write and committed last. If either commit fails, the wipe is not
    // announced.
    auto tx = deps_.saves.transaction();
    // Every key is written, not only the changed ones: the file says the day was wiped.
    writeQuestWipe(deps_.saves, ch.next.quests);
    if (!commit(ch) || !tx.commit()) return;
    ch.changes.what |= Changes::Quests;
    // One bit per quest, all set: five quests would give 31.
    ch.changes.quests = (1u << kQuestCount) - 1;
    announce(ch.changes);
}

// ---- play time

void FarmModel::stepPlayTime(float dt) {
    // Frames add up to whole seconds: 0.7 and then 0.4 make 1.1, which counts one second and
    // carries 0.1 over.
    playTimeTemp_ += dt;
    if (playTimeTemp_ < 1.0) return;
    // A long frame counts as one second: its further whole seconds are dropped. The fraction
    // past the second is kept, or frames of 1/60 s (sixty of which add up to a hair under one
    // in floats) would count a second every 61 frames and the quest would run slow.
    playTimeTemp_ = std::fmod(playTimeTemp_ - 1.0, 1.0);
    // A deleted quest file (a reset under way) is not brought back by the tick.
    if (retired_ || !deps_.saves.hasFile(savekeys::kQuestList)) {
        // Counted in memory only, with no commit and no announcement.
        bumpQuest(books_, Quest::PlayTime, 1);
        return;
    }
    // Reached at most once per second of play, so the quest file is not written on each frame.
    ModelChange ch(books_);
    bumpQuest(ch.next, Quest::PlayTime, 1);
    commitAndAnnounce(ch);
}

}  // namespace farm
