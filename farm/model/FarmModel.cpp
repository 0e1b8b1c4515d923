// The model's core: loading, saving what changed, announcing, and the reads.
#include "farm/model/FarmModel.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <tuple>

#include "data/Tables.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/SaveStore.h"
#include "farm/model/Amounts.h"
#include "farm/model/ModelChange.h"
#include "farm/model/SaveFiles.h"

namespace farm {

namespace k = savekeys;

namespace {

// Stands in when the farm was given no skill table: its lists are empty, so upgrade tops read 0
// and prices -1 without a null check in each read. The static keeps the returned reference valid.
const data::SkillData& emptySkills() {
    static const data::SkillData empty;
    return empty;
}

// Upper limits for loaded values, both held as 64-bit numbers so they compare with a raw value
// before it is narrowed.
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();

// Entry at index, or -1 past either end: a price not above zero reads as "highest level".
template <class T>
T entryOrMinusOne(const std::vector<T>& list, std::int64_t index) {
    // The index is checked while still 64-bit, so a level plus an offset cannot wrap into the
    // list. With 5 entries, index 4 gives the last one and index 5 gives -1.
    if (index < 0 || index >= static_cast<std::int64_t>(list.size())) return T(-1);
    return list[static_cast<std::size_t>(index)];
}

// Loading: a value outside its range is brought in, logged and saved back.
class Loader {
  public:
    // Holds references only, so the store and the log must outlive the loader.
    Loader(engine::SaveStore& s, engine::Log& log) : s_(s), log_(log) {}

    // Reads one number, or its default, and passes it through keep. The wide flag picks the 64-bit
    // or the int form of the entry and must match the form in which writeDifference stores the
    // same key.
    std::int64_t get(const char* file, const std::string& key, std::int64_t def, std::int64_t lo,
                     std::int64_t hi, bool wide) {
        const std::int64_t raw =
            wide ? s_.getLong(file, key, def)
                 : static_cast<std::int64_t>(s_.getInt(file, key, static_cast<int>(def)));
        return keep(file, key, raw, lo, hi, wide);
    }
    // A value read elsewhere, brought into lo..hi.
    std::int64_t keep(const char* file, const std::string& key, std::int64_t raw, std::int64_t lo,
                      std::int64_t hi, bool wide) {
        // A saved -5 with limits 0..100 becomes 0, is logged and is written back, so a later load
        // finds it in range. A value already in range causes no write.
        const std::int64_t v = std::clamp(raw, lo, hi);
        if (v != raw) {
            log_.warning("save: " + std::string(file) + "/" + key + " = " + std::to_string(raw) +
                         " out of " + std::to_string(lo) + ".." + std::to_string(hi) +
                         ", kept as " + std::to_string(v));
            if (wide)
                s_.setLong(file, key, v);
            else
                s_.setInt(file, key, static_cast<int>(v));
        }
        return v;
    }

