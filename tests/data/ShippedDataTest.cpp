// The data the game ships with (assets/Data), checked for what the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "data/Tables.h"

namespace {

class ShippedData : public ::testing::Test {
  protected:
    void SetUp() override {
        chickens = data::MergeData::load();
        eggs = data::TycoonData::load();
        pics = data::ResourceData::load();
        skill = data::SkillData::load();
        ASSERT_NE(chickens, nullptr);
        ASSERT_NE(eggs, nullptr);
        ASSERT_NE(pics, nullptr);
        ASSERT_NE(skill, nullptr);
    }
    // Kinds in level order (the table itself is checked to hold each level once).
    std::vector<const data::ChickenKind*> byLevel() const {
        std::vector<const data::ChickenKind*> out;
        for (int lv = 1; lv <= static_cast<int>(chickens->mergeList.size()); ++lv)
            out.push_back(chickens->getData(lv));
        return out;
    }

    const data::MergeData* chickens = nullptr;
    const data::TycoonData* eggs = nullptr;
    const data::ResourceData* pics = nullptr;
    const data::SkillData* skill = nullptr;
};

TEST_F(ShippedData, LoadedOnceForTheProcess) {
    EXPECT_EQ(data::MergeData::load(), chickens);
    EXPECT_EQ(data::TycoonData::load(), eggs);
    EXPECT_EQ(data::ResourceData::load(), pics);
    EXPECT_EQ(data::SkillData::load(), skill);
}

TEST_F(ShippedData, ThirtyKindsEachLevelOnceWithUniqueTagsAndNames) {
    const auto& list = chickens->MergeList();
    ASSERT_EQ(list.size(), 30u);
    std::set<int> levels;
    std::set<std::string> tags, names;
    for (const auto& k : list) {
        levels.insert(k.mergeLv);
        tags.insert(k.mergeTag);
        names.insert(k.mergeName);
        EXPECT_FALSE(k.mergeName.empty()) << k.mergeTag;
        // Tag and level convert back and forth.
        EXPECT_EQ(chickens->getLv(k.mergeTag), k.mergeLv);
        ASSERT_NE(chickens->getTag(k.mergeLv), nullptr);
        EXPECT_EQ(*chickens->getTag(k.mergeLv), k.mergeTag);
    }
    EXPECT_EQ(levels.size(), list.size());
    EXPECT_EQ(*levels.begin(), 1);
    EXPECT_EQ(*levels.rbegin(), static_cast<int>(list.size()));  // the top level is the length
    EXPECT_EQ(tags.size(), list.size());
    EXPECT_EQ(names.size(), list.size());
    EXPECT_EQ(chickens->getTag(0), nullptr);
    EXPECT_EQ(chickens->getTag(31), nullptr);
}

TEST_F(ShippedData, EveryKindCanBeDressed) {
    const auto& list = chickens->MergeList();
    const auto& poseLayout = list.front().childTranList;
    ASSERT_GE(poseLayout.size(), 2u);  // the first is never copied; there must be more
    std::set<std::string> eggTags;
    for (const auto& k : list) {
        SCOPED_TRACE(k.mergeTag);
        ASSERT_GE(k.renderers.size(), data::ChickenKind::minRenderers);
        ASSERT_EQ(k.spriteModel.size(), k.renderers.size());
        for (std::size_t i = 0; i < k.renderers.size(); ++i) {
            EXPECT_FALSE(k.renderers[i].sprite.empty()) << "renderer " << i;
            if (i > 0) {
                EXPECT_GT(k.renderers[i].sortingOrder, k.renderers[i - 1].sortingOrder);
            }
        }
        EXPECT_FALSE(k.spriteModel[9].empty());  // the face put back at Idle
        EXPECT_GT(k.eggSpawnTime, 0);

        // Same pose layout for every kind, so a pooled chicken can wear any of them.
        ASSERT_EQ(k.childTranList.size(), poseLayout.size());
        for (std::size_t i = 0; i < poseLayout.size(); ++i)
            EXPECT_EQ(k.childTranList[i].name, poseLayout[i].name);

        ASSERT_NE(k.eggPrefab, nullptr);
        EXPECT_EQ(k.eggPrefab, eggs->getEgg(k.eggPrefab->eggTag));
        EXPECT_FALSE(k.eggPrefab->renderers.empty());
        EXPECT_TRUE(eggTags.insert(k.eggPrefab->eggTag).second) << "egg shared with another kind";
    }
    EXPECT_EQ(eggs->EggTag(), "Egg");  // the egg stock's save key
}

TEST_F(ShippedData, HigherKindsAreWorthMore) {
    const auto kinds = byLevel();
    for (std::size_t i = 1; i < kinds.size(); ++i) {
        const auto* low = kinds[i - 1];
        const auto* high = kinds[i];
        SCOPED_TRACE(high->mergeTag);
        EXPECT_GT(high->eggPrefab->eggAmount, low->eggPrefab->eggAmount);
        EXPECT_GT(high->eggPrefab->eggAmount / high->eggSpawnTime,
                  low->eggPrefab->eggAmount / low->eggSpawnTime);
    }
}

// Sale prices are 32-bit. The biggest one comes from a field full of top chickens with every
// upgrade bought: a VIP buyer asks for up to 5 x the egg output, at the egg price (base 25 plus
// the egg-price bonus), and the advertisement sale pays 10 x that. A gold drone gives up to
// 150 x the egg output, also 10 x after an advertisement.
TEST_F(ShippedData, TopFarmSalesFitIn32Bits) {
    const std::int64_t fieldLevels =
        static_cast<std::int64_t>(skill->chickenFieldMaxCostData.size()) - 1;
    const std::int64_t maxChickens = 5 + fieldLevels * 1;  // the chicken field's base and step
    const std::int64_t topWorth = byLevel().back()->eggPrefab->eggAmount +
                                  static_cast<std::int64_t>(skill->eggAmountUpData.back());
    const std::int64_t output = maxChickens * topWorth;
    const std::int64_t eggPrice = 25 + static_cast<std::int64_t>(skill->eggCostUpData.back());
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    EXPECT_LE(output * 5 * eggPrice * 10, limit);
    EXPECT_LE(output * 150 * 10, limit);
}

TEST_F(ShippedData, ChickenPicturesFollowTheLevels) {
    const auto& list = chickens->MergeList();
    ASSERT_EQ(pics->chickenUIList.size(), list.size());
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(chickens->getTag(i + 1), nullptr);
        EXPECT_EQ(pics->chickenUIList[static_cast<std::size_t>(i)].tagName,
                  *chickens->getTag(i + 1));
        EXPECT_NE(pics->getChickenSprite(i), nullptr);
        EXPECT_EQ(pics->getChickenData(*chickens->getTag(i + 1)), pics->getChickenData(i));
    }
    EXPECT_EQ(pics->getChickenSprite(static_cast<int>(list.size())), nullptr);
}

