#pragma once
// The farm's model: the books (gold, gems, the egg stock, the chicken price, the chickens of
// each kind, the collection, the upgrades and odds, the daily quests, the lifetime counters) and
// the waiting buyers, with the verbs that change them.
//
// Plain C++: no scene, no window. A verb checks first and refuses without changing anything, or
// does the whole change, saves everything it changed in one commit of the save store, and then
// announces what changed. Announcements are never delivered in the middle of a change: a verb
// called by a listener runs after the listener returns, and its announcement follows.
//
// Every amount rule lives here: sums stick at the ends of their type instead of wrapping, loaded
// values are brought into their range, levels stay within their tables.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Dictionaries.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Math.h"
#include "farm/model/Buffs.h"
#include "farm/model/BuyerData.h"
#include "farm/model/Changes.h"
#include "farm/model/FarmBooks.h"
#include "farm/model/Frame.h"
#include "farm/model/Gifts.h"
#include "farm/model/Refusal.h"
#include "farm/model/SaveFiles.h"

namespace data {
class MergeData;
class SkillData;
class ResourceData;
struct EggKind;
}  // namespace data

namespace engine {
class Clock;
class Log;
class Random;
class SaveStore;
}  // namespace engine

namespace farm {

struct ModelChange;

// Design values the farm scene sets (the defaults are the game's).
struct FarmRules {
    int eggPrice = 25;                   // base gold price of one egg
    std::int64_t baseChickenGold = 100;  // first chicken's price and the rise after each purchase
    std::int64_t startGold = 200;
    int maxEggFieldBase = 10;  // eggs allowed on the field at egg-field level 0
    int addMaxEggField = 10;   // more per egg-field level
    int maxChickenFieldBase = 5;
    int addMaxChickenField = 1;
    std::int64_t newLevelGems = 100;        // paid when a merge reaches a new highest level
    std::int64_t collectionGems = 100;      // paid per collection reward
    engine::Vec2 buyerCreateTime{2, 5};     // seconds between ordinary buyers, x..y
    engine::Vec2 buyerVIPCreateTime{2, 5};  // seconds of the wait for a VIP buyer, x..y
    int maxBuyer = 6;                       // ordinary arrivals stop at this many waiting
    engine::Vec2 droneDelayRange{60, 180};  // seconds between two drones, x..y
    engine::Vec2 dropDelayRange{40, 100};   // seconds between two drop boxes, x..y
};

// What the model is built on; every piece outlives it. Tables may be null (nothing to own).
struct FarmDeps {
    engine::SaveStore& saves;
    engine::Random& rng;
    const engine::Clock& clock;
    engine::Log& log;
    const data::MergeData* chickens = nullptr;
    const data::SkillData* skills = nullptr;
    const data::ResourceData* pictures = nullptr;         // buyers' pictures
    std::string eggStockKey = savefiles::EggCounts::Egg;  // the egg table's stock key
};

// A verb's answer: what was refused, or what it did.
struct Outcome {
    Refusal refusal = Refusal::None;
    bool ok() const { return refusal == Refusal::None; }
    explicit operator bool() const { return ok(); }
};

struct ChickenOutcome : Outcome {
    std::string tag;  // the kind booked
    int level = 0;
};

struct MergeOutcome : Outcome {
    std::string tag;  // the kind the two became
    int level = 0;
    bool newHighLevel = false;
};

// The tutorial's gift eggs: how many fall on the field and what each is worth in the basket.
struct TutorialEggs : Outcome {
    int count = 0;
    std::int32_t worth = 0;
    const data::EggKind* kind = nullptr;  // the first chicken's egg
};

// The tutorial's gift hens: how many were booked, all of the first kind.
struct HensOutcome : Outcome {
    std::string tag;
    int count = 0;
};

// The offline gift on offer: the minutes away and what each button pays.
struct OfflineOffer {
    bool pending = false;  // something is owed and not yet taken
    double minutes = 0;
    std::int64_t amount = 0;    // the basic button's gold
    std::int64_t adAmount = 0;  // after a video: twice as much
};

struct SaleOutcome : Outcome {
    std::int64_t gold = 0;  // what the buyer paid
    std::int32_t eggs = 0;
};

class FarmModel {
  public:
    FarmModel(FarmDeps deps, FarmRules rules = {});
    ~FarmModel();
    FarmModel(const FarmModel&) = delete;
    FarmModel& operator=(const FarmModel&) = delete;