  private:
    engine::SaveStore& s_;
    engine::Log& log_;
};

}  // namespace

// Sets the starting amounts and one blank entry per table kind, so the reads have something to
// work on before load() replaces the books. The body uses deps_ because deps has been moved from.
FarmModel::FarmModel(FarmDeps deps, FarmRules rules) : deps_(std::move(deps)), rules_(rules) {
    books_.gold = rules_.startGold;
    books_.chickenPrice = rules_.baseChickenGold;
    if (deps_.chickens) books_.kinds.resize(deps_.chickens->mergeList.size());
}

FarmModel::~FarmModel() = default;

// ---- loading

void FarmModel::load() {
    engine::SaveStore& s = deps_.saves;
    Loader in(s, deps_.log);
    // The loaded state is gathered in this copy and replaces books_ as a whole at the end; only
    // the upgrade levels go across earlier.
    FarmBooks b;
    b.kinds.assign(static_cast<std::size_t>(kindCount()), KindBooks{});
    // The repairs made below share this transaction and are written together by the commit near
    // the end.
    auto tx = s.transaction();

    // Upgrades first: the field maxima bound the chickens below.
    for (int u = 0; u < kUpgradeCount; ++u) {
        // The top is the last level the table has data for, so a loaded level cannot point past
        // the lists.
        const int top = upgradeTop(static_cast<Upgrade>(u));
        b.upgradeLv[u] =
            static_cast<int>(in.get(k::kSkillUpgradeLv, k::kUpgradeKeys[u], 0, 0, top, false));
    }
    for (int g = 0; g < kBuffCount; ++g)
        b.grantLv[g] =
            static_cast<int>(in.get(k::kSkillUpgradeLv, k::kGrantKeys[g], 0, 0, kI32Max, false));

    // The max keeps the range valid with an empty table: std::clamp needs an upper limit that is
    // not below the lower one.
    b.highLevel = static_cast<int>(
        in.get(k::kChickenData, k::kChickenLv, 1, 1, std::max(1, kindCount()), false));

    b.eggs =
        static_cast<std::int32_t>(in.get(k::kEggCounts, deps_.eggStockKey, 0, 0, kI32Max, false));

    const bool hasChickenSave = s.hasFile(k::kChickenSave);
    const std::vector<std::string> savedTags =
        hasChickenSave ? s.keys(k::kChickenSave) : std::vector<std::string>{};
    // Because the loop runs over the table and not over the saved keys, the owned list comes out
    // in table order after a load.
    for (int i = 0; i < kindCount(); ++i) {
        const std::string& tag = tagOf(i);
        KindBooks& kb = b.kinds[static_cast<std::size_t>(i)];
        // A saved kind the table no longer has is left out: the loop runs over the table.
        if (std::find(savedTags.begin(), savedTags.end(), tag) != savedTags.end()) {
            kb.saved = true;
            kb.onFarm = static_cast<int>(in.get(k::kChickenSave, tag, 0, 0, kI32Max, false));
            // A kind saved even as 0 counts as owned, as it did when it was saved.
            b.owned.push_back(i);
        }
        kb.made = static_cast<int>(in.get(k::kChickenCreateCounts, tag, 0, 0, kI32Max, false));
        kb.rewardLv = static_cast<int>(in.get(k::kChickenRewardLv, tag, 1, 1, kI32Max, false));
        // The first kind has no odds level: it is what drawChickenKind falls back to when no other
        // kind wins.
        if (i > 0)
            kb.oddsLv = static_cast<int>(
                in.get(k::kChickenUpgradeLv, tag, 0, 0, data::SkillData::chickenUpgradeMax, false));
    }

    // More chickens than the field holds: the lowest levels go first, so the farm keeps its best.
    books_.upgradeLv = b.upgradeLv;  // the field maximum reads the loaded level
    // Summed in 64 bits, since two kinds near the int limit would already overflow an int.
    std::int64_t total = 0;
    for (const KindBooks& kb : b.kinds)
        total += kb.onFarm;
    const int cap = maxChickenField();
    // With room for 20 and counts of 3, 15 and 7 the total is 25: the first kind loses all 3, the
    // second loses 2, and 0, 13 and 7 remain.
    for (int i = 0; total > cap && i < kindCount(); ++i) {
        KindBooks& kb = b.kinds[static_cast<std::size_t>(i)];
        const std::int64_t cut = std::min<std::int64_t>(kb.onFarm, total - cap);
        if (cut <= 0) continue;
        deps_.log.warning("save: " + std::to_string(total) + " chickens saved for a field of " +
                          std::to_string(cap) + "; " + std::to_string(cut) + " of " + tagOf(i) +
                          " left out");
        kb.onFarm -= static_cast<int>(cut);
        total -= cut;
        // Written here directly, because books_ will start with the reduced count and
        // writeDifference would see no difference to save later.
        s.setInt(k::kChickenSave, tagOf(i), kb.onFarm);
    }

    // The amounts are written back at every start (a first start writes its defaults).
    b.gold = in.get(k::kCost, k::kCostGold, rules_.startGold, 0, kI64Max, true);
    b.gems = in.get(k::kCost, k::kCostRare, 0, 0, kI64Max, true);
    // The base price is also the lower limit: with a base of 50, a saved 20 loads as 50. A
    // negative base gives a lower limit of 0.
    b.chickenPrice = in.get(k::kCost, k::kChickenCreateCost, rules_.baseChickenGold,
                            std::max<std::int64_t>(0, rules_.baseChickenGold), kI64Max, true);
    s.setLong(k::kCost, k::kCostGold, b.gold);
    s.setLong(k::kCost, k::kCostRare, b.gems);
    s.setLong(k::kCost, k::kChickenCreateCost, b.chickenPrice);

    for (int c = 0; c < kLifetimeCount; ++c)
        b.lifetime[c] =
            static_cast<int>(in.get(k::kLogData, k::kLifetimeKeys[c], 0, 0, kI32Max, false));

    // Quests: wiped when the file has no day stamp, and when today's local date (year, month,
    // day) is later than the stamp's. A clock set back keeps today's quests; a stamp more than
    // a day ahead (a clock that was set forward) moves back to now without a wipe, so clocks
    // alternating across midnight cannot wipe them again and again.
    const engine::DateTime today = deps_.clock.now();
    bool wipe = !s.hasKey(k::kQuestList, k::kQuestDate);
    // A missing stamp reads as today, so the date comparison below stays false and the missing key
    // alone causes the wipe.
    engine::DateTime day = s.getDateTime(k::kQuestList, k::kQuestDate, today);
    deps_.log.debug("퀘스트 초기화확인" + day.format("yyyyMMdd - hh:mm:ss") + " : " +
                    today.format("yyyyMMdd - hh:mm:ss"));
    // Tuples compare year, then month, then day, so the time of day plays no part: 23:59 to 00:01
    // of the next day is a new date, 00:01 to 23:59 of one day is not.
    const auto dateOf = [](engine::DateTime t) { return std::tuple(t.year(), t.month(), t.day()); };
    if (dateOf(today) > dateOf(day)) wipe = true;
    // A positive difference means the stamp lies ahead of the clock: 90000 seconds ahead is pulled
    // back to now, 3600 seconds ahead is left as it is.
    if (!wipe && day.secondsSince(today) > 86400) {
        deps_.log.warning("quests: the day stamp " + day.isoWithOffset() +
                          " is more than a day ahead of the clock; moved back to " +
                          today.isoWithOffset() + ", the quests kept");
        day = today;
        s.setDateTime(k::kQuestList, k::kQuestDate, day);
    }
    if (wipe) {
        b.quests = QuestBooks{};
        b.quests.day = today;
        writeQuestWipe(s, b.quests);
    } else {
        b.quests.day = day;
        for (int q = 0; q < kQuestCount; ++q) {
            // Spent gold is the one quest count stored as a 64-bit entry; writeQuestWipe and
            // writeDifference make the same distinction and must stay in step with this.
            const bool wide = q == static_cast<int>(Quest::UseGold);
            b.quests.count[q] =
                in.get(k::kQuestList, k::kQuestCountKeys[q], 0, 0, wide ? kI64Max : kI32Max, wide);
            b.quests.tier[q] = static_cast<int>(
                in.get(k::kQuestList, k::kQuestLvKeys[q], 0, 0, kQuestTiers, false));
        }
    }

    for (int i = 0; i < kSoundSwitchCount; ++i)
        b.muted[i] = s.getBool(k::kGameSystem, k::kSoundKeys[i], false);
    b.tutorialPending = tutorialStillToRun(s);
    // The event file is made with every gift untaken the first time the farm loads.
    if (!s.hasFile(k::kEventTag)) {
        deps_.log.debug("초기화함");
        for (const char* key : k::kEventKeys)
            s.setBool(k::kEventTag, key, false);
    }
    for (int i = 0; i < kEventGiftCount; ++i)
        b.eventTaken[i] = s.getBool(k::kEventTag, k::kEventKeys[i], false);

    // When the commit fails, the repaired values still serve this run from memory.
    if (!tx.commit()) deps_.log.error("save: the repairs made while loading were not saved");
    // No change set is announced for a load; the ledger sends out the loaded amounts itself during
    // its set-up.
    books_ = std::move(b);
    playTimeTemp_ = 0;
}

// Stores the day from q and zeros for each count and tier; the counts and tiers inside q are not
// read. It opens no transaction, so load calls it within its own.
void FarmModel::writeQuestWipe(engine::SaveStore& s, const QuestBooks& q) {
    s.setDateTime(k::kQuestList, k::kQuestDate, q.day);
    for (int i = 0; i < kQuestCount; ++i) {
        if (i == static_cast<int>(Quest::UseGold))
            s.setLong(k::kQuestList, k::kQuestCountKeys[i], 0);
        else
            s.setInt(k::kQuestList, k::kQuestCountKeys[i], 0);
    }
    for (int i = 0; i < kQuestCount; ++i)
        s.setInt(k::kQuestList, k::kQuestLvKeys[i], 0);
}

// ---- saving what changed

void FarmModel::writeDifference(const FarmBooks& a, const FarmBooks& b, Changes& c) {
    // Here a is the books as they stand and b the proposed ones. Each field that differs is
    // written to its save entry and sets its flag, while equal fields cost no write. A field added
    // to FarmBooks needs its own comparison here, or a change to it is neither saved nor
    // announced. Flags are only added, so those already present in c survive.
    engine::SaveStore& s = deps_.saves;
    if (a.gold != b.gold) {
        s.setLong(k::kCost, k::kCostGold, b.gold);
        c.what |= Changes::Gold;
    }
    if (a.gems != b.gems) {
        s.setLong(k::kCost, k::kCostRare, b.gems);
        c.what |= Changes::Gems;
    }
    if (a.chickenPrice != b.chickenPrice) {
        s.setLong(k::kCost, k::kChickenCreateCost, b.chickenPrice);
        c.what |= Changes::ChickenPrice;
    }
    if (a.eggs != b.eggs) {
        s.setInt(k::kEggCounts, deps_.eggStockKey, b.eggs);
        c.what |= Changes::Eggs;
    }
    // Bounded by the shorter list, so neither is read past its end.
    for (std::size_t i = 0; i < b.kinds.size() && i < a.kinds.size(); ++i) {
        const KindBooks& x = a.kinds[i];
        const KindBooks& y = b.kinds[i];
        if (x == y) continue;
        const std::string& tag = tagOf(static_cast<int>(i));
        // The saved flag counts as well: a kind that becomes saved with 0 chickens still needs its
        // entry, since the entry's presence is what makes it owned at the next load.
        if (x.onFarm != y.onFarm || x.saved != y.saved) {
            s.setInt(k::kChickenSave, tag, y.onFarm);
            c.what |= Changes::Chickens;
        }
        if (x.made != y.made) {
            s.setInt(k::kChickenCreateCounts, tag, y.made);
            c.what |= Changes::Made;
        }
        if (x.rewardLv != y.rewardLv) {
            s.setInt(k::kChickenRewardLv, tag, y.rewardLv);
            c.what |= Changes::Rewards;
        }
        if (x.oddsLv != y.oddsLv) {
            s.setInt(k::kChickenUpgradeLv, tag, y.oddsLv);
            c.what |= Changes::Odds;
        }
    }
    // The owned list has no save entry of its own, as load rebuilds it from the chicken entries; a
    // change to it is therefore only announced.
    if (a.owned != b.owned) c.what |= Changes::Chickens;
    for (int i = 0; i < kLifetimeCount; ++i)
        if (a.lifetime[i] != b.lifetime[i]) {
            s.setInt(k::kLogData, k::kLifetimeKeys[i], b.lifetime[i]);
            c.what |= Changes::Lifetime;
        }
    if (a.highLevel != b.highLevel) {
        s.setInt(k::kChickenData, k::kChickenLv, b.highLevel);
        c.what |= Changes::HighLevel;
    }
    for (int i = 0; i < kUpgradeCount; ++i)
        if (a.upgradeLv[i] != b.upgradeLv[i]) {
            s.setInt(k::kSkillUpgradeLv, k::kUpgradeKeys[i], b.upgradeLv[i]);
            c.what |= Changes::Upgrades;
            // Field maxima and the egg price are computed from these levels and not stored, so the
            // level change has to raise their flags as well.
            if (i == static_cast<int>(Upgrade::MaxEggField) ||
                i == static_cast<int>(Upgrade::MaxChickenField))
                c.what |= Changes::FieldMax;
            if (i == static_cast<int>(Upgrade::EggCostUp)) c.what |= Changes::EggPrice;
        }
    for (int i = 0; i < kBuffCount; ++i)
        if (a.grantLv[i] != b.grantLv[i]) {
            s.setInt(k::kSkillUpgradeLv, k::kGrantKeys[i], b.grantLv[i]);
            c.what |= Changes::Upgrades;
        }
    // A new day stamp sets no flag by itself; a wipe is announced through the counts and tiers
    // that it changed.
    if (a.quests.day != b.quests.day) s.setDateTime(k::kQuestList, k::kQuestDate, b.quests.day);
    for (int i = 0; i < kQuestCount; ++i) {
        if (a.quests.count[i] != b.quests.count[i]) {
            if (i == static_cast<int>(Quest::UseGold))
                s.setLong(k::kQuestList, k::kQuestCountKeys[i], b.quests.count[i]);
            else
                s.setInt(k::kQuestList, k::kQuestCountKeys[i], static_cast<int>(b.quests.count[i]));
            // The bit position is the quest's place in the enum: Merge is number 7, so its count
            // sets 128. A changed tier sets the general flag only.
            c.quests |= 1u << i;
        }
        if (a.quests.tier[i] != b.quests.tier[i]) {
            s.setInt(k::kQuestList, k::kQuestLvKeys[i], b.quests.tier[i]);
            c.what |= Changes::Quests;
        }
    }
    // A changed count raises the general flag too, so a listener can test that one flag for counts
    // and tiers alike.
    if (c.quests) c.what |= Changes::Quests;
    for (int i = 0; i < kSoundSwitchCount; ++i)
        if (a.muted[i] != b.muted[i]) {
            s.setBool(k::kGameSystem, k::kSoundKeys[i], b.muted[i]);
            c.what |= Changes::Sound;
        }
    for (int i = 0; i < kEventGiftCount; ++i)
        if (a.eventTaken[i] != b.eventTaken[i]) {
            s.setBool(k::kEventTag, k::kEventKeys[i], b.eventTaken[i]);
            c.what |= Changes::Events;
        }
    if (a.tutorialPending != b.tutorialPending) {
        s.setBool(k::kGameSystem, savefiles::GameSystem::Tutorial, b.tutorialPending);
        c.what |= Changes::Tutorial;
    }
}

// The counters nearly every verb raises on its copy before the commit.

void FarmModel::bumpQuest(FarmBooks& b, Quest q, std::int64_t by) {
    const int i = static_cast<int>(q);
    const std::int64_t top =
        q == Quest::UseGold ? std::numeric_limits<std::int64_t>::max() : kI32Max;
    // The sum saturates first and is then cut to what the entry can hold: 2147483640 raised by 10
    // ends at 2147483647, so the narrowing in writeDifference loses nothing. A negative step stops
    // at 0.
    b.quests.count[i] = std::clamp<std::int64_t>(satAdd(b.quests.count[i], by), 0, top);
}

void FarmModel::bumpLifetime(FarmBooks& b, Lifetime c) {
    int& v = b.lifetime[static_cast<int>(c)];
    // Sticks at the int maximum instead of wrapping to a negative count.
    v = satAdd(v, 1);
}

// Saves first and adopts the new books only afterwards, so memory never runs ahead of the save. On
// a failed commit books_ is untouched and the change set is emptied, leaving nothing to announce.
// On success next has been moved away, so a change object serves for one commit.
bool FarmModel::commit(ModelChange& change) {
    // Once the saves are wiped, a late change would write parts of the old farm into the emptied
    // files.
    if (retired_) {
        deps_.log.warning("farm: a change after the saves were wiped is dropped");
        return false;
    }
    auto tx = deps_.saves.transaction();
    writeDifference(books_, change.next, change.changes);
    // Entries outside the books join the same transaction, so they are saved together with the
    // books or not at all.
    if (change.alsoWrite) change.alsoWrite(deps_.saves);
    if (!tx.commit()) {
        deps_.log.error("farm: the change could not be saved; nothing changed");
        change.changes = {};
        return false;
    }
    books_ = std::move(change.next);
    return true;
}

// Listeners are called after books_ holds the new values, so what they read from the model is
// already up to date. The commit moves only the books out of the change, which leaves its flags
// intact for the announcement.
bool FarmModel::commitAndAnnounce(ModelChange& change) {
    if (!commit(change)) return false;
    announce(change.changes);
    return true;
}

// A listener may make a change of its own and so get here again. That inner call only adds its
// flags to pending_ and returns, and the outer loop sends them next. If a gold change makes a
// listener alter the eggs, every listener hears of the gold before any hears of the eggs. Several
// inner changes merge into one set.
void FarmModel::announce(const Changes& c) {
    pending_ |= c;
    if (announcing_) return;
    announcing_ = true;
    while (!pending_.empty()) {
        // Copied and cleared before the call; clearing afterwards would erase what the listeners
        // added meanwhile.
        const Changes now = pending_;
        pending_ = {};
        changed(now);
    }
    announcing_ = false;
}

bool FarmModel::wipeSaveFiles(engine::SaveStore& saves,
                              const std::function<void(engine::SaveStore&)>& alsoWipe) {
    // One transaction: a kill half way leaves the old game whole, never a mix.
    auto tx = saves.transaction();
    for (const char* file : k::kBookFiles)
        saves.deleteFile(file);
    // The caller's own deletions run inside this transaction, so they succeed or fail together
    // with the farm's.
    if (alsoWipe) alsoWipe(saves);
    // With the event file gone, the next load creates it again with the gifts untaken.
    saves.deleteFile(savefiles::EventTag::file);
    saves.deleteFile(k::kGameSystem);
    return tx.commit();
}

bool FarmModel::wipeSaves(const std::function<void(engine::SaveStore&)>& alsoWipe) {
    // Set before the wipe and left set even if it fails, so commit refuses further changes from
    // this model either way.
    retired_ = true;
    if (wipeSaveFiles(deps_.saves, alsoWipe)) return true;
    deps_.log.error("farm: the saves could not be wiped");
    return false;
}

// ---- reads

int FarmModel::eggPriceCalc() const {
    return satAdd(rules_.eggPrice, eggPriceBonus(0));
}

int FarmModel::kindIndex(std::string_view tag) const {
    // An empty tag is turned away because tagOf answers a bad index with one. The search takes the
    // first match, and -1 stands for an unknown kind.
    if (!deps_.chickens || tag.empty()) return -1;
    const auto& list = deps_.chickens->mergeList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].mergeTag == tag) return static_cast<int>(i);
    return -1;
}