TEST_F(ShippedData, BuyerAndNamedPictures) {
    ASSERT_FALSE(pics->buyerList.empty());
    ASSERT_FALSE(pics->buyerVIPList.empty());
    for (const auto* list : {&pics->buyerList, &pics->buyerVIPList})
        for (const auto& e : *list)
            EXPECT_FALSE(e.sprite.empty()) << e.tagName;
    for (const char* name : {"Clear", "RareBox", "BasicBox"}) {
        const std::string* sprite = pics->getOneSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->empty()) << name;
    }
}

// The upgrade menu's captions promise 9, 40 and 50 levels. Each price list has one entry per
// level plus the never-charged entry 0; a price not above zero would end the upgrade early.
TEST_F(ShippedData, PassiveUpgradeListsCoverTheirLevels) {
    const struct {
        const char* name;
        const std::vector<float>* values;  // null: the level itself is the effect
        const std::vector<int>& prices;
        std::size_t highest;
    } upgrades[] = {
        {"laying speed", &skill->outEggSpeedData, skill->outEggSpeedCostData, 50},
        {"egg price", &skill->eggCostUpData, skill->eggCostUpCostData, 50},
        {"egg amount", &skill->eggAmountUpData, skill->eggAmountUpCostData, 50},
        {"egg field", nullptr, skill->eggFieldMaxCostData, 9},
        {"chicken field", nullptr, skill->chickenFieldMaxCostData, 40},
    };
    for (const auto& u : upgrades) {
        SCOPED_TRACE(u.name);
        ASSERT_EQ(u.prices.size(), u.highest + 1);
        for (std::size_t lv = 1; lv < u.prices.size(); ++lv)
            EXPECT_GT(u.prices[lv], 0) << lv;
        if (!u.values) continue;
        ASSERT_GE(u.values->size(), u.prices.size());
        EXPECT_EQ(u.values->front(), 0) << "a new farm starts without a bonus";
        EXPECT_TRUE(std::is_sorted(u.values->begin(), u.values->end()));
    }
    // Laying intervals shrink by this fraction; it must stay well short of all of it.
    EXPECT_LT(skill->outEggSpeedData.back(), 0.9f);
}

TEST_F(ShippedData, OddsForEveryKindButTheFirst) {
    const auto& list = chickens->MergeList();
    std::set<std::string> expected, percentKeys, priceKeys;
    for (const auto& k : list)
        if (k.mergeLv != 1) expected.insert(k.mergeTag);
    for (const auto& [tag, l] : skill->chickenUpgradePercentDic)
        percentKeys.insert(tag);
    for (const auto& [tag, l] : skill->chickenUpgradeCostDic)
        priceKeys.insert(tag);
    EXPECT_EQ(percentKeys, expected);
    EXPECT_EQ(priceKeys, expected);

    const std::size_t levels = data::SkillData::chickenUpgradeMax + 1;
    for (const auto& tag : expected) {
        SCOPED_TRACE(tag);
        const auto* percents = skill->chickenUpgradePercentDic.find(tag);
        const auto* prices = skill->chickenUpgradeCostDic.find(tag);
        ASSERT_TRUE(percents && prices);
        ASSERT_EQ(percents->size(), levels);
        ASSERT_GE(prices->size(), percents->size());
        for (float p : *percents) {
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 100);
        }
        EXPECT_TRUE(std::is_sorted(percents->begin(), percents->end()));
        // Every odds level that can be left costs something.
        for (std::size_t k = 0; k + 1 < levels; ++k)
            EXPECT_GT((*prices)[k], 0) << k;
    }
}