    // Reads every saved value, brings each into its range (a log line per repair, the repair
    // saved), keeps at most a field of chickens and wipes the quests on a new calendar day.
    void load();

    FarmRules& rules() { return rules_; }
    const FarmRules& rules() const { return rules_; }
    const FarmBooks& books() const { return books_; }

    // Sent after every change, once it is saved.
    engine::CallbackList<const Changes&> changed;

    // ---- amounts
    std::int64_t gold() const { return books_.gold; }
    std::int64_t gems() const { return books_.gems; }
    std::int32_t eggs() const { return books_.eggs; }
    std::int64_t chickenPrice() const { return books_.chickenPrice; }
    int eggPrice() const { return rules_.eggPrice; }
    // The price of one egg now: the base price plus the egg-price upgrade.
    int eggPriceCalc() const;

    // ---- chickens
    const data::MergeData* chickenTable() const { return deps_.chickens; }
    int kindCount() const { return static_cast<int>(books_.kinds.size()); }
    int kindIndex(std::string_view tag) const;  // -1 when the table has no such kind
    const std::string& tagOf(int kindIndex) const;
    // Chickens of a kind on the farm, or -1 for a tag the table lacks.
    int chickenCount(std::string_view tag) const;
    int madeCount(std::string_view tag) const;
    int rewardLevel(std::string_view tag) const;
    int chickensOnFarm() const;
    // Tags of the kinds owned, in the order first owned.
    std::vector<std::string> ownedTags() const;
    // Eggs the whole farm lays per round: count x worth of one egg, over the owned kinds.
    int eggOutput() const;
    // What one egg of this kind is worth when laid now: its base amount plus the upgrade.
    int eggWorth(const data::EggKind& egg) const;
    int highLevel() const { return books_.highLevel; }
    int topLevel() const { return kindCount(); }
    bool roomForChicken() const { return chickensOnFarm() < maxChickenField(); }
    // The level the auto-merge button merges, among the hens free to merge (their levels, in
    // any order): the lowest level with two hens that can still merge (below the top kind); 0
    // when there is none.
    int autoMergeLevel(const std::vector<int>& freeHenLevels) const;
    // What buyChicken would answer now (the buy button's face shows it): gold at least the
    // price, and room on the field.
    Refusal canBuyChicken() const;
    int lifetime(Lifetime c) const { return books_.lifetime[static_cast<int>(c)]; }

    // ---- collection
    bool collectionClaimable(std::string_view tag) const;
    bool anyCollectionClaimable() const;
    // "007/100": made count (at least three digits) over the next threshold.
    std::string collectionText(std::string_view tag) const;

    // ---- upgrades (prices and values at level + addLv; -1 past the list)
    int level(Upgrade u) const { return books_.upgradeLv[static_cast<int>(u)]; }
    int grantLevel(Buff b) const { return books_.grantLv[static_cast<int>(b)]; }
    int upgradePrice(Upgrade u, int addLv) const;
    bool upgradePaidInGold(Upgrade u) const;
    float layingFraction(int addLv) const;
    float layingInterval(float baseSeconds) const;
    int eggPriceBonus(int addLv) const;
    int eggAmountBonus(int addLv) const;
    int maxEggField() const;
    int maxChickenField() const;
    float buffSeconds(Buff b) const;
    int rareRewardAmount() const;

