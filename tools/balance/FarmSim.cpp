/*
 * Runs a farm without a scene by keeping the field's hens, eggs, boxes, drone and waiting VIPs in
 * plain lists around a farm model that owns the books. Opening builds a model on the save store
 * and refills the field from it; each tick then steps the model, applies what it asks for and
 * moves the field on, while the touch methods act between ticks. The model exists only between
 * open and close, and ticks and touches use it unchecked, so the farm must be open for them. The
 * store, the clock, the random sequence and the earnings last across sessions, which is how a
 * reopened farm carries on.
 */
#include "tools/balance/FarmSim.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "data/Tables.h"
#include "engine/save/SaveStore.h"
#include "farm/model/SaveFiles.h"
#include "farm/model/ShippedRules.h"

namespace balance {

namespace k = farm::savekeys;

namespace {

// The length of an animation clip of the game's assets, or the fallback when it cannot be read.
float clipLength(const std::filesystem::path& file, float fallback) {
    std::ifstream in(file);
    if (!in) return fallback;
    // Parsing with exceptions off turns malformed text into a discarded value, which fails the
    // object test below and so ends in the fallback as well.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("length") || !j["length"].is_number()) return fallback;
    return j["length"].get<float>();
}

}  // namespace

// The pointers are written to the result before they are checked, so after a false return it may
// be partly filled and should not be used.
bool loadTables(Tables& out, std::string* error) {
    out.chickens = data::MergeData::load();
    out.skills = data::SkillData::load();
    out.pictures = data::ResourceData::load();
    out.quests = data::QuestMenuData::load();
    out.tutorial = data::TutorialData::load();
    const data::TycoonData* eggs = data::TycoonData::load();
    const data::GiftData* gifts = data::GiftData::load();
    if (!out.chickens || !out.skills || !out.pictures || !out.quests || !out.tutorial || !eggs ||
        !gifts) {
        if (error)
            *error =
                "the design data in " + (data::assetDir() / "Data").string() + " cannot be read";
        return false;
    }
    out.eggStockKey = eggs->eggTagBase;
    const std::filesystem::path clips = data::assetDir() / "Anim" / "Clips";
    out.timing.layingSeconds = clipLength(clips / "chicken_outegg.clip.json", 1.0f);
    out.timing.tapLayingSeconds = clipLength(clips / "chicken_outeggfast.clip.json", 0.45f);
    out.timing.droneFlightSeconds = gifts->droneFlight.seconds;
    out.timing.droneTakenSpeed = gifts->droneFlight.takenSpeed;
    return true;
}

// The store is given the addresses of the log and the clock, both members declared before it and
// therefore destroyed after it.
FarmSim::FarmSim(const Tables& tables, std::filesystem::path saveDir, std::uint64_t seed,
                 engine::DateTime start)
    : tables_(tables), dir_(std::move(saveDir)), rng_(seed) {
    clock_.set(start);
    // Whatever the save folder held is deleted so that a run starts from empty saves; never pass a
    // folder whose contents matter.
    std::filesystem::remove_all(dir_);
    store_ = std::make_unique<engine::SaveStore>(dir_, &log_);
    store_->setSchema(&farm::farmSaveSchema());
    store_->setClock(&clock_);
}

FarmSim::~FarmSim() {
    // The model works on a reference to the store, so it has to go first. The folder is then
    // removed through an error code, because a throw from a destructor would end the program.
    model_.reset();
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// ---- the app

void FarmSim::open() {
    farm::FarmDeps deps{*store_, rng_, clock_, log_};
    deps.chickens = tables_.chickens;
    deps.skills = tables_.skills;
    deps.pictures = tables_.pictures;
    deps.eggStockKey = tables_.eggStockKey;
    model_ = std::make_unique<farm::FarmModel>(std::move(deps), farm::shippedRules());
    // The scene's set-up order: the books, the ledger's first waits, the controller's buffs.
    model_->load();
    model_->drawFirstBuyerDelays();
    model_->drawFirstGiftDelays();
    namespace gs = farm::savefiles::GameSystem;
    // Two buffs are saved as seconds left and resume with that number, however long the app was
    // closed. The rare reward is saved as an end time, so time away uses it up; with no saved
    // value the default is now, which gives 0 seconds.
    const auto buffKey = [](farm::Buff b) { return k::kBuffTimeKeys[static_cast<int>(b)]; };
    model_->resumeBuff(farm::Buff::OutEggSpeedDouble,
                       store_->getFloat(gs::file, buffKey(farm::Buff::OutEggSpeedDouble), 0));
    model_->resumeBuff(farm::Buff::AutoEggInput,
                       store_->getFloat(gs::file, buffKey(farm::Buff::AutoEggInput), 0));
    const engine::DateTime now = clock_.now();
    const engine::DateTime rareEnds =
        store_->getDateTime(gs::file, buffKey(farm::Buff::RareReward), now);
    model_->resumeBuff(farm::Buff::RareReward, static_cast<float>(rareEnds.secondsSince(now)));

    hens_.clear();
    eggs_.clear();
    boxes_.clear();
    drone_ = {};
    vips_.clear();
    placeHens();
    setTutorialRunning(store_->getBool(gs::file, gs::Tutorial, true));
    if (!tutorial_) model_->offerOfflineGift();
}

void FarmSim::close() {
    if (!model_) return;
    // Both stamps need the live model, so they come before it is released.
    model_->stampBuffTimes();
    model_->stampTimeAway();
    model_.reset();
    hens_.clear();
    eggs_.clear();
    boxes_.clear();
    vips_.clear();
    drone_ = {};
}

void FarmSim::setTutorialRunning(bool on) {
    // The flag is kept here as well as in the model because tick reads it to hold the hens'
    // timers.
    tutorial_ = on;
    if (model_) model_->setTutorialRunning(on);
}

void FarmSim::passAway(double seconds) {
    clock_.advance(seconds);
}

// ---- the field

float FarmSim::freshTimer(int level) const {
    const data::ChickenKind* kind = tables_.chickens->getData(level);
    const float base = kind ? kind->eggSpawnTime : 5.0f;
    // As the spawner: the interval shortened by the laying-speed upgrade; a fraction outside
    // 0..1 counts as none.
    float fraction = model_->layingFraction(0);
    // Written as a negated range so that NaN is caught too. With a base of 5 seconds, a fraction
    // of 0.2 gives 4 seconds, while a fraction of 1 would give 0 and is ignored.
    if (!(fraction >= 0 && fraction < 1)) fraction = 0;
    return base - base * fraction;
}

std::int32_t FarmSim::eggWorthOf(int level) const {
    const data::ChickenKind* kind = tables_.chickens->getData(level);
    return kind && kind->eggPrefab ? model_->eggWorth(*kind->eggPrefab) : 1;
}

// Works level by level, index 0 on the books being level 1, and leaves hens that still belong with
// their running timers. After a merge of two level 1 hens into a level 2, two level 1 entries go
// and one level 2 entry arrives with a fresh timer.
void FarmSim::placeHens() {
    const farm::FarmBooks& b = model_->books();
    for (int i = 0; i < static_cast<int>(b.kinds.size()); ++i) {
        const int level = i + 1;
        const int want = std::max(0, b.kinds[static_cast<std::size_t>(i)].onFarm);
        int have = static_cast<int>(std::count_if(hens_.begin(), hens_.end(),
                                                  [&](const Hen& h) { return h.level == level; }));
        for (; have < want; ++have)
            hens_.push_back({level, freshTimer(level), 0});
        // Walks from the back so the newest hens of the level leave first. Erasing returns the
        // position after the gap, and the next decrement steps to the hen before it, so none is
        // skipped.
        for (auto it = hens_.end(); have > want && it != hens_.begin();) {
            --it;
            if (it->level != level) continue;
            it = hens_.erase(it);
            --have;
        }
    }
}

void FarmSim::tick(float dt) {
    farm::FarmModel& m = *model_;
    // The census is taken before anything moves, so the model decides this frame on the field as
    // the last frame and the touches since left it.
    farm::FieldCensus census;
    census.chickensOnField = static_cast<int>(hens_.size());
    census.boxesOut = static_cast<int>(boxes_.size());
    census.droneOut = drone_.out;
    const farm::FrameStep step = m.step(dt, dt, census);

    if (step.gifts.dropBox) boxes_.push_back(m.drawDropBox());
    if (step.gifts.drone) {
        drone_.out = true;
        drone_.taken = false;
        drone_.gift = m.drawDroneGift();
        drone_.left = tables_.timing.droneFlightSeconds;
    }
    // The buffs' collect timers send the first eggs on the field to the basket.
    for (int i = 0; i < step.buffs.eggsToCollect && !eggs_.empty(); ++i) {
        m.collectEggs(eggs_.front(), 1);
        eggs_.erase(eggs_.begin());
    }

    // The hens: the timer holds while laying, while the egg field is full and in the tutorial.
    const int maxEggs = m.maxEggField();
    const bool fast = m.fastLaying();
    for (Hen& h : hens_) {
        if (h.laying > 0) {
            h.laying -= dt;
            if (h.laying > 0) continue;
            h.laying = 0;
            // The next interval is worked out when the laying ends, so a speed upgrade bought
            // meanwhile counts from this egg on.
            h.timer = freshTimer(h.level);
            // A full field takes no egg; the timer has restarted all the same.
            if (static_cast<int>(eggs_.size()) < maxEggs) {
                eggs_.push_back(eggWorthOf(h.level));
                ++earnings_.eggsLaid;
            }
            continue;
        }
        // Checked anew for each hen, since one earlier in the list may have laid the last egg that
        // fits during this same frame.
        const bool full = static_cast<int>(eggs_.size()) >= maxEggs;
        if (full) eggLockSeen_ = true;
        if (full || tutorial_) continue;
        // Under the fast buff a 0.1 second frame takes a full second off the timer.
        h.timer -= dt * (fast ? 10.0f : 1.0f);
        if (h.timer < 0) h.laying = tables_.timing.layingSeconds;
    }

    followVips(dt);
    if (drone_.out) {
        // What is left is counted at speed 1, so a taken drone uses it up faster: 5 seconds left
        // at speed 2.5 last 2 seconds.
        drone_.left -= dt * (drone_.taken ? tables_.timing.droneTakenSpeed : 1.0f);
        if (drone_.left <= 0) drone_ = {};
    }
    // The clock moves last, so everything above ran at the time the frame began. Play seconds grow
    // only here, not in passAway.
    clock_.advance(dt);
    playSeconds_ += dt;
}

void FarmSim::followVips(float dt) {
    farm::FarmModel& m = *model_;
    // Buyers sold to or gone since the last frame are dropped first, then new VIPs join with full
    // patience. Departures come in a separate loop because they may change the buyer list the
    // middle loop walks; the entry of a departed buyer is cleared by this line on a later call.
    std::erase_if(vips_, [&](const VipWait& v) { return !m.isWaiting(v.buyer.get()); });
    for (const farm::BuyerPtr& b : m.buyers())
        if (b->isVIP && std::none_of(vips_.begin(), vips_.end(),
                                     [&](const VipWait& v) { return v.buyer == b; }))
            vips_.push_back({b, farm::kVipPatienceSeconds});
    for (VipWait& v : vips_) {
        v.left -= dt;
        if (v.left <= 0) m.depart(v.buyer);
    }
}

// ---- touches

void FarmSim::collectAll() {
    if (eggs_.empty()) return;
    // Summed in 64 bits and clamped when booked, so a large field cannot overflow the 32-bit worth
    // the model takes.
    std::int64_t worth = 0;
    for (std::int32_t w : eggs_)
        worth += w;
    model_->collectEggs(farm::clampTo<std::int32_t>(worth), static_cast<int>(eggs_.size()));
    eggs_.clear();
}

// Neither the tutorial nor a full field is checked. Tick finishes a laying before it looks at the
// tutorial flag, so taps are what make hens lay during the tutorial; on a field still full at the
// end, the egg is not added.
bool FarmSim::tapHen(std::size_t index) {
    if (index >= hens_.size() || hens_[index].laying > 0) return false;
    hens_[index].laying = tables_.timing.tapLayingSeconds;
    return true;
}

farm::SaleOutcome FarmSim::sell(const farm::BuyerPtr& buyer, bool tenfold) {
    const farm::SaleOutcome out = model_->sell(buyer, tenfold);
    if (out) earnings_.salesGold += out.gold;
    return out;
}

bool FarmSim::takeDrone(bool afterVideo) {
    if (!drone_.out || drone_.taken) return false;
    const std::int64_t amount = afterVideo ? drone_.gift.ad : drone_.gift.basic;
    // A refusal by the model leaves the drone untaken and books nothing, so it can be tried again
    // while it flies.
    if (!model_->takeDroneGift(drone_.gift.kind, amount)) return false;
    if (drone_.gift.kind == farm::DroneKind::Gold) earnings_.droneGold += amount;
    if (drone_.gift.kind == farm::DroneKind::Rare) earnings_.otherGems += amount;
    drone_.taken = true;
    return true;
}

void FarmSim::openBoxes(bool afterVideo) {
    for (auto it = boxes_.begin(); it != boxes_.end();) {
        // The video matters only for a rare box; without it that box opens as a basic one, at its
        // basic level.
        const farm::ChickenOutcome out = it->rare && afterVideo ? model_->openRareBox(it->rareLv)
                                                                : model_->openBasicBox(it->basicLv);
        if (!out) {
            ++it;  // no room: the box stays
            continue;
        }
        it = boxes_.erase(it);
        // Placed after each box so that the field matches the books before the next one opens.
        placeHens();
    }
}

bool FarmSim::autoMerge() {
    farm::FarmModel& m = *model_;
    std::vector<int> levels;
    levels.reserve(hens_.size());
    for (const Hen& h : hens_)
        levels.push_back(h.level);
    const int level = m.autoMergeLevel(levels);
    if (level == 0) return false;
    // The gem balance is compared before and after because merging can itself pay gems, and the
    // difference is what gets booked.
    const std::int64_t gems = m.gems();
    if (!m.merge(level)) return false;
    earnings_.otherGems += m.gems() - gems;
    placeHens();
    return true;
}

bool FarmSim::takeOfflineGift(bool doubled) {
    // Read before the gift is taken, so the amount booked is the one that was on offer.
    const farm::OfflineOffer offer = model_->offlineOffer();
    if (!offer.pending || !model_->takeOfflineGift(doubled)) return false;
    earnings_.offlineGold += doubled ? offer.adAmount : offer.amount;
    return true;
}

// Target and reward come from the caller; the gems are booked only if the model accepts the claim.
farm::Outcome FarmSim::claimQuestTier(farm::Quest q, std::int64_t target, std::int64_t gems) {
    const farm::Outcome out = model_->claimQuestTier(q, target, gems);
    if (out) earnings_.questGems += gems;
    return out;
}

bool FarmSim::collectOne() {
    if (eggs_.empty()) return false;
    model_->collectEggs(eggs_.front(), 1);
    eggs_.erase(eggs_.begin());
    return true;
}

// The field's limit is not applied here, and these eggs do not count as laid. If they fill the
// field, the hens' timers hold until some are collected.
void FarmSim::spillEggs(int count, std::int32_t worth) {
    for (int i = 0; i < count; ++i)
        eggs_.push_back(worth);
}

}  // namespace balance