const std::string& FarmModel::tagOf(int index) const {
    // Returned by reference, so the empty text needs static storage.
    static const std::string none;
    if (!deps_.chickens || index < 0 ||
        static_cast<std::size_t>(index) >= deps_.chickens->mergeList.size())
        return none;
    return deps_.chickens->mergeList[static_cast<std::size_t>(index)].mergeTag;
}

// Null for a bad index, and also where the table entry itself has no egg, so callers check the
// result.
const data::EggKind* FarmModel::eggOf(int index) const {
    if (!deps_.chickens || index < 0 ||
        static_cast<std::size_t>(index) >= deps_.chickens->mergeList.size())
        return nullptr;
    return deps_.chickens->mergeList[static_cast<std::size_t>(index)].eggPrefab;
}

const KindBooks* FarmModel::kind(std::string_view tag) const {
    const int i = kindIndex(tag);
    // The pointer leads into books_ and holds only until a commit or load replaces the list. The
    // index fits because the list is sized from the same table that kindIndex searches.
    return i < 0 ? nullptr : &books_.kinds[static_cast<std::size_t>(i)];
}

int FarmModel::chickenCount(std::string_view tag) const {
    const KindBooks* kb = kind(tag);
    // An unknown kind reads as -1, which a caller can tell from a known kind with 0 chickens;
    // madeCount and rewardLevel answer with their starting values instead.
    return kb ? kb->onFarm : -1;
}