    // ---- odds
    int oddsLevel(std::string_view tag) const;
    // -1 when level + add passes the odds maximum; 0 when the kind has no such entry.
    float oddsPercent(std::string_view tag, int add) const;
    // Every kind but the first (a bought chicken is the first kind unless its odds say
    // otherwise), by tag: its chance now, in percent.
    data::StringFloatDictionary oddsNow() const;
    // Gems to leave the current odds level; 0 when the kind has none.
    int oddsPrice(std::string_view tag) const;
    // The chicken shop offers a kind's odds (by level, the first kind 1) once the kind was
    // reached and, from the third kind on, once the kind below stands at kOddsOpenNextAt.
    static constexpr int kOddsOpenNextAt = 10;
    bool oddsOffered(int level) const;
    // The kind a chicken bought with gold becomes, tried from the top kind down.
    std::string drawChickenKind() const;

    // ---- quests
    std::int64_t questCount(Quest q) const { return books_.quests.count[static_cast<int>(q)]; }
    int questTier(Quest q) const { return books_.quests.tier[static_cast<int>(q)]; }
    engine::DateTime questDay() const { return books_.quests.day; }

    // ---- buyers (memory only: a restart brings new ones)
    const std::vector<BuyerPtr>& buyers() const { return buyers_; }
    bool isWaiting(const BuyerData* buyer) const;
    bool vipOn() const { return vipOn_; }
    bool buyerListFull() const;
    float buyerNextTime() const { return buyerNextTime_; }
    float buyerNextTemp() const { return buyerNextTemp_; }
    // "Comming ... 01:05": the whole minutes and seconds until the next ordinary buyer.
    std::string buyerRemaining() const;
    float buyerVipNextTime() const { return buyerVipNextTime_; }
    int totalRequestEggs() const;
    // The egg stock no waiting buyer has claimed.
    int unclaimedEggs() const;
    bool buyerArrivalsPaused() const { return buyersPaused_; }
    void pauseBuyerArrivals(bool paused) { buyersPaused_ = paused; }
    // The flags of the farm that steer the buyers: no buyer comes during the tutorial; they come
    // five times as fast while the fast-laying buff runs.
    void setTutorialRunning(bool on) { tutorialRunning_ = on; }
    void setFastLaying(bool on) { fastLaying_ = on; }
    bool tutorialRunning() const { return tutorialRunning_; }
    // Set by hand, or the fast-laying buff runs.
    bool fastLaying() const;

    // ---- timed buffs (memory only; their times are stamped in the GameSystem file)
    bool buffRunning(Buff b) const { return buffs_.running[static_cast<int>(b)]; }
    // Seconds left of a buff, or of the gem reward's cool-down.
    float buffLeft(Buff b) const { return buffs_.left[static_cast<int>(b)]; }
    // How long a buff started now runs: its duration, or the gem reward's cool-down.
    float buffLength(Buff b) const;
    // What a buff had left when it was last saved (its GameSystem key): what a start resumes. For
    // the gem reward, its saved end minus the clock now, within the cool-down's own length (a
    // clock set back must not lock it for longer).
    float savedBuffSeconds(Buff b) const;
    // What startBuff would answer now (the offer's gem button shows it): refused while it runs;
    // paid with gems, it needs more gems than the price.
    Refusal canStartBuff(Buff b, std::int64_t gemPrice) const;

    // ---- sound switches (GameSystem)
    bool muted(SoundSwitch s) const { return books_.muted[static_cast<int>(s)]; }

    // ---- the tutorial
    // The saved game still has the tutorial to play (GameSystem "Tutorial"; a missing key reads
    // as yes). Static for the boot scene, which reads it before any model stands.
    static bool tutorialStillToRun(engine::SaveStore& saves);
    // Saves the tutorial as played, as if it had been finished before (--no-tutorial).
    static bool skipTutorial(engine::SaveStore& saves);
    bool tutorialPending() const { return books_.tutorialPending; }

