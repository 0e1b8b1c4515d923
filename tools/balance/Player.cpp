#include "tools/balance/Player.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/Tables.h"
#include "engine/save/SaveStore.h"

namespace balance {

namespace {

using farm::Buff;
using farm::Quest;
using farm::Upgrade;

constexpr float kTick = 0.1f;          // seconds a simulated frame
constexpr float kTouchSeconds = 0.6f;  // one deliberate touch in the tutorial
constexpr float kSwipeSeconds = 0.4f;  // a swipe that takes one egg to the basket
// What the tutorial's steps ask for (its own rule, ui/tutorial): five eggs laid, a stock of 15.
constexpr int kTutorialEggsToLay = 5;
constexpr std::int32_t kTutorialEggStock = 15;
constexpr double kSampleEverySeconds = 60;
// A rewarded video: the game stands still (the app is behind the video) while the clock runs.
constexpr double kVideoSeconds = 30;

const std::array<const char*, farm::kQuestCount> kQuestIds = {
    "ChickenBuy", "AutoEggBuff", "SunpungtimeBuff", "EggInput",
    "BuyerSale",  "UseGold",     "PlayTime",        "Merge"};

class Run {
  public:
    Run(const Tables& t, const Profile& who, std::uint64_t seed, const std::filesystem::path& dir,
        engine::DateTime start)
        : who_(who), sim_(t, dir, seed, start), start_(start) {}

    RunResult go(int days) {
        for (int d = 0; d < days; ++d) {
            for (std::size_t s = 0; s < who_.day.size(); ++s) {
                const Session& session = who_.day[s];
                const double at = d * 86400.0 + session.startHour * 3600.0;
                const double away = at - sinceStart();
                if (away > 0) {
                    if (!firstOpen_) out_.awayMinutes += away / 60;
                    sim_.passAway(away);
                }
                playSession(d, session.minutes * 60);
                if (s + 1 == who_.day.size()) recordDay(d);
                sim_.close();
            }
        }
        out_.profile = who_;
        out_.days = days;
        out_.playMinutes = playMin();
        out_.earned = sim_.earnings();
        return std::move(out_);
    }

    // Only the first start's tutorial, then the app closes: every value saved, as the game's
    // `--dump-saves` writes them.
    std::string tutorialBooks() {
        sim_.open();
        if (sim_.tutorialRunning()) guidedStart();
        sim_.close();
        std::ostringstream books;
        for (const engine::SaveEntry& e : sim_.saves().dumpAll())
            books << e.file << '\t' << e.key << '\t' << engine::saveTypeName(e.type) << '\t'
                  << e.value << '\n';
        return books.str();
    }

  private:
    double sinceStart() const { return sim_.now().secondsSince(start_); }
    // Minutes the player has spent in the game: the farm's frames and the videos watched.
    double playMin() const { return (sim_.playSeconds() + videoSeconds_) / 60; }
    farm::FarmModel& m() { return sim_.model(); }

    void playSession(int day, double seconds) {
        sim_.open();
        day_ = day;
        const double until = sinceStart() + seconds;
        if (sim_.tutorialRunning()) guidedStart();
        firstOpen_ = false;
        look();
        sample();
        float sinceLook = 0, taps = 0;
        while (sinceStart() < until) {
            frame();
            sinceLook += kTick;
            taps += who_.tapsPerSecond * kTick;
            for (; taps >= 1; taps -= 1)
                tapSomeHen();
            if (sinceLook >= who_.lookEvery) {
                sinceLook = 0;
                look();
            }
            if (sim_.playSeconds() >= nextSample_) sample();
        }
        // Before leaving: what lies on the field is gathered and sold, as anyone would.
        look();
        sample();
    }

    void frame() {
        sim_.tick(kTick);
        noteLevel();
    }

    void frames(float seconds) {
        for (float t = 0; t < seconds; t += kTick)
            frame();
    }

