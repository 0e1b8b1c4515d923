#include "tools/balance/Agreement.h"

#include <sstream>

#include "data/Tables.h"
#include "engine/save/SaveStore.h"
#include "farm/model/SaveFiles.h"
#include "tools/balance/Player.h"

namespace balance {

namespace {

using farm::Quest;
using farm::Upgrade;

constexpr float kTick = 1.0f / 60;  // the headless game's frame
constexpr std::int64_t kStartGold = 2'000'000;
constexpr std::int64_t kStartGems = 5'000;
constexpr std::int64_t kGemRewardPrice = 20;  // the gem reward's offer, paid with its gem button
// A merge to this level opens the rating request after the new-level popup; the sequence stays
// below it.
constexpr int kRatingLevel = 9;

// The upgrade menu's row keys, in the order of farm::Upgrade.
const char* const kUpgradeRows[] = {"outEggSpeedTag", "eggCostUpTag", "eggAmountUpTag",
                                    "EggFieldMax", "ChickenFieldMax"};

class Sequence {
  public:
    Sequence(const Tables& t, std::uint64_t seed, const std::filesystem::path& dir,
             engine::DateTime now)
        : sim_(t, dir, seed, now), pick_(seed ^ 0x5eedULL) {}

    Agreement play(int steps) {
        Agreement out;
        namespace sf = farm::savefiles;
        out.setArgs = {
            std::string(sf::Cost::file) + " " + sf::Cost::CostGold + " long " +
                std::to_string(kStartGold),
            std::string(sf::Cost::file) + " " + sf::Cost::CostRare + " long " +
                std::to_string(kStartGems),
            std::string(sf::GameSystem::file) + " " + sf::GameSystem::Tutorial + " bool false"};
        engine::SaveStore& s = sim_.saves();
        s.setLong(sf::Cost::file, sf::Cost::CostGold, kStartGold);
        s.setLong(sf::Cost::file, sf::Cost::CostRare, kStartGems);
        s.setBool(sf::GameSystem::file, sf::GameSystem::Tutorial, false);
        sim_.open();
        frames(1);  // the game runs one frame before the first command
        for (int i = 0; i < steps; ++i)
            step();
        sim_.close();
        out.script = script_.str();
        std::ostringstream books;
        for (const engine::SaveEntry& e : s.dumpAll())
            books << e.file << '\t' << e.key << '\t' << engine::saveTypeName(e.type) << '\t'
                  << e.value << '\n';
        out.books = books.str();
        return out;
    }

  private:
    farm::FarmModel& m() { return sim_.model(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            sim_.tick(kTick);
    }
    // A script command and the frames it takes.
    void command(const std::string& line, int frameCount) {
        script_ << line << '\n';
        frames(frameCount);
    }
    void press(const std::string& name) { command("press " + name, 2); }
    void wait(float seconds) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "wait %.2f", seconds);
        command(buf, static_cast<int>(seconds * 60 + 0.5f));
    }

    void step() {
        const int roll = pick_.range(0, 100);
        if (roll < 40) {
            // The buy button: the farm books a chicken, or refuses (no gold, no room).
            m().buyChicken();
            sim_.placeHens();
            press("BuyChickenButton");
        } else if (roll < 60) {
            merge();
        } else if (roll < 80) {
            const auto u = static_cast<Upgrade>(pick_.range(0, farm::kUpgradeCount));
            press("UpgradeMenuButton");
            wait(0.5f);
            m().buyUpgrade(u);
            press(std::string("BuyUpgrade_") + kUpgradeRows[static_cast<int>(u)]);
            press("UpgradeCloseButton");
            wait(0.5f);
        } else if (roll < 95) {
            const Quest quests[] = {Quest::ChickenBuy, Quest::UseGold, Quest::Merge};
            const Quest q = quests[pick_.range(0, 3)];
            const data::QuestRowData* row = sim_.tables().quests->row(questId(q));
            press("QuestMenuButton");
            wait(0.5f);
            const int tier = m().questTier(q);
            if (row && tier < farm::kQuestTiers)
                sim_.claimQuestTier(q, row->targetCountArr[static_cast<std::size_t>(tier)],
                                    row->rewardCostArr[static_cast<std::size_t>(tier)]);
            press(std::string("ClaimQuest_") + questId(q));
            press("QuestCloseButton");
            wait(0.5f);
        } else if (!m().buffRunning(farm::Buff::RareReward)) {
            // The gem reward's offer, paid with gems; its cool-down outlasts the sequence.
            press("GemRewardButton");
            m().startBuff(farm::Buff::RareReward, kGemRewardPrice);
            press("RareGemButton");
        }
        wait(0.05f * static_cast<float>(pick_.range(1, 20)));
    }

    // The auto-merge button merges the lowest pair; the new chicken comes when the animation
    // ends, and a new highest level shows its popup first.
    void merge() {
        const farm::FarmBooks& b = m().books();
        int lowest = 0;
        for (int i = 0; i + 1 < m().kindCount() && !lowest; ++i)
            if (b.kinds[static_cast<std::size_t>(i)].onFarm >= 2) lowest = i + 1;
        if (lowest == 0 || lowest + 1 >= kRatingLevel) return;
        const int high = m().highLevel();
        sim_.autoMerge();
        press("AutoMergeButton");
        wait(1.5f);
        if (m().highLevel() > high) press("ChickenOpenOkButton");
    }

    FarmSim sim_;
    engine::Random pick_;
    std::ostringstream script_;
};

}  // namespace

Agreement playAgreement(const Tables& tables, std::uint64_t seed, int steps,
                        const std::filesystem::path& saveDir, engine::DateTime now) {
    Sequence run(tables, seed, saveDir, now);
    return run.play(steps);
}

}  // namespace balance
