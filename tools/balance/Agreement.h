#pragma once
// The simulator against the game: a seeded sequence of the player's actions played through the
// simulator (FarmSim, the farm's verbs) and written out as the `--script` that plays the same
// actions on the game's buttons, with the saved values both start from. A test runs the script
// through the headless game and compares the books the two leave
// (tests/cli/balance_agreement_test.sh).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/balance/FarmSim.h"

namespace balance {

struct Agreement {
    std::vector<std::string> setArgs;  // "FILE KEY TYPE VALUE", as --set takes them
    std::string script;                // the game's script, one command a line
    std::string books;                 // every value the simulator saved, as the game's `dump`
};

// Plays `steps` actions drawn from the seed on a fresh farm at `now`, with the tutorial done.
Agreement playAgreement(const Tables& tables, std::uint64_t seed, int steps,
                        const std::filesystem::path& saveDir, engine::DateTime now);

}  // namespace balance