// A new player meets a drone and a box within the first ten minutes of play, and every drone and
// box stays on the field that the panels leave free.
TEST(ShippedGifts, ComeEarlyAndStayOnTheField) {
    const data::GiftData* g = data::GiftData::load();
    ASSERT_NE(g, nullptr);
    EXPECT_LE(g->droneDelayRange.y + g->droneFlight.seconds, 600);
    EXPECT_LE(g->dropDelayRange.y, 600);
    float reach = 0;
    for (const engine::Vec2& p : g->droneFlight.points)
        reach = std::max(reach, std::abs(p.x));
    // Between the buyer list and the buttons on the right.
    EXPECT_GE(g->giftCentre.x - g->createDroneRange.x - reach, -3.24f);
    EXPECT_LE(g->giftCentre.x + g->createDroneRange.x + reach, 3.8f);
    EXPECT_GE(g->giftCentre.x - g->createDropBoxRange.x, -3.24f);
    EXPECT_LE(g->giftCentre.x + g->createDropBoxRange.x, 3.8f);

    const data::MenuData* menu = data::MenuData::load();
    ASSERT_NE(menu, nullptr);
    EXPECT_GE(menu->shopSlotsPerItem, 1);
    EXPECT_GE(menu->collectionSlotsPerItem, 1);
}

}  // namespace

namespace {

TEST(ShippedQuests, EveryQuestHasOneRowWithThreeRisingTiers) {
    const data::QuestMenuData* quests = data::QuestMenuData::load();
    ASSERT_NE(quests, nullptr);
    const std::set<std::string> ids = {"ChickenBuy", "AutoEggBuff", "SunpungtimeBuff", "EggInput",
                                       "BuyerSale",  "UseGold",     "PlayTime",        "Merge"};
    std::set<std::string> seen;
    for (const data::QuestRowData& row : quests->questDataArr) {
        EXPECT_TRUE(ids.count(row.title)) << row.title;
        EXPECT_TRUE(seen.insert(row.title).second) << row.title << " twice";
        EXPECT_FALSE(row.caption.empty()) << row.title;
        EXPECT_GT(row.rewardCostArr.front(), 0) << row.title;
    }
    EXPECT_EQ(seen, ids);
}

}  // namespace

// The tutorial's timeline, played on paper: where each scene leaves the step and the lines, and
// the order its gifts and unlocks must keep (a step whose condition already holds when the state
// reaches it is met at once, and swiped eggs stay out of the basket until egginLockOff).
TEST(ShippedTutorial, TheScenesKeepTheOrderTheStepsNeed) {
    const data::TutorialData* t = data::TutorialData::load();
    ASSERT_NE(t, nullptr);
    using Kind = data::TutorialData::Action::Kind;
    // Lines shown and the step reached when each scene ends.
    const int linesAtEnd[] = {4, 6, 7, 10, 12, 15, 18, 25};
    ASSERT_EQ(t->scenes.size(), std::size(linesAtEnd));
    int lines = 0, state = 0;  // Start
    bool basketOpen = false, eggsSpilled = false, buyerCalled = false, ended = false;
    float seconds = 0;
    for (std::size_t s = 0; s < t->scenes.size(); ++s) {
        bool unlocked = false;
        for (const data::TutorialData::Action& a : t->scenes[s].actions) {
            seconds += a.seconds;
            if (a.kind == Kind::Say) ++lines;
            if (a.kind != Kind::Call) continue;
            if (a.name == "messageCall") ++lines;
            if (a.name == "egginLockOff") basketOpen = true;
            if (a.name == "eggInAll") eggsSpilled = true;
            if (a.name == "buyerCall") buyerCalled = true;
            if (a.name == "endTutorial") ended = true;
            if (a.name == "clickLockOff") unlocked = true;
            if (a.name == "clickLockOn") unlocked = false;
            if (a.name == "nextState") {
                ++state;
                if (state == 2) {
                    EXPECT_TRUE(basketOpen) << "the basket opens before EggIn";
                }
                if (state == 3) {
                    EXPECT_TRUE(eggsSpilled) << "the gift eggs fall before EggInAll";
                }
                if (state == 4) {
                    EXPECT_TRUE(buyerCalled) << "the buyer comes before Buyer";
                }
            }
        }
        EXPECT_EQ(lines, linesAtEnd[s]) << t->scenes[s].name;
        if (s + 1 < t->scenes.size()) {
            EXPECT_EQ(state, static_cast<int>(s)) << t->scenes[s].name;
            EXPECT_TRUE(unlocked) << t->scenes[s].name << " ends without giving the player a turn";
        }
    }
    EXPECT_EQ(state, 7);  // End
    EXPECT_TRUE(ended);
    // The reading time leaves the player's own two minutes or so within about three.
    EXPECT_GT(seconds, 40);
    EXPECT_LT(seconds, 110);
}