int FarmModel::madeCount(std::string_view tag) const {
    const KindBooks* kb = kind(tag);
    return kb ? kb->made : 0;
}

int FarmModel::rewardLevel(std::string_view tag) const {
    const KindBooks* kb = kind(tag);
    return kb ? kb->rewardLv : 1;
}

int FarmModel::chickensOnFarm() const {
    // Added up in 64 bits and cut once at the end, so many large counts cannot overflow on the
    // way.
    std::int64_t total = 0;
    for (const KindBooks& kb : books_.kinds)
        total += kb.onFarm;
    return clampTo<int>(total);
}

std::vector<std::string> FarmModel::ownedTags() const {
    std::vector<std::string> tags;
    tags.reserve(books_.owned.size());
    for (int i : books_.owned)
        tags.push_back(tagOf(i));
    return tags;
}

int FarmModel::eggWorth(const data::EggKind& egg) const {
    return satAdd(egg.eggAmount, eggAmountBonus(0));
}

// Adds chickens times egg worth over the owned kinds: 3 chickens worth 2 each and 4 worth 5 each
// give 26. Kinds without an egg add nothing.
int FarmModel::eggOutput() const {
    std::int64_t total = 0;
    for (int i : books_.owned) {
        const data::EggKind* egg = eggOf(i);
        if (!egg) continue;
        // Both factors are 32-bit, so each product fits; the running sum is cut per step.
        total = clampTo<std::int32_t>(
            total + static_cast<std::int64_t>(books_.kinds[static_cast<std::size_t>(i)].onFarm) *
                        eggWorth(*egg));
    }
    return static_cast<int>(total);
}

