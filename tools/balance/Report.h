#pragma once
// What a balance run writes: a CSV per player run (the farm every minute of play), the levels
// and the quests in CSVs of their own, and a summary in Markdown with the curve's targets.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/balance/Player.h"

namespace balance {

// The targets the summary checks the runs against.
struct Targets {
    double firstMergeSeconds = 60;   // a guided player merges within the first minute
    int activeLevel = 9;             // an active player reaches this level...
    double activeLevelMinutes = 60;  // ...in about this much play
    double newLevelGapMinutes = 20;  // and sees a new level at least this often (first week)
    double upgradeWaitHours = 24;    // a casual player's longest wait for an affordable upgrade
    double offlineFactor = 0.6;      // offline gold a minute away / play gold a minute played
};

void writeSamples(const std::filesystem::path& file, const RunResult& run);
void writeLevels(const std::filesystem::path& file, const std::vector<RunResult>& runs);
void writeQuests(const std::filesystem::path& file, const std::vector<RunResult>& runs);
void writeUpgrades(const std::filesystem::path& file, const std::vector<RunResult>& runs);
// The summary table; `how` is the command line that made it.
std::string summary(const std::vector<RunResult>& runs, const Targets& targets,
                    const std::string& how);

// The longest stretch of play (minutes) without a new level in the first `days` days, up to the
// top level: from the start, between two levels, and from the last level to the end of the
// days when the top was not reached.
double longestLevelGap(const RunResult& run, int days, int topLevel);
// Offline gold per minute away over play gold (sales and drones) per minute played; 0 when
// either side is empty.
double offlineRatio(const RunResult& run);

}  // namespace balance