    void noteLevel() {
        const int lv = m().highLevel();
        if (lv <= lastLevel_) return;
        for (int l = lastLevel_ + 1; l <= lv; ++l)
            out_.levels.push_back({l, playMin(), sinceStart() / 3600});
        if (out_.firstMergeSeconds < 0) out_.firstMergeSeconds = sim_.playSeconds();
        lastLevel_ = lv;
    }

    void tapSomeHen() {
        const auto& hens = sim_.hens();
        if (hens.empty()) return;
        // The player taps the hen that is furthest from laying by herself.
        std::size_t best = hens.size();
        for (std::size_t i = 0; i < hens.size(); ++i)
            if (hens[i].laying <= 0 && (best == hens.size() || hens[i].timer > hens[best].timer))
                best = i;
        if (best < hens.size()) sim_.tapHen(best);
    }

    // The tutorial as the game plays it: its timeline's scenes (the lines' reading times, the
    // waits, the gifts through the model's tutorial verbs) and, after each scene, the step the
    // player was asked to do, at a deliberate touch's pace.
    void guidedStart() {
        const data::TutorialData* timeline = sim_.tables().tutorial;
        if (!timeline) return;
        TutorialStep step = TutorialStep::Buy;
        for (const data::TutorialData::Action& a : timeline->scenes.front().actions)
            playTutorialAction(a, step);
        for (std::size_t i = 1; i < timeline->scenes.size() && m().tutorialPending(); ++i) {
            doTutorialStep(step);
            for (const data::TutorialData::Action& a : timeline->scenes[i].actions)
                playTutorialAction(a, step);
        }
        sim_.setTutorialRunning(false);
    }

    // The steps in the game's order (its tutorial states): each is what the player does after
    // the scene of the same place.
    enum class TutorialStep { Buy, LayFive, StockFifteen, CollectAll, Sell, Merge, Buff, End };

    void playTutorialAction(const data::TutorialData::Action& a, TutorialStep& step) {
        using Kind = data::TutorialData::Action::Kind;
        switch (a.kind) {
            case Kind::Say:
            case Kind::Wait:
                frames(a.seconds);
                break;
            case Kind::ChickenCreate:
                if (m().giftTutorialHens(a.count)) sim_.placeHens();
                break;
            case Kind::Point:
                break;
            case Kind::Call:
                if (a.name == "nextState") {
                    step = static_cast<TutorialStep>(static_cast<int>(step) + 1);
                } else if (a.name == "eggInAll") {
                    if (const farm::TutorialEggs gift = m().giftTutorialEggs())
                        sim_.spillEggs(gift.count, gift.worth);
                } else if (a.name == "buyerCall") {
                    tutorialBuyer_ = m().callTutorialBuyer();
                } else if (a.name == "endTutorial") {
                    // The closing gift's popup: five times the gems after a video.
                    if (who_.videos)
                        watchVideo();
                    else
                        frames(kTouchSeconds);
                    const std::int64_t gems = m().gems();
                    if (m().finishTutorial(who_.videos)) sim_.noteGems(m().gems() - gems);
                }
                break;
        }
    }

    void doTutorialStep(TutorialStep step) {
        switch (step) {
            case TutorialStep::Buy:
                frames(kTouchSeconds);
                if (m().buyChicken()) sim_.placeHens();
                break;
            case TutorialStep::LayFive:
                while (sim_.eggsOnField() < kTutorialEggsToLay && !sim_.hens().empty())
                    tapAndWait();
                break;
            case TutorialStep::StockFifteen:
                // Swiping eggs to the basket, tapping the hen for more when the field is bare.
                while (m().eggs() < kTutorialEggStock && !sim_.hens().empty()) {
                    if (sim_.eggsOnField() == 0) tapAndWait();
                    frames(kSwipeSeconds);
                    sim_.collectOne();
                }
                break;
            case TutorialStep::CollectAll:
                frames(kTouchSeconds);
                sim_.collectAll();
                break;
            case TutorialStep::Sell:
                frames(kTouchSeconds);
                if (tutorialBuyer_) sim_.sell(tutorialBuyer_, false);
                tutorialBuyer_.reset();
                break;
            case TutorialStep::Merge:
                frames(2 * kTouchSeconds);  // a drag from one hen to the other
                sim_.autoMerge();
                noteLevel();
                frames(kTouchSeconds);  // the new-level popup closed
                break;
            case TutorialStep::Buff:
                frames(2 * kTouchSeconds);  // the boost menu, then its fast-laying button
                m().takeTutorialBuff();
                sim_.setTutorialRunning(false);  // the farm runs as usual from here
                break;
            case TutorialStep::End:
                break;
        }
    }

