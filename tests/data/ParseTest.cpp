// Reading the table files: defaults for what a file leaves out, and faults named by their place.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataFixtures.h"
#include "data/Tables.h"

namespace {

using namespace datatest;

// Gives the merge tests the egg table that MergeData::parse needs: each kind's eggTag is looked up
// there, and an unknown tag is refused, as the UnknownEgg case shows.
data::TycoonData fixtureEggs() {
    auto eggs = data::TycoonData::parse(eggsJson().dump());
    // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and so
    // do not compile in a function that returns one.
    EXPECT_TRUE(eggs);
    return eggs ? std::move(*eggs) : data::TycoonData{};
}

TEST(ParseTables, LeftOutValuesTakeTheirDefaults) {
    const data::TycoonData eggs = fixtureEggs();
    Json m = mergeJson({{"Hen", 1, "EggB"}});
    // The first child gives only a name, the second also a position with two numbers, so both a
    // missing field and a shortened vector are covered.
    m["mergeList"][0]["childTranList"] = Json::parse(R"([{"name": "Model"},
        {"name": "Body", "localPosition": [0.5, -1]}])");
    std::string error;
    auto table = data::MergeData::parse(m.dump(), eggs, &error);
    ASSERT_TRUE(table) << error;
    const data::ChickenKind& hen = table->mergeList.at(0);

    EXPECT_EQ(hen.name, "Hen");  // the template object is named after the tag
    // ASSERT stops the test here on a wrong count; going on would index entry 9 past the end of
    // the list.
    ASSERT_EQ(hen.renderers.size(), 10u);
    const data::RendererLook& r = hen.renderers[9];
    EXPECT_EQ(r.color, engine::Color::white());
    EXPECT_EQ(r.sortingOrder, 0);
    EXPECT_FALSE(r.flipX);
    EXPECT_FALSE(r.flipY);
    // Without a spriteModel the face renderer restores its own sprite.
    ASSERT_EQ(hen.spriteModel.size(), 10u);
    EXPECT_EQ(hen.spriteModel[9], "Hen_9");

    ASSERT_EQ(hen.childTranList.size(), 2u);
    EXPECT_EQ(hen.childTranList[0].localScale, engine::Vec3(1, 1, 1));
    // Two numbers fill x and y, and z stays 0: [0.5, -1] becomes (0.5, -1, 0).
    EXPECT_EQ(hen.childTranList[1].localPosition, engine::Vec3(0.5f, -1, 0));
    EXPECT_EQ(hen.childTranList[1].localRotation, 0);

    const data::EggKind& eggB = eggs.eggList[1];
    EXPECT_EQ(eggB.name, "EggB");
    ASSERT_EQ(eggB.spriteModel.size(), 1u);
    EXPECT_EQ(eggB.spriteModel[0], "Egg/b_shell");
}

