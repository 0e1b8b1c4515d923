/*
 * Turns finished simulation runs into CSV text and one Markdown summary. The CSV writers walk the
 * vectors of a RunResult in their stored order, while the summary looks runs and level events up
 * by name and number, then checks the measurements against Targets. Two measurements, the longest
 * gap between levels and the offline to play ratio, are worked out here from the recorded events
 * and totals; the rest are read from the run as they stand. Nothing changes a run, so the writers
 * and the summary can be called in any order once the runs are complete.
 */
#include "tools/balance/Report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace balance {

namespace {

// The precision comes from the argument through "%.*f", so fixed(2.345, 0) gives "2" and three
// digits pad 1.5 to "1.500". snprintf cuts off whatever does not fit in the buffer instead of
// overrunning it.
std::string fixed(double v, int digits = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// 12345678 as "12.3M": the table stays narrow.
std::string shortAmount(std::int64_t v) {
    // Thresholds are tried from the largest down, so the first match picks the unit. Below 10,000
    // the number stays exact: 9999 prints as "9999", 10000 as "10.0k". Negative amounts match no
    // threshold and print in full.
    const double d = static_cast<double>(v);
    if (v >= 1'000'000'000) return fixed(d / 1e9) + "G";
    if (v >= 1'000'000) return fixed(d / 1e6) + "M";
    if (v >= 10'000) return fixed(d / 1e3) + "k";
    return std::to_string(v);
}

// The match is on the exact level, so a level with no event of its own gives null even if a higher
// one was reached. The pointer leads into run.levels and holds only while that vector is left
// alone.
const LevelEvent* reached(const RunResult& run, int level) {
    for (const LevelEvent& e : run.levels)
        if (e.level == level) return &e;
    return nullptr;
}

std::string when(const LevelEvent* e) {
    if (!e) return "-";
    // Days are counted from 1 in blocks of 24 hours: 30 hours gives 30 / 24 = 1.25, cut to 1, plus
    // 1, so day 2.
    return fixed(e->playMin) + " min (day " + std::to_string(static_cast<int>(e->hours / 24) + 1) +
           ")";
}

const char* verdict(bool ok) {
    return ok ? "yes" : "**no**";
}

// Null means that player was not part of this run; the summary then leaves out the rows and
// sections that depend on it.
const RunResult* byName(const std::vector<RunResult>& runs, const std::string& name) {
    for (const RunResult& r : runs)
        if (r.profile.name == name) return &r;
    return nullptr;
}

}  // namespace

// The target folder must already exist, since opening an ofstream creates the file but no
// directories. This holds for the other CSV writers too.
void writeSamples(const std::filesystem::path& file, const RunResult& run) {
    std::ofstream out(file);
    out << "day,hours,play_min,gold,gems,eggs,high_level,chickens,chicken_max,egg_output";
    // The upgrade columns follow the enum's order, the same order as the array printed in each row
    // below; header and rows must change together.
    for (int u = 0; u < farm::kUpgradeCount; ++u)
        out << ',' << upgradeName(static_cast<farm::Upgrade>(u));
    out << ",chicken_price,sales_gold,drone_gold,offline_gold,quest_gems,other_gems,eggs_laid\n";
    for (const Sample& s : run.samples) {
        out << s.day << ',' << fixed(s.hours, 3) << ',' << fixed(s.playMin, 2) << ',' << s.gold
            << ',' << s.gems << ',' << s.eggs << ',' << s.highLevel << ',' << s.chickens << ','
            << s.chickenMax << ',' << s.eggOutput;
        for (int lv : s.upgrades)
            out << ',' << lv;
        out << ',' << s.chickenPrice << ',' << s.earned.salesGold << ',' << s.earned.droneGold
            << ',' << s.earned.offlineGold << ',' << s.earned.questGems << ',' << s.earned.otherGems
            << ',' << s.earned.eggsLaid << '\n';
    }
}

void writeLevels(const std::filesystem::path& file, const std::vector<RunResult>& runs) {
    std::ofstream out(file);
    out << "player,level,play_min,hours\n";
    for (const RunResult& r : runs)
        for (const LevelEvent& e : r.levels)
            out << r.profile.name << ',' << e.level << ',' << fixed(e.playMin, 2) << ','
                << fixed(e.hours, 3) << '\n';
}

// One row per player, day and quest, so the quest index serves both as the enum value for the name
// and as the position in counts and tiers.
void writeQuests(const std::filesystem::path& file, const std::vector<RunResult>& runs) {
    std::ofstream out(file);
    out << "player,day,quest,count,tiers\n";
    for (const RunResult& r : runs)
        for (const DayQuests& d : r.quests)
            for (int q = 0; q < farm::kQuestCount; ++q)
                out << r.profile.name << ',' << d.day << ',' << questId(static_cast<farm::Quest>(q))
                    << ',' << d.counts[static_cast<std::size_t>(q)] << ','
                    << d.tiers[static_cast<std::size_t>(q)] << '\n';
}

void writeUpgrades(const std::filesystem::path& file, const std::vector<RunResult>& runs) {
    std::ofstream out(file);
    out << "player,upgrade,level,play_min,hours\n";
    for (const RunResult& r : runs)
        for (const UpgradeEvent& e : r.upgrades)
            out << r.profile.name << ',' << upgradeName(e.upgrade) << ',' << e.level << ','
                << fixed(e.playMin, 2) << ',' << fixed(e.hours, 3) << '\n';
}

// Works in play minutes but cuts off by elapsed hours. With levels at 5, 12 and 30 minutes, the
// top not reached and play ending at 45, the stretches are 5, 7, 18 and 15, so the result is 18.
double longestLevelGap(const RunResult& run, int days, int topLevel) {
    const double limitHours = days * 24.0;
    double last = 0, longest = 0;
    bool top = false;
    for (const LevelEvent& e : run.levels) {
        // Stopping at the first late event relies on the levels being stored in order of time.
        if (e.hours > limitHours) break;
        longest = std::max(longest, e.playMin - last);
        last = e.playMin;
        if (e.level >= topLevel) top = true;
    }
    // Without this last stretch, a player stuck on one level until the end would show no gap for
    // it. Once the top is reached there is nothing left to wait for.
    if (!top) {
        // Play minutes up to the end of those days.
        double end = last;
        for (const Sample& s : run.samples)
            if (s.hours <= limitHours) end = std::max(end, s.playMin);
        longest = std::max(longest, end - last);
    }
    return longest;
}

double offlineRatio(const RunResult& run) {
    const double play = static_cast<double>(run.earned.salesGold + run.earned.droneGold);
    // Guards both divisions. The 0 returned here counts as met in the summary, as it lies below
    // the factor.
    if (run.awayMinutes <= 0 || run.playMinutes <= 0 || play <= 0) return 0;
    // For example, 6000 offline gold over 1200 minutes away is 5 a minute; 1000 play gold over 100
    // minutes is 10 a minute; the ratio is 0.5.
    return (static_cast<double>(run.earned.offlineGold) / run.awayMinutes) /
           (play / run.playMinutes);
}

std::string summary(const std::vector<RunResult>& runs, const Targets& t, const std::string& how) {
    std::ostringstream md;
    // The highest level seen in any run sets the length of the level table, and the longest run
    // sets the days used for the first-week check.
    int top = 1;
    int days = 0;
    for (const RunResult& r : runs) {
        for (const LevelEvent& e : r.levels)
            top = std::max(top, e.level);
        days = std::max(days, r.days);
    }
    md << "# Balance run\n\n`" << how << "`\n\n";

    md << "## Targets\n\n| Target | Measured | Met |\n|---|---|---|\n";
    for (const RunResult& r : runs)
        if (r.firstMergeSeconds >= 0) {
            md << "| " << r.profile.name << ": first merge (guided) within "
               << fixed(t.firstMergeSeconds, 0) << " s | " << fixed(r.firstMergeSeconds, 0)
               << " s | " << verdict(r.firstMergeSeconds <= t.firstMergeSeconds) << " |\n";
            // One row is enough: the first run in the list with a merge stands for all. A negative
            // time means no merge happened, and that run is passed over.
            break;
        }
    if (const RunResult* a = byName(runs, "active")) {
        const LevelEvent* e = reached(*a, t.activeLevel);
        // The level must come neither too late nor too early: with a target of 60 minutes,
        // anything from 36 to 75 is met. The null test comes first, so an unreached level gives
        // "no" without being read.
        md << "| active: level " << t.activeLevel << " in about " << fixed(t.activeLevelMinutes, 0)
           << " min of play | " << (e ? fixed(e->playMin) + " min" : "not reached") << " | "
           << verdict(e && e->playMin <= t.activeLevelMinutes * 1.25 &&
                      e->playMin >= t.activeLevelMinutes * 0.6)
           << " |\n";
        // A run shorter than a week is judged on the days it has, and 30 is taken as the top
        // level.
        const double gap = longestLevelGap(*a, std::min(days, 7), 30);
        md << "| active: a new level at least every " << fixed(t.newLevelGapMinutes, 0)
           << " min of play, first week | longest gap " << fixed(gap) << " min | "
           << verdict(gap <= t.newLevelGapMinutes) << " |\n";
    }
    if (const RunResult* c = byName(runs, "casual"))
        md << "| casual: never more than " << fixed(t.upgradeWaitHours, 0)
           << " h without an affordable upgrade | longest " << fixed(c->longestUpgradeWaitHours)
           << " h | " << verdict(c->longestUpgradeWaitHours <= t.upgradeWaitHours) << " |\n";
    for (const RunResult& r : runs) {
        const double ratio = offlineRatio(r);
        md << "| " << r.profile.name << ": offline gold a minute away ≤ " << fixed(t.offlineFactor)
           << " × play gold a minute played | " << fixed(ratio, 2) << " | "
           << verdict(ratio <= t.offlineFactor) << " |\n";
    }
    if (const RunResult* c = byName(runs, "casual")) {
        int missed = 0, total = 0;
        for (const DayQuests& d : c->quests)
            for (int tier : d.tiers) {
                // Each quest offers three tiers a day. Tiers of 3, 2 and 3 add 9 to the total and
                // 1 to the missed, shown as "8 of 9".
                total += 3;
                missed += 3 - tier;
            }
        md << "| casual: every quest tier within a day | " << (total - missed) << " of " << total
           << " tiers claimed | " << verdict(missed == 0) << " |\n";
    }

    md << "\n## Time to each level (play minutes, and the day it came)\n\n| Level |";
    for (const RunResult& r : runs)
        md << ' ' << r.profile.name << " |";
    md << "\n|---|";
    // Markdown needs as many separator cells as header cells, hence one for each run after the
    // level column.
    for (std::size_t i = 0; i < runs.size(); ++i)
        md << "---|";
    md << '\n';
    // Starts at 2 because level 1 is where a farm begins.
    for (int lv = 2; lv <= top; ++lv) {
        md << "| " << lv << " |";
        for (const RunResult& r : runs)
            md << ' ' << when(reached(r, lv)) << " |";
        md << '\n';
    }

    // The upgrade names in this heading are fixed text, while the values below follow the enum, so
    // a new or moved upgrade means editing both.
    md << "\n## Each player at the end of each day\n\n"
          "| Player | Day | Play min | Level | Hens | Gold | Gems | Upgrades (speed, price, "
          "amount, egg field, hen field) | Gold from sales / drones / offline |\n"
          "|---|---|---|---|---|---|---|---|---|\n";
    for (const RunResult& r : runs) {
        for (int d = 1; d <= r.days; ++d) {
            const Sample* last = nullptr;
            // Later samples overwrite earlier ones, which leaves the day's closing state. A day
            // without samples gets no row.
            for (const Sample& s : r.samples)
                if (s.day == d) last = &s;
            if (!last) continue;
            md << "| " << r.profile.name << " | " << d << " | " << fixed(last->playMin, 0) << " | "
               << last->highLevel << " | " << last->chickens << '/' << last->chickenMax << " | "
               << shortAmount(last->gold) << " | " << last->gems << " | ";
            for (int u = 0; u < farm::kUpgradeCount; ++u)
                md << (u ? ", " : "") << last->upgrades[static_cast<std::size_t>(u)];
            md << " | " << shortAmount(last->earned.salesGold) << " / "
               << shortAmount(last->earned.droneGold) << " / "
               << shortAmount(last->earned.offlineGold) << " |\n";
        }
    }

    md << "\n## Offline and play earnings over the run\n\n"
          "| Player | Play min | Away min | Play gold | Offline gold | Offline / min away | Play / "
          "min played |\n|---|---|---|---|---|---|---|\n";
    for (const RunResult& r : runs) {
        // Play gold is sales plus drones, the same sum offlineRatio uses, so the two rates here
        // explain the ratio in the targets table.
        const std::int64_t playGold = r.earned.salesGold + r.earned.droneGold;
        md << "| " << r.profile.name << " | " << fixed(r.playMinutes, 0) << " | "
           << fixed(r.awayMinutes, 0) << " | " << shortAmount(playGold) << " | "
           << shortAmount(r.earned.offlineGold) << " | "
           << fixed(
                  r.awayMinutes > 0 ? static_cast<double>(r.earned.offlineGold) / r.awayMinutes : 0,
                  0)
           << " | "
           << fixed(r.playMinutes > 0 ? static_cast<double>(playGold) / r.playMinutes : 0, 0)
           << " |\n";
    }

    if (const RunResult* c = byName(runs, "casual")) {
        md << "\n## Quest tiers a casual player reaches each day (of 3)\n\n| Day |";
        for (int q = 0; q < farm::kQuestCount; ++q)
            md << ' ' << questId(static_cast<farm::Quest>(q)) << " |";
        md << "\n|---|";
        for (int q = 0; q < farm::kQuestCount; ++q)
            md << "---|";
        md << '\n';
        for (const DayQuests& d : c->quests) {
            md << "| " << d.day << " |";
            // Each cell shows the tiers with the day's count in brackets, such as "2 (12.3k)".
            for (int q = 0; q < farm::kQuestCount; ++q)
                md << ' ' << d.tiers[static_cast<std::size_t>(q)] << " ("
                   << shortAmount(d.counts[static_cast<std::size_t>(q)]) << ") |";
            md << '\n';
        }
    }
    return md.str();
}

}  // namespace balance
