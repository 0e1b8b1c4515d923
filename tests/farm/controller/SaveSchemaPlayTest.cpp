// The farm's save schema against the farm itself: every key the game reads or writes while it is
// played is one the schema knows, with the type the schema gives it.
#include <string>

#include "ControllerFixture.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/sound/SoundManager.h"

namespace farmtest {
namespace {

namespace names = app::farm_names;
namespace sf = farm::savefiles;

TEST(FarmSaveSchema, IsSoundAndCoversEverySaveFile) {
    const engine::SaveSchema& s = farm::farmSaveSchema();
    EXPECT_TRUE(s.problems().empty()) << s.problems().front();
    EXPECT_EQ(s.files(), (std::vector<std::string>{"GameSystem", "Cost", "EggCounts", "ChickenSave",
                                                   "ChickenCreateCounts", "ChickenRewardLv",
                                                   "ChickenUpgradeLv", "LogData", "ChickenData",
                                                   "SkillUpgradeLv", "QuestList", "EventTag"}));
    // The egg stock is keyed by the egg table's base tag.
    EXPECT_EQ(data::TycoonData{}.eggTagBase, sf::EggCounts::Egg);
    // A buff as long as the highest grant level gives still fits what may be saved of it.
    EXPECT_LE(120 + 30 * (sf::kMaxGrantLevel / 5), sf::kMaxBuffSeconds);
}

class SaveSchemaPlayTest : public ControllerTest {
  protected:
    void bootWithSchema(engine::DateTime now) {
        boot(now, [this](engine::Scene&) { saves().setSchema(&farm::farmSaveSchema()); });
    }
    int schemaComplaints() {
        int n = 0;
        for (const auto& line : log().lines())
            if (line.text.find("save schema") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(SaveSchemaPlayTest, PlayingAFarmUsesOnlyKeysTheSchemaKnows) {
    bootWithSchema(at(2026, 12, 22));
    byHand(model()).setGold(5000);
    tap(names::kBuyChickenButton);
    tap(names::kBuyChickenButton);
    ASSERT_TRUE(addChicken(2, nullptr));
    byHand(model()).addEggs(7);
    byHand(model()).removeEggs(2);
    byHand(model()).raiseUpgrade(farm::Upgrade::OutEggSpeed, 1);
    byHand(model()).raiseUpgrade(farm::Upgrade::MaxChickenField, 1);
    byHand(model()).raiseOdds(tag(2), 1);
    byHand(model()).raiseReward(tag(1), 1);
    gm().toggleMuteBGM(true);
    gm().toggleMuteEFFECT(true);
    seconds(3);
    eng().setFocus(false);
    eng().setFocus(true);
    eng().quit();
    EXPECT_EQ(schemaComplaints(), 0) << log().lines().back().text;

    // The next day (quests wiped) and what a new start reads.
    bootWithSchema(at(2026, 12, 23));
    seconds(1);
    eng().quit();
    EXPECT_EQ(schemaComplaints(), 0) << log().lines().back().text;
}

}  // namespace
}  // namespace farmtest