    // ---- the event menu's one-time gifts (EventTag)
    bool eventTaken(EventGift g) const { return books_.eventTaken[static_cast<int>(g)]; }
    static std::int64_t eventGems(EventGift g);  // 1000, 1000, 500, 2020
    static bool eventNeedsNetwork(EventGift g);  // the two cross-promotions
    // Takes a gift: its gems and the gift marked taken, one commit. Refused NotReady when it was
    // taken before, NoNetwork for a cross-promotion while the device has no network.
    Outcome takeEventGift(EventGift g, bool networkReachable);

    // ---- gifts (memory only)
    const GiftTimers& giftTimers() const { return gifts_; }
    // A drone's gift drawn now: its kind, and its amounts from the farm's egg output.
    DroneGift drawDroneGift();
    // A box's content drawn now from the highest level reached.
    DropBoxContent drawDropBox();

    // ============ verbs: each one commit, or a refusal that changes nothing ============

    // The buy button: gold >= price and room on the field; pays, raises the price by the base,
    // books a chicken of a kind drawn from the odds, counts the quest and the lifetime counter.
    ChickenOutcome buyChicken();
    // A chicken from a box or the tutorial: room on the field; books one of that level.
    ChickenOutcome addChicken(int level);
    // Two chickens of a level become one of the next: books all of it at once (a new highest
    // level pays its gems in the same commit).
    MergeOutcome merge(int level);
    // Eggs that reached the basket: the stock rises by their worth, the quest by their number.
    Outcome collectEggs(std::int32_t worth, int eggCount);
    // Sells to a waiting buyer at its price (ten times it after a VIP video).
    SaleOutcome sell(const BuyerPtr& buyer, bool tenfold = false);
    // A buyer leaves unserved.
    Outcome depart(const BuyerPtr& buyer);
    // Buys the next level of an upgrade (gold for the fields, gems for the rest).
    Outcome buyUpgrade(Upgrade u);
    // Buys one odds level of a kind with gems.
    Outcome buyOdds(std::string_view tag);
    // Claims the next collection reward of a kind.
    Outcome claimCollection(std::string_view tag);
    // Claims the next tier of a quest whose count has reached `target`, paying `gems`.
    Outcome claimQuestTier(Quest q, std::int64_t target, std::int64_t gems);

    Outcome spendGold(std::int64_t amount);
    Outcome spendGems(std::int64_t amount);
    Outcome grantGold(std::int64_t amount);
    Outcome grantGems(std::int64_t amount);
    Outcome grantEggs(std::int32_t amount);

    // Starts a buff (or takes the gem reward): refused while it runs, or when paid with gems and
    // the gems are not more than gemPrice (canStartBuff). In one commit: the gems paid, the grant
    // level + 1, the day's quest and the lifetime counter where the buff has them, the gem reward's
    // gems, and the time it runs stamped in GameSystem (so a killed app still resumes it).
    Outcome startBuff(Buff b, std::int64_t gemPrice = 0);
    // A drone's gift taken: the amount booked and the kind's lifetime counter, one commit.
    Outcome takeDroneGift(DroneKind kind, std::int64_t amount);
    // ---- the offline gift
    // Time away pays from this many minutes on.
    static constexpr double kOfflineMinMinutes = 2.0;
    // minutes x egg output x 4 x egg price x 0.6, never negative, stuck at the int64 end.
    static std::int64_t offlineEarnings(double minutes, int eggOutput, int eggPrice);
    // What the time since the saved "left at" stamp (GameSystem TimeReward) pays now, kept as
    // the offer the take below pays; nothing while the tutorial runs. A stamp outside its range or
    // in the future is no stamp: nothing is owed, and the stamp is set to now. Less than two
    // minutes owes nothing.
    OfflineOffer offerOfflineGift();
    const OfflineOffer& offlineOffer() const { return offline_; }
    // Takes the offer (doubled: after a video): the gold and the new stamp in one commit.
    // Refused (NotReady) when nothing is on offer; after a take nothing is, until the next offer.
    Outcome takeOfflineGift(bool doubled);
    // Stamps "left at" now (leaving, or closing the gift without taking it), one commit.
    void stampTimeAway();

