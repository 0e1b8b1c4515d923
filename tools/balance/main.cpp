// eggfarm_balance: simulated players play fresh farms for some days of game time, on the farm's
// model and the shipped design data, and the run is written as CSVs and a Markdown summary
// (plots: tools/balance/plots.gp; `make balance` does it all).
//
//   eggfarm_balance [--days N] [--seed S] [--out DIR] [--players idle,casual,active]
//   eggfarm_balance --agree [--seed S] [--steps N] [--out DIR]
//   eggfarm_balance --tutorial [--players ...] [--out DIR]
// The second plays a seeded sequence of actions and writes, for the agreement test, the saved
// values it starts from (start.txt), the game script of the same actions (script.txt) and the
// books it leaves (books.txt). The third plays only the tutorial and writes the books it leaves
// (PLAYER-books.txt), for the test that plays the game's tutorial against it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/balance/Agreement.h"
#include "tools/balance/Player.h"
#include "tools/balance/Report.h"

namespace {

std::filesystem::path scratchRoot() {
    // Memory-backed when the system has it: the saves are thrown away after the run.
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    if (std::filesystem::is_directory(shm, ec)) return shm;
    return std::filesystem::temp_directory_path();
}

int usage() {
    std::cerr << "usage: eggfarm_balance [--days N] [--seed S] [--out DIR] "
                 "[--players idle,casual,active]\n"
                 "       eggfarm_balance --agree [--seed S] [--steps N] [--out DIR]\n"
                 "       eggfarm_balance --tutorial [--players ...] [--out DIR]\n";
    return 2;
}

// The agreement test's half: the sequence played through the simulator, and what the game needs
// to play it too.
int writeAgreement(const balance::Tables& tables, unsigned long long seed, int steps,
                   const std::filesystem::path& out) {
    if (steps < 1 || steps > 10000) {
        std::cerr << "eggfarm_balance: --steps must be 1 to 10000\n";
        return 2;
    }
    std::filesystem::create_directories(out);
    const auto dir = scratchRoot() / ("eggfarm-agree-" + std::to_string(::getpid()));
    // The moment the test starts the game at (--now).
    const engine::DateTime now = engine::DateTime::fromCivil(2027, 1, 4, 10, 0, 0);
    const balance::Agreement a = balance::playAgreement(tables, seed, steps, dir, now);
    std::ofstream start(out / "start.txt");
    for (const std::string& line : a.setArgs)
        start << line << '\n';
    std::ofstream(out / "script.txt") << a.script;
    std::ofstream(out / "books.txt") << a.books;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int days = 7;
    unsigned long long seed = 1;
    std::filesystem::path out = "balance";
    std::string players = "idle,casual,active";
    bool agree = false;
    bool tutorial = false;  // only the first start's tutorial, for each player: PLAYER-books.txt
    int steps = 40;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--days" && hasValue)
            days = std::atoi(argv[++i]);
        else if (a == "--seed" && hasValue)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--out" && hasValue)
            out = argv[++i];
        else if (a == "--players" && hasValue)
            players = argv[++i];
        else if (a == "--agree")
            agree = true;
        else if (a == "--tutorial")
            tutorial = true;
        else if (a == "--steps" && hasValue)
            steps = std::atoi(argv[++i]);
        else
            return usage();
    }
    if (days < 1 || days > 365) {
        std::cerr << "eggfarm_balance: --days must be 1 to 365\n";
        return 2;
    }

    balance::Tables tables;
    std::string error;
    if (!balance::loadTables(tables, &error)) {
        std::cerr << "eggfarm_balance: " << error << '\n';
        return 1;
    }

    if (agree) return writeAgreement(tables, seed, steps, out);

    std::vector<balance::Profile> who;
    std::stringstream names(players);
    for (std::string name; std::getline(names, name, ',');) {
        if (name == "idle")
            who.push_back(balance::idlePlayer());
        else if (name == "casual")
            who.push_back(balance::casualPlayer());
        else if (name == "active")
            who.push_back(balance::activePlayer());
        else {
            std::cerr << "eggfarm_balance: no player '" << name << "' (idle, casual, active)\n";
            return 2;
        }
    }

    std::filesystem::create_directories(out);
    if (tutorial) {
        // The moment the tutorial test starts the game at (--now).
        const engine::DateTime now = engine::DateTime::fromCivil(2027, 1, 4, 10, 0, 0);
        for (const balance::Profile& p : who) {
            const auto dir = scratchRoot() / ("eggfarm-tutorial-" + std::to_string(::getpid()));
            std::ofstream(out / (p.name + "-books.txt"))
                << balance::playTutorial(tables, p, seed, dir, now);
        }
        return 0;
    }
    // Each player on a farm of its own, side by side: nothing is shared but the loaded tables.
    std::vector<balance::RunResult> runs(who.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < who.size(); ++i)
        threads.emplace_back([&, i] {
            const auto dir = scratchRoot() /
                             ("eggfarm-balance-" + std::to_string(::getpid()) + "-" + who[i].name);
            runs[i] = balance::play(tables, who[i], days, seed, dir);
        });
    for (std::thread& t : threads)
        t.join();
    for (const balance::RunResult& r : runs)
        balance::writeSamples(out / ("run-" + r.profile.name + ".csv"), r);
    balance::writeLevels(out / "levels.csv", runs);
    balance::writeQuests(out / "quests.csv", runs);
    balance::writeUpgrades(out / "upgrades.csv", runs);
    const std::string how = "eggfarm_balance --days " + std::to_string(days) + " --seed " +
                            std::to_string(seed) + " --players " + players;
    std::ofstream(out / "summary.md") << balance::summary(runs, balance::Targets{}, how);
    std::cout << "eggfarm_balance: " << runs.size() << " players, " << days
              << " days: " << (out / "summary.md").string() << '\n';
    return 0;
}