bool FarmModel::collectionClaimable(std::string_view tag) const {
    const KindBooks* kb = kind(tag);
    if (!kb) return false;
    // Multiplied in 64 bits because a loaded reward level may be as high as the int limit. At
    // level 2, 199 made is not enough and 200 is.
    return static_cast<std::int64_t>(kb->made) >= static_cast<std::int64_t>(kb->rewardLv) * 100;
}

bool FarmModel::anyCollectionClaimable() const {
    for (int i = 0; i < kindCount(); ++i)
        if (collectionClaimable(tagOf(i))) return true;
    return false;
}

std::string FarmModel::collectionText(std::string_view tag) const {
    const KindBooks* kb = kind(tag);
    // Room for the longest text: ten digits, the slash, twelve digits and the closing zero. A kind
    // with 7 made at level 2 reads 007/200, an unknown kind 000/100.
    char text[48];
    std::snprintf(text, sizeof text, "%03d/%lld", kb ? kb->made : 0,
                  static_cast<long long>(kb ? kb->rewardLv : 1) * 100);
    return text;
}

// ---- upgrades

const data::SkillData& FarmModel::skills() const {
    return deps_.skills ? *deps_.skills : emptySkills();
}

// The highest level that has both a price and a value: 6 prices and 5 values give 4, and an empty
// list gives 0. The two field upgrades have no value list, since their effect is computed from the
// level, so their price list is passed twice.
int FarmModel::upgradeTop(Upgrade u) const {
    const data::SkillData& s = skills();
    auto top = [](std::size_t prices, std::size_t values) {
        const std::size_t n = std::min(prices, values);
        return n == 0 ? 0 : static_cast<int>(n - 1);
    };
    switch (u) {
        case Upgrade::OutEggSpeed:
            return top(s.outEggSpeedCostData.size(), s.outEggSpeedData.size());
        case Upgrade::EggCostUp:
            return top(s.eggCostUpCostData.size(), s.eggCostUpData.size());
        case Upgrade::EggAmountUp:
            return top(s.eggAmountUpCostData.size(), s.eggAmountUpData.size());
        case Upgrade::MaxEggField:
            return top(s.eggFieldMaxCostData.size(), s.eggFieldMaxCostData.size());
        case Upgrade::MaxChickenField:
            return top(s.chickenFieldMaxCostData.size(), s.chickenFieldMaxCostData.size());
    }
    return 0;
}