    // A video watched for a reward: the farm waits while it plays.
    void watchVideo() {
        sim_.passAway(kVideoSeconds);
        videoSeconds_ += kVideoSeconds;
        ++out_.videos;
    }

    void tapAndWait() {
        if (!sim_.hens().empty()) sim_.tapHen(0);
        frames(kTouchSeconds);
    }

    // One look at the farm: everything the player does when glancing at it.
    void look() {
        farm::FarmModel& fm = m();
        if (fm.offlineOffer().pending) {
            if (who_.videos) watchVideo();
            sim_.takeOfflineGift(who_.videos);
        }
        sim_.collectAll();
        sellAll();
        if (sim_.drone().out && !sim_.drone().taken && sim_.rng().value() < who_.droneNotice) {
            if (who_.videos) watchVideo();
            sim_.takeDrone(who_.videos);
        }
        if (who_.videos)
            for (const farm::DropBoxContent& box : sim_.boxes())
                if (box.rare) {
                    watchVideo();
                    break;
                }
        sim_.openBoxes(who_.videos);
        while (sim_.autoMerge()) {
        }
        if (who_.buffs) takeBuffs();
        claimQuests();
        claimCollection();
        buyUpgrades();
        while (fm.canBuyChicken() == farm::Refusal::None) {
            if (!fm.buyChicken()) break;
            sim_.placeHens();
            while (sim_.autoMerge()) {
            }
        }
        buyUpgrades();
        followUpgradeWait();
        noteLevel();
    }

    void sellAll() {
        const std::vector<farm::BuyerPtr> waiting = m().buyers();
        for (const farm::BuyerPtr& b : waiting)
            if (m().eggs() >= b->requestEggAmount) {
                const bool tenfold = b->isVIP && who_.videos;
                if (tenfold) watchVideo();
                sim_.sell(b, tenfold);
            }
    }

    void takeBuffs() {
        for (Buff b : {Buff::AutoEggInput, Buff::OutEggSpeedDouble, Buff::RareReward})
            if (m().canStartBuff(b, 0) == farm::Refusal::None) {
                watchVideo();
                const std::int64_t gems = m().gems();
                if (m().startBuff(b, 0)) sim_.noteGems(m().gems() - gems);
            }
    }

    void claimQuests() {
        for (int q = 0; q < farm::kQuestCount; ++q) {
            const data::QuestRowData* row = sim_.tables().quests->row(kQuestIds[q]);
            if (!row) continue;
            const auto quest = static_cast<Quest>(q);
            for (int tier = m().questTier(quest); tier < farm::kQuestTiers; ++tier) {
                const std::size_t t = static_cast<std::size_t>(tier);
                if (t >= row->targetCountArr.size() || t >= row->rewardCostArr.size()) break;
                if (!sim_.claimQuestTier(quest, row->targetCountArr[t], row->rewardCostArr[t]))
                    break;
            }
        }
    }

    void claimCollection() {
        for (int i = 0; i < m().kindCount(); ++i)
            while (m().claimCollection(m().tagOf(i))) {
            }
    }

