#pragma once
// Simulated players: when they open the game, how often they look at it, how fast they tap, and
// whether they watch videos. Their choices go through the farm's verbs (FarmSim).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/balance/FarmSim.h"

namespace balance {

struct Session {
    double startHour = 0;  // local time of day the game is opened
    double minutes = 0;    // how long it stays open
};

struct Profile {
    std::string name;
    std::vector<Session> day;  // the same every day
    float lookEvery = 2;       // seconds between two looks at the farm (collect, sell, buy...)
    float tapsPerSecond = 0;   // taps on hens, each laying at once
    bool videos = false;       // watches videos for the gifts' tenfold, VIP sales, offline x2
    bool buffs = false;        // takes the three boosts (by video) whenever they are off
    float droneNotice = 1;     // chance per look that a flying drone is seen and tapped
};

// An idle player (opens the game twice a day for a few minutes), a casual one (20 minutes a
// day) and an active one (an hour a day, greedy, every buff, gift and video).
Profile idlePlayer();
Profile casualPlayer();
Profile activePlayer();

struct Sample {
    int day = 0;
    double hours = 0;    // since the first start
    double playMin = 0;  // minutes with the game open
    std::int64_t gold = 0, gems = 0;
    std::int32_t eggs = 0;
    int highLevel = 1, chickens = 0, chickenMax = 0, eggOutput = 0;
    std::array<int, farm::kUpgradeCount> upgrades{};
    std::int64_t chickenPrice = 0;
    Earnings earned;
};

struct LevelEvent {
    int level = 0;
    double playMin = 0, hours = 0;
};

struct UpgradeEvent {
    farm::Upgrade upgrade{};
    int level = 0;
    double playMin = 0, hours = 0;
};

// The day's quests when the player leaves for the last time that day.
struct DayQuests {
    int day = 0;
    std::array<std::int64_t, farm::kQuestCount> counts{};
    std::array<int, farm::kQuestCount> tiers{};
};

struct RunResult {
    Profile profile;
    int days = 0;
    std::vector<Sample> samples;
    std::vector<LevelEvent> levels;
    std::vector<UpgradeEvent> upgrades;
    std::vector<DayQuests> quests;
    double firstMergeSeconds = -1;       // play seconds until the first merge (the guided start)
    double longestUpgradeWaitHours = 0;  // longest stretch with no upgrade affordable
    double playMinutes = 0, awayMinutes = 0;
    int videos = 0;      // rewarded videos watched
    int oddsBought = 0;  // odds levels bought in the chicken shop
    Earnings earned;
};

// Plays `days` days from a fresh farm on a save folder of its own (deleted afterwards).
RunResult play(const Tables& tables, const Profile& who, int days, std::uint64_t seed,
               const std::filesystem::path& saveDir);

// Plays only the tutorial of a fresh farm started at `start` (the closing gift after a video
// when the player watches them) and returns every value then saved, one "FILE\tKEY\tTYPE\tVALUE"
// line each, as the game's --dump-saves.
std::string playTutorial(const Tables& tables, const Profile& who, std::uint64_t seed,
                         const std::filesystem::path& saveDir, engine::DateTime start);

// The quest ids in the order of farm::Quest.
const char* questId(farm::Quest q);
const char* upgradeName(farm::Upgrade u);

}  // namespace balance