int FarmModel::upgradePrice(Upgrade u, int addLv) const {
    const data::SkillData& s = skills();
    // Widened before adding, so a large offset cannot overflow. An offset of 0 asks for the entry
    // at the current level and 1 for the one after it; past the end the answer is -1.
    const std::int64_t at = static_cast<std::int64_t>(level(u)) + addLv;
    switch (u) {
        case Upgrade::OutEggSpeed:
            return entryOrMinusOne(s.outEggSpeedCostData, at);
        case Upgrade::EggCostUp:
            return entryOrMinusOne(s.eggCostUpCostData, at);
        case Upgrade::EggAmountUp:
            return entryOrMinusOne(s.eggAmountUpCostData, at);
        case Upgrade::MaxEggField:
            return entryOrMinusOne(s.eggFieldMaxCostData, at);
        case Upgrade::MaxChickenField:
            return entryOrMinusOne(s.chickenFieldMaxCostData, at);
    }
    return -1;
}

bool FarmModel::upgradePaidInGold(Upgrade u) const {
    return u == Upgrade::MaxEggField || u == Upgrade::MaxChickenField;
}

float FarmModel::layingFraction(int addLv) const {
    return entryOrMinusOne(skills().outEggSpeedData,
                           static_cast<std::int64_t>(level(Upgrade::OutEggSpeed)) + addLv);
}