    bool tryUpgrade(Upgrade u) {
        const int before = m().level(u);
        if (!m().buyUpgrade(u)) return false;
        out_.upgrades.push_back({u, before + 1, playMin(), sinceStart() / 3600});
        return true;
    }

    void buyUpgrades() {
        farm::FarmModel& fm = m();
        // Gold: more room for hens once the field is full, for eggs once they filled it.
        while (fm.chickensOnFarm() >= fm.maxChickenField() &&
               tryUpgrade(Upgrade::MaxChickenField)) {
        }
        if (sim_.eggFieldFullSeen()) {
            tryUpgrade(Upgrade::MaxEggField);
            sim_.clearEggFieldFullSeen();
        }
        // Gems: the purchase that brings the most for its price (gemPick), saving for it while
        // it is not affordable yet.
        for (;;) {
            const GemPick pick = gemPick();
            if (pick.price <= 0 || fm.gems() < pick.price) break;
            if (pick.oddsKind >= 0) {
                if (!fm.buyOdds(fm.tagOf(pick.oddsKind))) break;
                ++out_.oddsBought;
            } else if (!tryUpgrade(pick.upgrade)) {
                break;
            }
        }
    }

    struct GemPick {
        Upgrade upgrade = Upgrade::OutEggSpeed;
        int oddsKind = -1;  // a kind's index when the pick is an odds level
        int price = 0;      // 0: nothing to buy
    };

    // Each purchase weighed by the factor it brings to the farm's growth, per gem: the three
    // production upgrades raise the gold a second of the hens on the farm; an odds level raises
    // what a bought chicken is worth, counted in first-kind hens (a hen of the k-th kind is
    // 2^(k-1) of them, the merges it saves). The pick has the largest log factor per gem.
    GemPick gemPick() {
        farm::FarmModel& fm = m();
        GemPick best;
        double bestScore = 0;
        const auto weigh = [&](double factor, int price, GemPick pick) {
            if (price <= 0 || !(factor > 1)) return;
            const double score = std::log(factor) / price;
            if (score > bestScore) {
                bestScore = score;
                pick.price = price;
                best = pick;
            }
        };
        const double rate = goldRate(0, 0, 0);
        if (rate > 0) {
            weigh(goldRate(1, 0, 0) / rate, fm.upgradePrice(Upgrade::OutEggSpeed, 1),
                  {Upgrade::OutEggSpeed, -1, 0});
            weigh(goldRate(0, 1, 0) / rate, fm.upgradePrice(Upgrade::EggCostUp, 1),
                  {Upgrade::EggCostUp, -1, 0});
            weigh(goldRate(0, 0, 1) / rate, fm.upgradePrice(Upgrade::EggAmountUp, 1),
                  {Upgrade::EggAmountUp, -1, 0});
        }
        std::vector<int> raise(static_cast<std::size_t>(fm.kindCount()), 0);
        const double worth = boughtWorth(raise);
        for (int i = 1; i < fm.kindCount(); ++i) {
            if (!shopOpen(i)) continue;
            const GemPick next{Upgrade::OutEggSpeed, i, 0};
            const std::size_t at = static_cast<std::size_t>(i);
            raise[at] = 1;
            weigh(boughtWorth(raise) / worth, fm.oddsPrice(fm.tagOf(i)), next);
            raise[at] = 0;
            // The way to the next kind's row: this kind's odds up to the level that opens it,
            // and the next kind's first level, weighed as one purchase.
            const int lv = fm.oddsLevel(fm.tagOf(i));
            if (i + 1 < fm.kindCount() && lv < farm::FarmModel::kOddsOpenNextAt &&
                fm.highLevel() >= i + 2) {
                const int steps = farm::FarmModel::kOddsOpenNextAt - lv;
                const int price = oddsPriceFrom(i, lv, steps) + oddsPriceFrom(i + 1, 0, 1);
                raise[at] = steps;
                raise[at + 1] = 1;
                weigh(boughtWorth(raise) / worth, price, next);
                raise[at] = raise[at + 1] = 0;
                best.price = best.oddsKind == i ? fm.oddsPrice(fm.tagOf(i)) : best.price;
            }
        }
        return best;
    }