TEST(ParseTables, GivenValuesAreRead) {
    const data::TycoonData eggs = fixtureEggs();
    Json m = mergeJson({{"Hen", 4, "EggB"}});
    Json& hen = m["mergeList"][0];
    // An explicit name replaces the default that would otherwise be taken from the tag "Hen".
    hen["name"] = "HenTemplate";
    // The colour parts 0.5, 0.25, 0 and 1 are exact in binary floating point, so the colour can be
    // compared with plain equality below.
    hen["renderers"][2] = Json::parse(
        R"({"sprite": "s", "color": [0.5, 0.25, 0, 1], "sortingOrder": 7, "flipX": true, "flipY": true})");
    // Start from an empty array and add exactly ten names, one per renderer; a list of another
    // length is refused, as the ShortSpriteModel case shows.
    hen["spriteModel"] = Json::array();
    for (int i = 0; i < 10; ++i)
        hen["spriteModel"].push_back("model_" + std::to_string(i));
    hen["childTranList"] = Json::parse(R"([{"name": "Model"},
        {"name": "Pivot", "localPosition": [1, 2, 3], "localRotation": 45, "localScale": [2, 2]}])");
    std::string error;
    auto table = data::MergeData::parse(m.dump(), eggs, &error);
    ASSERT_TRUE(table) << error;
    const data::ChickenKind& k = table->mergeList.at(0);

    EXPECT_EQ(k.name, "HenTemplate");
    EXPECT_EQ(k.mergeLv, 4);
    EXPECT_EQ(k.mergeName, "닭");
    EXPECT_FLOAT_EQ(k.eggSpawnTime, 10.0f);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(k.renderers[2].color, (engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(k.renderers[2].sortingOrder, 7);
    EXPECT_TRUE(k.renderers[2].flipX);
    EXPECT_TRUE(k.renderers[2].flipY);
    EXPECT_EQ(k.spriteModel[9], "model_9");  // its own list, not the renderers' sprites
    EXPECT_EQ(k.childTranList[1].localPosition, engine::Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(k.childTranList[1].localRotation, 45);
    // A scale given with two numbers gets z = 0, not the 1 that a wholly missing scale gets: [2,
    // 2] becomes (2, 2, 0), while no localScale at all means (1, 1, 1).
    EXPECT_EQ(k.childTranList[1].localScale, engine::Vec3(2, 2, 0));
}

TEST(ParseTables, UpgradeTableKeepsTheFileOrderAndThe32BitRange) {
    Json s = skillJson();
    // The keys are deliberately out of alphabetical order. A container that sorts its keys would
    // hand back Ann, Max, Zed and fail the comparison below.
    s["chickenUpgradePercentDic"] = Json::parse(R"({"Zed": [1], "Ann": [2], "Max": [3]})");
    // 2147483647 is the largest 32-bit signed value and must still be read; one more is refused in
    // the PriceOver32Bits case.
    s["eggFieldMaxCostData"] = {0, 2147483647};
    std::string error;
    auto skill = data::SkillData::parse(s.dump(), &error);
    ASSERT_TRUE(skill) << error;

    std::vector<std::string> keys;
    for (const auto& [key, list] : skill->chickenUpgradePercentDic)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Zed", "Ann", "Max"}));
    EXPECT_EQ(skill->eggFieldMaxCostData[1], 2147483647);
    EXPECT_FLOAT_EQ(skill->eggAmountUpData[1], 2.9f);
    EXPECT_TRUE(skill->airDropData.empty());  // reserved lists may be left out
    // find returns a pointer that is null for an absent key, so it is checked with ASSERT before
    // the next line dereferences it.
    ASSERT_NE(skill->chickenUpgradeCostDic.find("Hen"), nullptr);
    EXPECT_EQ(*skill->chickenUpgradeCostDic.find("Hen"), (std::vector<int>{5, 6}));
}

// One faulty input and the complaint it must cause. The text is a function so that the JSON is
// built when the case runs, not while the static array is being set up.
struct BadCase {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    const char* table;  // which reader gets it
    std::function<std::string()> text;
    const char* message;  // part of the error
};

// Takes the document by value, so bend changes a private copy and each case starts again from an
// unspoiled table.
std::string with(Json j, const std::function<void(Json&)>& bend) {
    bend(j);
    return j.dump();
}
// Two kinds rather than one, so that cases can damage entry 1 (Rooster) and prove that the error
// carries the right index, not just 0.
std::string merge(const std::function<void(Json&)>& bend) {
    return with(mergeJson({{"Hen", 1, "EggA"}, {"Rooster", 2, "EggB"}}), bend);
}

// A gift table that parses as it stands. It leaves out optional flight values such as takenSpeed,
// which lets TheGiftTableReadsItsFlight check the default.
Json giftJson() {
    return Json::parse(R"({"giftCentre": [0, 1], "droneDelayRange": [60, 180],
        "createDroneRange": [0.3, 1.5], "dropDelayRange": [40, 100],
        "createDropBoxRange": [2, 3],
        "droneFlight": {"seconds": 14, "points": [[2, 0], [-2, 0]]}})");
}
std::string gift(const std::function<void(Json&)>& bend) {
    return with(giftJson(), bend);
}

class ParseFaults : public ::testing::TestWithParam<BadCase> {};

TEST_P(ParseFaults, AreRefusedWithTheirPlace) {
    const BadCase& c = GetParam();
    const data::TycoonData eggs = fixtureEggs();
    const std::string text = c.text();
    // Copied into a std::string so that the comparisons below compare characters and not pointers.
    const std::string table = c.table;
    std::string error;
    // Starts as true so that a case whose table name matches no reader fails at EXPECT_FALSE
    // instead of passing without having parsed anything.
    bool loaded = true;
    if (table == "merge") loaded = data::MergeData::parse(text, eggs, &error).has_value();
    if (table == "tycoon") loaded = data::TycoonData::parse(text, &error).has_value();
    if (table == "resource") loaded = data::ResourceData::parse(text, &error).has_value();
    if (table == "skill") loaded = data::SkillData::parse(text, &error).has_value();
    if (table == "gift") loaded = data::GiftData::parse(text, &error).has_value();
    if (table == "menu") loaded = data::MenuData::parse(text, &error).has_value();
    if (table == "quest") loaded = data::QuestMenuData::parse(text, &error).has_value();
    EXPECT_FALSE(loaded);
    // Searches for the message as a part of the error, so the reader may add text around it. Since
    // most messages begin with the path of the faulty value, this checks the place as well as the
    // reason.
    EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
}

// Apart from a few raw texts, a case takes a valid table and spoils one thing, so that the
// expected message can only come from that fault. Indices in the messages count from 0. A new
// reader also needs its own line in the test above.
const BadCase kBadCases[] = {
    {"Empty", "merge", [] { return std::string(); }, "not valid JSON"},
    {"Truncated", "merge", [] { return std::string(R"({"mergeList": [)"); }, "not valid JSON"},
    {"NotAnObject", "merge", [] { return std::string("[1, 2]"); }, "expected an object"},
    {"NoList", "merge", [] { return merge([](Json& j) { j.erase("mergeList"); }); },
     "mergeList: missing"},
    {"UnknownEgg", "merge",
     [] { return merge([](Json& j) { j["mergeList"][1]["eggTag"] = "EggZ"; }); },
     "mergeList[1].eggTag: no egg \"EggZ\""},
    {"NineRenderers", "merge",
     [] { return merge([](Json& j) { j["mergeList"][1]["renderers"].erase(9); }); },
     "mergeList[1].renderers: has 9 renderers"},
    {"LevelAsText", "merge",
     [] { return merge([](Json& j) { j["mergeList"][0]["mergeLv"] = "1"; }); },
     "mergeList[0].mergeLv: expected a whole number"},
    {"LevelFraction", "merge",
     [] { return merge([](Json& j) { j["mergeList"][0]["mergeLv"] = 1.5; }); },
     "mergeList[0].mergeLv: expected a whole number, found 1.5"},
    {"NoLayingInterval", "merge",
     [] { return merge([](Json& j) { j["mergeList"][0]["eggSpawnTime"] = 0; }); },
     "mergeList[0].eggSpawnTime: must be above 0"},
    {"SpriteNotText", "merge",
     [] { return merge([](Json& j) { j["mergeList"][0]["renderers"][3]["sprite"] = 5; }); },
     "mergeList[0].renderers[3].sprite: expected a string"},
    {"ThreeColorParts", "merge",
     [] { return merge([](Json& j) {
              // Three numbers make a colour without alpha. Unlike a position or a scale, a colour
              // may not be shortened.
              j["mergeList"][0]["renderers"][0]["color"] = {1, 1, 1};
          }); },
     "mergeList[0].renderers[0].color: expected [r, g, b, a]"},
    {"ShortSpriteModel", "merge",
     [] { return merge([](Json& j) {
              j["mergeList"][0]["spriteModel"] = {"a", "b", "c"};
          }); },
     "mergeList[0].spriteModel: has 3 sprites for 10 renderers"},
    {"UnnamedChild", "merge",
     [] {
         // A child's name has no default, whereas its position, rotation and scale do, so an empty
         // object is enough to trigger the fault.
         return merge([](Json& j) { j["mergeList"][0]["childTranList"] = Json::parse("[{}]"); });
     },
     "mergeList[0].childTranList[0].name: missing"},
    {"WorthlessEgg", "tycoon",
     [] { return with(eggsJson(), [](Json& j) { j["eggList"][1]["eggAmount"] = 0; }); },
     "eggList[1].eggAmount: an egg must be worth at least 1"},
    {"EggWorthTooBig", "tycoon",
     [] { return with(eggsJson(), [](Json& j) { j["eggList"][0]["eggAmount"] = 3000000000u; }); },
     "eggList[0].eggAmount: 3000000000 does not fit in 32 bits"},
    {"NoEggList", "tycoon", [] { return std::string(R"({"eggTagBase": "Egg"})"); },
     "eggList: missing"},
    {"NoBuyers", "resource",
     [] { return with(resourceJson(), [](Json& j) { j["buyerList"] = Json::array(); }); },
     "buyerList: needs at least one picture"},
    {"NoVIPs", "resource",
     [] { return with(resourceJson(), [](Json& j) { j["buyerVIPList"] = Json::array(); }); },
     "buyerVIPList: needs at least one picture"},
    {"PictureNotText", "resource",
     [] { return with(resourceJson(), [](Json& j) { j["oneSpriteDic"]["Clear"] = 1; }); },
     "oneSpriteDic[\"Clear\"]: expected a string"},
    {"NoChickenPictures", "resource",
     [] { return with(resourceJson(), [](Json& j) { j.erase("chickenUIList"); }); },
     "chickenUIList: missing"},
    {"PriceOver32Bits", "skill",
     [] {
         // One above the 32-bit maximum. It must be reported, not wrapped round to a negative
         // price.
         return with(skillJson(), [](Json& j) { j["chickenFieldMaxCostData"][1] = 2147483648u; });
     },
     "chickenFieldMaxCostData[1]: 2147483648 does not fit in 32 bits"},
    {"PriceUnder32Bits", "skill",
     [] { return with(skillJson(), [](Json& j) { j["eggCostUpCostData"][1] = -2147483649LL; }); },
     "eggCostUpCostData[1]: -2147483649 does not fit in 32 bits"},
    {"PriceFraction", "skill",
     [] { return with(skillJson(), [](Json& j) { j["outEggSpeedCostData"][1] = 9.5; }); },
     "outEggSpeedCostData[1]: expected a whole number"},
    {"OddsNotNumbers", "skill",
     [] {
         // Entries of a keyed table are named by the quoted key and then the position in its list,
         // here ["Hen"][0].
         return with(skillJson(), [](Json& j) { j["chickenUpgradePercentDic"]["Hen"][0] = "x"; });
     },
     "chickenUpgradePercentDic[\"Hen\"][0]: expected a number"},
    {"NoSpeedList", "skill",
     [] { return with(skillJson(), [](Json& j) { j.erase("outEggSpeedData"); }); },
     "outEggSpeedData: missing"},
    {"DroneNeverComes", "gift", [] { return gift([](Json& j) {
                                         // Equal ends are allowed by from <= to; this range fails
                                         // because its start is not above 0.
                                         j["droneDelayRange"] = {0, 0};
                                     }); },
     "droneDelayRange: expected 0 < from <= to"},
    {"BoxDelaysSwapped", "gift",
     [] { return gift([](Json& j) {
              // Both delays are above 0, so only the order of the two is at fault: 100 is greater
              // than 40.
              j["dropDelayRange"] = {100, 40};
          }); },
     "dropDelayRange: expected 0 < from <= to"},
    {"NegativeLandingArea", "gift",
     [] { return gift([](Json& j) {
              j["createDropBoxRange"] = {-1, 2};
          }); },
     "createDropBoxRange: a half-size below 0"},
    {"FlightOfOnePoint", "gift",
     [] { return gift([](Json& j) { j["droneFlight"]["points"] = Json::parse("[[1, 1]]"); }); },
     "droneFlight.points: needs at least two points"},
    {"FadesLongerThanTheFlight", "gift",
     [] { return gift([](Json& j) { j["droneFlight"]["fadeOut"] = 20; }); },
     "droneFlight: the fades must fit inside the flight"},
    {"NoCentre", "gift", [] { return gift([](Json& j) { j.erase("giftCentre"); }); },
     "giftCentre: missing"},
    {"NoSlots", "menu",
     [] { return std::string(R"({"shopSlotsPerItem": 0, "collectionSlotsPerItem": 3})"); },
     "shopSlotsPerItem: expected 1 to 8"},
    {"TwoTiers", "quest",
     [] {
         // Erasing index 2 leaves two of the three targets, and the error reports that count.
         return with(questJson(), [](Json& j) { j["questDataArr"][0]["targetCountArr"].erase(2); });
     },
     "questDataArr[0].targetCountArr: has 2 entries, a quest has 3 tiers"},
    {"TargetsNotRising", "quest",
     [] {
         // The second target of this row is already 5000, so the third only equals it. This pins
         // down that targets must strictly rise; staying level is refused too.
         return with(questJson(),
                     [](Json& j) { j["questDataArr"][1]["targetCountArr"][2] = 5000; });
     },
     "questDataArr[1].targetCountArr[2]: targets must rise from above 0"},
    {"TargetZero", "quest",
     [] {
         // The first target has no predecessor and is held against 0 instead, so 0 itself is
         // refused.
         return with(questJson(), [](Json& j) { j["questDataArr"][0]["targetCountArr"][0] = 0; });
     },
     "questDataArr[0].targetCountArr[0]: targets must rise from above 0"},
    {"NegativeReward", "quest",
     [] {
         // Only negative rewards are faults; a reward of 0 is accepted, as the UseGold row in
         // QuestRowsKeepTheirOrderAndTiers shows.
         return with(questJson(), [](Json& j) { j["questDataArr"][0]["rewardCostArr"][1] = -5; });
     },
     "questDataArr[0].rewardCostArr[1]: must not be below 0"},
    {"NoCaption", "quest",
     [] { return with(questJson(), [](Json& j) { j["questDataArr"][1].erase("caption"); }); },
     "questDataArr[1].caption: missing"},
};

// The generator names each test after its case, for example
// Tables/ParseFaults.AreRefusedWithTheirPlace/TwoTiers, where googletest would otherwise use a
// bare index.
INSTANTIATE_TEST_SUITE_P(Tables, ParseFaults, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseTables, TheGiftTableReadsItsFlight) {
    // The error argument may be left out when the caller does not need the reason.
    const auto g = data::GiftData::parse(giftJson().dump());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->droneFlight.points.size(), 2u);
    EXPECT_FLOAT_EQ(g->droneFlight.points[0].x, 2);
    EXPECT_FLOAT_EQ(g->droneFlight.takenSpeed, 2.5f);  // left out: the default
    // Pairs are read as x then y, so [2, 3] puts 3 in y.
    EXPECT_FLOAT_EQ(g->createDropBoxRange.y, 3);
}

TEST(ParseTables, QuestRowsKeepTheirOrderAndTiers) {
    std::string error;
    auto quests = data::QuestMenuData::parse(questJson().dump(), &error);
    ASSERT_TRUE(quests) << error;
    ASSERT_EQ(quests->questDataArr.size(), 2u);
    EXPECT_EQ(quests->questDataArr[0].title, "Merge");
    EXPECT_EQ(quests->questDataArr[0].caption, "닭 합성하기");
    // row finds a quest by its title and gives null when there is none, as the PlayTime check
    // below expects.
    ASSERT_NE(quests->row("UseGold"), nullptr);
    EXPECT_EQ(quests->row("UseGold")->targetCountArr, (std::vector<int>{1000, 5000, 2000000000}));
    EXPECT_EQ(quests->row("UseGold")->rewardCostArr, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(quests->row("PlayTime"), nullptr);
}

TEST(ParseTables, MissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(data::SkillData::loadFile("/nonexistent/SkillData.json", &error));
    // Compared as a whole, unlike the partial match in ParseFaults, so any added text such as the
    // path would fail here.
    EXPECT_EQ(error, "no such file");
}

}  // namespace