    // ---- the tutorial's verbs: refused (NotReady) unless the tutorial runs
    // The gift eggs spilled on the field: ten eggs of the first chicken's kind. Nothing is booked
    // yet: an egg on the field is not in the books until it reaches the basket (collectEggs).
    TutorialEggs giftTutorialEggs() const;
    // The gift hens: up to `count` chickens of the first level, as many as the field has room
    // for, in one commit. Refused FieldFull when none fits.
    HensOutcome giftTutorialHens(int count);
    // The tutorial's buyer, asking for 10 eggs at 10 times the egg price; null when refused.
    // Its sale is the ordinary sell().
    BuyerPtr callTutorialBuyer();
    // The free buff of the buff step: the fast-laying buff as a video would give it, at once.
    Outcome takeTutorialBuff();
    // The closing gift: 100 gems (500 after a video) and the tutorial saved as finished, in one
    // commit. Refused NotReady once the tutorial is finished. Works after the running flag was
    // cleared at the buff step: the saved flag is what it ends.
    Outcome finishTutorial(bool afterVideo);
    static constexpr int kTutorialGiftEggs = 10;
    static constexpr int kTutorialBuyerEggs = 10;
    static constexpr std::int64_t kTutorialGems = 100;
    static constexpr std::int64_t kTutorialAdGems = 500;

    // A basic box opened: a chicken of a level drawn from 1..basicLv, and the box counter.
    ChickenOutcome openBasicBox(int basicLv);
    // A rare box opened after its video: a chicken of rareLv, and the rare box counter.
    ChickenOutcome openRareBox(int rareLv);

    // A sound switch of the options menu, saved at once.
    Outcome setMuted(SoundSwitch s, bool on);

    // A level reached (the spawner dresses a chicken of it): a higher level is recorded and pays
    // its gems, one commit.
    void setHighLevel(int level);

    // ---- frame steps
    // The model's whole frame, run from one place (the host): buyer arrivals, the gift waits,
    // play time, then the buffs, in that order.
    FrameStep step(float dt, float realDt, const FieldCensus& field);

    // ---- timed buffs, by hand
    // A buff saved by an earlier run goes on for `seconds` (the cool-down: at most its length),
    // without raising its grant level; 0 or less leaves it off.
    void resumeBuff(Buff b, float seconds);
    // Writes the seconds left of every running buff under its GameSystem key, in one commit.
    void stampBuffTimes();

    // ---- gift waits, by hand
    void drawFirstGiftDelays();
    void setDroneDelay();  // a new wait from the range, nothing of it passed
    void setDropDelay();

    // ---- buyers, by hand
    void drawFirstBuyerDelays();
    BuyerPtr createBuyer(int amount);  // listed, asking exactly `amount` eggs (the tutorial's)
    void createBuyerNow(bool vip);     // a drawn buyer, listed now
    BuyerPtr drawBuyer(bool vip);      // a drawn buyer, its eggs promised, not listed
    void repriceBuyers();
    void setBuyerNextTime();     // draws the wait for the next ordinary buyer
    void setBuyerVipNextTime();  // draws the wait for the next VIP buyer

    // Deletes every save file of the farm (GameSystem too), and whatever alsoWipe deletes, in
    // one commit; the model then saves nothing more (the scene is about to be rebuilt from the
    // empty saves). False when the wipe could not be saved (nothing was deleted).
    bool wipeSaves(const std::function<void(engine::SaveStore&)>& alsoWipe = {});
    // The same wipe without a farm (the boot scene's new game): the quest file, the two upgrade
    // files, the ledger's, the spawner's, whatever alsoWipe deletes, the event file and last
    // GameSystem, in one commit. False when it could not be saved (nothing was deleted).
    static bool wipeSaveFiles(engine::SaveStore& saves,
                              const std::function<void(engine::SaveStore&)>& alsoWipe = {});
    bool retired() const { return retired_; }