    // Gems to raise a kind's odds `steps` levels from `from`, from the upgrade table; a large
    // number past the table.
    int oddsPriceFrom(int kindIndex, int from, int steps) {
        const std::vector<int>* costs =
            sim_.tables().skills->chickenUpgradeCostDic.find(m().tagOf(kindIndex));
        constexpr int kNone = 1 << 28;
        if (!costs) return kNone;
        int total = 0;
        for (int k = from; k < from + steps; ++k) {
            if (k < 0 || static_cast<std::size_t>(k) >= costs->size()) return kNone;
            total += (*costs)[static_cast<std::size_t>(k)];
        }
        return total;
    }

    // The gold a second the hens on the farm lay (a first-kind hen when there is none), with
    // the three production upgrades raised by the levels given; 0 past an upgrade's list.
    double goldRate(int addSpeed, int addPrice, int addAmount) {
        farm::FarmModel& fm = m();
        const float fraction = fm.layingFraction(addSpeed);
        const int priceBonus = fm.eggPriceBonus(addPrice);
        const int amountBonus = fm.eggAmountBonus(addAmount);
        if (fraction < 0 || fraction >= 1 || priceBonus < 0 || amountBonus < 0) return 0;
        double eggsASecond = 0;
        const farm::FarmBooks& b = fm.books();
        const auto perHen = [&](int index) {
            const data::ChickenKind* kind = sim_.tables().chickens->getData(index + 1);
            if (!kind || !kind->eggPrefab || kind->eggSpawnTime <= 0) return 0.0;
            return (kind->eggPrefab->eggAmount + amountBonus) /
                   (kind->eggSpawnTime * (1.0 - fraction));
        };
        for (int i = 0; i < fm.kindCount(); ++i)
            eggsASecond += b.kinds[static_cast<std::size_t>(i)].onFarm * perHen(i);
        if (eggsASecond <= 0) eggsASecond = perHen(0);
        return eggsASecond * (fm.eggPrice() + priceBonus);
    }

    // What a chicken bought with gold is worth on average, in first-kind hens, with each kind's
    // odds raised by the levels in `raise` (by kind index). The draw tries the kinds from the
    // top down, each winning with its own chance.
    double boughtWorth(const std::vector<int>& raise) {
        farm::FarmModel& fm = m();
        double left = 1, worth = 0;
        for (int i = fm.kindCount() - 1; i >= 1; --i) {
            const float percent = fm.oddsPercent(fm.tagOf(i), raise[static_cast<std::size_t>(i)]);
            const double p = std::clamp(percent / 100.0, 0.0, 1.0);
            worth += left * p * std::ldexp(1.0, i);
            left *= 1 - p;
        }
        return worth + left;
    }

    // The shop's open rows (the model's rule), not past the top odds level.
    bool shopOpen(int kindIndex) {
        farm::FarmModel& fm = m();
        if (fm.oddsLevel(fm.tagOf(kindIndex)) >= data::SkillData::chickenUpgradeMax) return false;
        return fm.oddsOffered(kindIndex + 1);
    }

    // The stretch in which no upgrade could be paid for, from the moment the last affordable
    // one was bought to the first look that finds one affordable again (time away included).
    void followUpgradeWait() {
        farm::FarmModel& fm = m();
        bool any = false;
        for (int i = 0; i < farm::kUpgradeCount && !any; ++i) {
            const auto u = static_cast<Upgrade>(i);
            const int price = fm.upgradePrice(u, 1);
            any = price > 0 && (fm.upgradePaidInGold(u) ? fm.gold() : fm.gems()) >= price;
        }
        const double now = sinceStart() / 3600;
        if (!any && waitFrom_ < 0) waitFrom_ = now;
        if (any && waitFrom_ >= 0) {
            out_.longestUpgradeWaitHours = std::max(out_.longestUpgradeWaitHours, now - waitFrom_);
            waitFrom_ = -1;
        }
    }

