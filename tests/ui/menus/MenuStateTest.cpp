// What the script's `state` says of the two menus and the head-up display's badges.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "app/ScriptState.h"

namespace uitest {
namespace {

// Reads the tab-separated text of `writeState` and checks the lines about upgrades, quests and
// alerts. The test sets a price, boots, then gives the model gold and a quest count; lines()
// writes the state afresh on each call and returns one kind's lines. The test itself opens neither
// menu.
class MenuStateTest : public MenuTest {
  protected:
    // The state's lines of one kind, without the kind.
    std::vector<std::string> lines(const std::string& kind) {
        std::ostringstream out;
        app::script::writeState(eng(), out);
        std::istringstream in(out.str());
        std::vector<std::string> found;
        // The tab in the prefix makes the whole kind match, so a longer kind that starts with the
        // same letters is left out.
        for (std::string line; std::getline(in, line);)
            if (line.rfind(kind + "\t", 0) == 0) found.push_back(line.substr(kind.size() + 1));
        return found;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(MenuStateTest, ListsTheUpgradeAndQuestRowsAndTheBadges) {
    skills_.eggFieldMaxCostData = {0, 12345};
    boot();
    byHand(model()).setGold(20000);
    byHand(model()).setQuestCount(farm::Quest::UseGold, 3'000'000'000LL);

    const auto upgrades = lines("upgrade");
    ASSERT_EQ(upgrades.size(), 5u);
    // 12345 is 1.2345 times 만 (10,000), cut to two decimals; 20000 gold covers it, hence "yes".
    EXPECT_EQ(upgrades[0], "EggFieldMax\t0\t1.23만\tyes");
    EXPECT_TRUE(has(upgrades, "outEggSpeedTag\t0\t10\tno"));

    const auto quests = lines("quest");
    ASSERT_EQ(quests.size(), 8u);
    const auto target = [&](const char* id) {
        return std::to_string(rowData(id).targetCountArr[0]);
    };
    EXPECT_TRUE(has(quests, "UseGold\t3000000000\t" + target("UseGold") + "\t0\tyes"));
    EXPECT_TRUE(has(quests, "Merge\t0\t" + target("Merge") + "\t0\tno"));

    const auto alerts = lines("alert");
    EXPECT_EQ(alerts, (std::vector<std::string>{"shop\toff", "upgrade\ton", "collection\toff",
                                                "quest\ton"}));
}

}  // namespace
}  // namespace uitest