// The fraction is the share of the time saved: 10 seconds with a fraction of 0.25 become 7.5.
float FarmModel::layingInterval(float baseSeconds) const {
    return baseSeconds - baseSeconds * layingFraction(0);
}

int FarmModel::eggPriceBonus(int addLv) const {
    // The table holds floats but prices are whole, so the part after the point is dropped: 2.9
    // adds 2.
    return truncToInt(entryOrMinusOne(
        skills().eggCostUpData, static_cast<std::int64_t>(level(Upgrade::EggCostUp)) + addLv));
}

int FarmModel::eggAmountBonus(int addLv) const {
    return truncToInt(entryOrMinusOne(
        skills().eggAmountUpData, static_cast<std::int64_t>(level(Upgrade::EggAmountUp)) + addLv));
}

int FarmModel::maxEggField() const {
    // A base of 100 with 10 per level gives 130 at level 3. The product is formed in 64 bits and
    // then cut to the int range.
    return clampTo<int>(static_cast<std::int64_t>(rules_.maxEggFieldBase) +
                        static_cast<std::int64_t>(level(Upgrade::MaxEggField)) *
                            rules_.addMaxEggField);
}

int FarmModel::maxChickenField() const {
    // Reads the level from books_, which is why load copies the upgrade levels there before it
    // asks for this maximum.
    return clampTo<int>(static_cast<std::int64_t>(rules_.maxChickenFieldBase) +
                        static_cast<std::int64_t>(level(Upgrade::MaxChickenField)) *
                            rules_.addMaxChickenField);
}