    void sample() {
        farm::FarmModel& fm = m();
        Sample s;
        s.day = day_ + 1;
        s.hours = sinceStart() / 3600;
        s.playMin = playMin();
        s.gold = fm.gold();
        s.gems = fm.gems();
        s.eggs = fm.eggs();
        s.highLevel = fm.highLevel();
        s.chickens = fm.chickensOnFarm();
        s.chickenMax = fm.maxChickenField();
        s.eggOutput = fm.eggOutput();
        for (int i = 0; i < farm::kUpgradeCount; ++i)
            s.upgrades[static_cast<std::size_t>(i)] = fm.level(static_cast<Upgrade>(i));
        s.chickenPrice = fm.chickenPrice();
        s.earned = sim_.earnings();
        out_.samples.push_back(s);
        nextSample_ = sim_.playSeconds() + kSampleEverySeconds;
    }

    void recordDay(int day) {
        DayQuests q;
        q.day = day + 1;
        for (int i = 0; i < farm::kQuestCount; ++i) {
            q.counts[static_cast<std::size_t>(i)] = m().questCount(static_cast<Quest>(i));
            q.tiers[static_cast<std::size_t>(i)] = m().questTier(static_cast<Quest>(i));
        }
        out_.quests.push_back(q);
    }

    Profile who_;
    FarmSim sim_;
    engine::DateTime start_;
    RunResult out_;
    int day_ = 0;
    int lastLevel_ = 1;
    bool firstOpen_ = true;
    double nextSample_ = 0;
    double waitFrom_ = -1;
    double videoSeconds_ = 0;
    farm::BuyerPtr tutorialBuyer_;
};

}  // namespace

Profile idlePlayer() {
    Profile p;
    p.name = "idle";
    p.day = {{8.0, 3}, {20.0, 3}};
    p.lookEvery = 5;
    p.tapsPerSecond = 0;
    p.droneNotice = 0.3f;
    return p;
}

Profile casualPlayer() {
    Profile p;
    p.name = "casual";
    p.day = {{12.5, 10}, {21.0, 10}};
    p.lookEvery = 3;
    p.tapsPerSecond = 0.3f;
    p.buffs = true;
    p.droneNotice = 0.5f;
    return p;
}

Profile activePlayer() {
    Profile p;
    p.name = "active";
    p.day = {{8.0, 20}, {13.0, 20}, {21.0, 20}};
    p.lookEvery = 1;
    p.tapsPerSecond = 1;
    p.videos = true;
    p.buffs = true;
    p.droneNotice = 1;
    return p;
}

RunResult play(const Tables& tables, const Profile& who, int days, std::uint64_t seed,
               const std::filesystem::path& saveDir) {
    // A Monday at midnight, local time: the first session starts that morning.
    const engine::DateTime start = engine::DateTime::fromCivil(2027, 1, 4);
    Run run(tables, who, seed, saveDir, start);
    return run.go(days);
}

std::string playTutorial(const Tables& tables, const Profile& who, std::uint64_t seed,
                         const std::filesystem::path& saveDir, engine::DateTime start) {
    Run run(tables, who, seed, saveDir, start);
    return run.tutorialBooks();
}

const char* questId(farm::Quest q) {
    return kQuestIds[static_cast<std::size_t>(q)];
}

const char* upgradeName(farm::Upgrade u) {
    switch (u) {
        case Upgrade::OutEggSpeed:
            return "laying_speed";
        case Upgrade::EggCostUp:
            return "egg_price";
        case Upgrade::EggAmountUp:
            return "egg_amount";
        case Upgrade::MaxEggField:
            return "egg_field";
        case Upgrade::MaxChickenField:
            return "chicken_field";
    }
    return "?";
}

}  // namespace balance