  private:
    friend struct ModelChange;
    // Tests set the books by hand through it (tests/farm/FarmModelTestAccess.h).
    friend class FarmModelTestAccess;

    // ---- the books by hand, each one commit, without the verbs' checks (tests only)
    void setGold(std::int64_t value);  // a lower value counts as gold spent today
    void setGems(std::int64_t value);
    void setChickenPrice(std::int64_t value);
    void addEggs(std::int32_t count);
    void removeEggs(std::int32_t count);
    void inputChicken(std::string_view tag, int count);
    void outputChicken(std::string_view tag, int count);
    void addLifetime(Lifetime c);
    void setQuestCount(Quest q, std::int64_t value);
    void setQuestTier(Quest q, int value);
    void raiseUpgrade(Upgrade u, int addLv);
    void raiseGrant(Buff b, int addLv);
    void raiseOdds(std::string_view tag, int addLv);
    void raiseReward(std::string_view tag, int addLv);  // pays the collection gems, no check
    void wipeQuests();

    // ---- the parts of step, in its order (private: nothing else advances the model; tests
    // run one alone through the test access)
    // Buyer arrivals (nothing while the tutorial runs).
    void stepBuyers(float dt);
    // Play time: one whole second at most per frame, saved only while the quest file exists.
    void stepPlayTime(float dt);
    // The buffs count down by the frame time (the gem reward's cool-down by real time); each
    // buff's collect timer grows with the chickens on the field. A buff that runs out is
    // cleared and its end stamped (one commit) and announced.
    BuffStep stepBuffs(float dt, float realDt, int chickensOnField);
    // The drone and drop-box waits (nothing during the tutorial): the box wait stands still
    // while five boxes are out, the drone's while the drone is out.
    GiftsDue stepGifts(float dt, int boxesOut, bool droneOut);

    bool commit(ModelChange& change);  // saves the difference; false: nothing changed
    bool commitAndAnnounce(ModelChange& change);
    void writeDifference(const FarmBooks& was, const FarmBooks& now, Changes& c);
    static void writeQuestWipe(engine::SaveStore& s, const QuestBooks& q);
    const data::SkillData& skills() const;
    int upgradeTop(Upgrade u) const;
    float percentEntry(std::string_view tag, int level) const;

    const data::EggKind* eggOf(int kindIndex) const;
    const KindBooks* kind(std::string_view tag) const;
    void bookChicken(FarmBooks& b, int index, int count) const;
    void unbookChicken(FarmBooks& b, int index, int count) const;
    void bookGold(FarmBooks& b, std::int64_t value) const;  // counts spending
    void reachLevel(FarmBooks& b, int level, Changes& c) const;
    static void bumpQuest(FarmBooks& b, Quest q, std::int64_t by);
    static void bumpLifetime(FarmBooks& b, Lifetime c);
    void bookRequest(std::int32_t amount);
    void releaseRequest(std::int32_t amount);
    void eraseBuyer(const BuyerData* buyer);
    void announce(const Changes& c);
    void writeBuffEnd(Buff b);
    ChickenOutcome openBox(int level, Lifetime counter);

    FarmDeps deps_;
    FarmRules rules_;
    FarmBooks books_;
    bool retired_ = false;

    std::vector<BuyerPtr> buyers_;
    bool vipOn_ = false;
    bool buyersPaused_ = false;
    bool tutorialRunning_ = false;
    bool fastLaying_ = false;
    BuffClock buffs_;
    GiftTimers gifts_;
    OfflineOffer offline_;
    float buyerNextTime_ = 0;
    float buyerNextTemp_ = 0;
    float buyerVipNextTime_ = 0;
    std::int64_t totalRequestEggs_ = 0;  // wide: the sum always fits
    double playTimeTemp_ = 0;  // seconds towards the next whole one (double: frames add up exactly)

    Changes pending_;
    bool announcing_ = false;
};

}  // namespace farm