// The whole-number division makes steps: 0 to 4 grants last 120 seconds, 5 to 9 last 150, and 10
// reach 180.
float FarmModel::buffSeconds(Buff b) const {
    // 30 s longer every fifth grant.
    return static_cast<float>(120 + 30 * static_cast<std::int64_t>(grantLevel(b) / 5));
}

int FarmModel::rareRewardAmount() const {
    // Starts at 10 and grows by one with each grant, so 3 grants give 13.
    return satAdd(10, grantLevel(Buff::RareReward));
}

// ---- odds

float FarmModel::percentEntry(std::string_view tag, int lv) const {
    // An unknown kind or level reads as 0, which can never win in drawChickenKind: the roll is not
    // below 0 and the comparison is strict.
    const std::vector<float>* list = skills().chickenUpgradePercentDic.find(tag);
    if (!list || lv < 0 || static_cast<std::size_t>(lv) >= list->size()) return 0.f;
    return (*list)[static_cast<std::size_t>(lv)];
}

int FarmModel::oddsLevel(std::string_view tag) const {
    const int i = kindIndex(tag);
    // One test covers two cases: -1 for an unknown kind and 0 for the first kind, which has no
    // odds level.
    return i <= 0 ? 0 : books_.kinds[static_cast<std::size_t>(i)].oddsLv;
}

float FarmModel::oddsPercent(std::string_view tag, int add) const {
    const std::int64_t lv = static_cast<std::int64_t>(oddsLevel(tag)) + add;
    // Past the highest level the answer is -1, distinct from the 0 that percentEntry gives for a
    // level without an entry.
    if (lv > data::SkillData::chickenUpgradeMax) return -1.f;
    return percentEntry(tag, static_cast<int>(lv));
}

data::StringFloatDictionary FarmModel::oddsNow() const {
    data::StringFloatDictionary out;
    // Starts at the second kind, as the first has no odds of its own.
    for (int i = 1; i < kindCount(); ++i)
        out[tagOf(i)] = oddsPercent(tagOf(i), 0);
    return out;
}

int FarmModel::oddsPrice(std::string_view tag) const {
    const std::vector<float>* percents = skills().chickenUpgradePercentDic.find(tag);
    const int lv = oddsLevel(tag);
    // A price counts only where the percent list has the current level too: with 3 percents and 5
    // costs, level 3 already gives 0.
    if (!percents || lv < 0 || static_cast<std::size_t>(lv) >= percents->size()) return 0;
    const std::vector<int>* costs = skills().chickenUpgradeCostDic.find(tag);
    if (!costs || static_cast<std::size_t>(lv) >= costs->size()) return 0;
    return (*costs)[static_cast<std::size_t>(lv)];
}

std::string FarmModel::drawChickenKind() const {
    if (kindCount() == 0) return {};
    // Rolls anew for each kind from the last down to the second; the first win ends the draw, and
    // the first kind takes what is left. A percentage therefore applies only if the later kinds
    // have all lost: with 10 for the last kind and 20 for the one before, an even roll gives the
    // last 10 percent and the other 20 percent of the remaining 90, which is 18.
    for (int i = kindCount() - 1; i >= 1; --i) {
        // Halving a roll of 0 to 200 brings it to the 0 to 100 scale of the percent entries.
        const float r = deps_.rng.range(0.f, 200.f) / 2;
        const std::string& tag = tagOf(i);
        if (percentEntry(tag, oddsLevel(tag)) > r) {
            deps_.log.debug("뽑기" + tag);
            return tag;
        }
    }
    return tagOf(0);
}

}  // namespace farm
