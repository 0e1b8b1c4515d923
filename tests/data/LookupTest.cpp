// Lookups of the tables on small fixtures: first match in list order, and the misses.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "data/DataFixtures.h"
#include "data/Tables.h"
#include "engine/core/Random.h"

namespace {

using namespace datatest;

// Level 2 appears twice and tag "Hen" twice, so first-match mistakes show.
class ChickenLookup : public ::testing::Test {
  protected:
    // The egg table comes first because parsing the chickens resolves their egg tags against it.
    void SetUp() override {
        std::string error;
        auto t = data::TycoonData::parse(eggsJson().dump(), &error);
        ASSERT_TRUE(t) << error;
        // The eggs have to be in the member before the chickens are parsed, since the chickens
        // point at egg entries and the tests compare those pointers with addresses inside this
        // member.
        eggs = std::move(*t);
        auto m = data::MergeData::parse(mergeJson({{"Chick", 1, "EggA"},
                                                   {"Hen", 2, "EggB"},
                                                   {"HenTwin", 2, "EggA"},
                                                   {"Hen", 3, "EggB"}})
                                            .dump(),
                                        eggs, &error);
        ASSERT_TRUE(m) << error;
        table = std::move(*m);
    }
    // Turns an expected index into an address, with -1 as null. Comparing addresses tells apart
    // entries that share a tag or a level, which comparing tags or levels could not.
    const data::ChickenKind* entry(int index) const {
        return index < 0 ? nullptr : &table.mergeList[static_cast<std::size_t>(index)];
    }

    // The entries of the chicken table point into this one, so it is declared first and destroyed
    // last.
    data::TycoonData eggs;
    data::MergeData table;
};

TEST_F(ChickenLookup, ByLevelGivesTheFirstEntryOfThatLevel) {
    // Level 2 belongs to entries 1 and 2, and entry 1 must win. Levels 0, 4 and -1 belong to none.
    const struct {
        int level;
        int index;  // expected entry, -1 for none
    } cases[] = {{1, 0}, {2, 1}, {3, 3}, {0, -1}, {4, -1}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(table.getData(c.level), entry(c.index));
        const std::string* tag = table.getTag(c.level);
        if (c.index < 0) {
            EXPECT_EQ(tag, nullptr);
        } else {
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(*tag, entry(c.index)->mergeTag);
        }
    }
}

TEST_F(ChickenLookup, ByTagGivesTheFirstEntryWithThatTag) {
    // Tags match exactly: "hen" differs in case and "Hen " has a trailing space, so both miss.
    const struct {
        const char* tag;
        int index;
    } cases[] = {{"Chick", 0}, {"Hen", 1}, {"HenTwin", 2}, {"hen", -1},
                 {"Hen ", -1}, {"", -1},   {"Rooster", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("tag '") + c.tag + "'");
        EXPECT_EQ(table.getData(c.tag), entry(c.index));
        // A miss gives level -1. For "Hen" the answer is 2, from entry 1, and not 3 from the later
        // entry.
        EXPECT_EQ(table.getLv(c.tag), c.index < 0 ? -1 : entry(c.index)->mergeLv);
    }
}

TEST_F(ChickenLookup, EggsResolveToTheFirstEggWithTheTag) {
    EXPECT_EQ(table.mergeList[0].eggPrefab, &eggs.eggList[0]);  // not the later "EggA"
    EXPECT_EQ(table.mergeList[1].eggPrefab, &eggs.eggList[1]);
    // An amount of 1 means the first "EggA"; the later one would give 99.
    EXPECT_EQ(table.mergeList[2].eggPrefab->eggAmount, 1);
}

TEST_F(ChickenLookup, EggTableLookups) {
    EXPECT_EQ(eggs.getEgg(0), &eggs.eggList[0]);
    // The second "EggA" can be reached by index, though not by tag.
    EXPECT_EQ(eggs.getEgg(2), &eggs.eggList[2]);
    // The list has three entries, so 3 is the first index past the end.
    EXPECT_EQ(eggs.getEgg(3), nullptr);
    EXPECT_EQ(eggs.getEgg(-1), nullptr);
    EXPECT_EQ(eggs.getEgg("EggA"), &eggs.eggList[0]);
    EXPECT_EQ(eggs.getEgg("EggC"), nullptr);
    EXPECT_EQ(eggs.EggTag(), "Egg");
}

TEST_F(ChickenLookup, RandomEggStaysBelowTheBound) {
    // A fixed seed makes the draws the same on every run.
    engine::Random rng(7);
    std::map<const data::EggKind*, int> seen;
    // A bound of 2 allows indexes 0 and 1 only.
    for (int i = 0; i < 600; ++i)
        ++seen[eggs.getEggRandom(2, rng)];
    // The keys are addresses, so a null or the third egg would raise the count. This has to come
    // before the lookups below, because operator[] adds a missing key with a zero.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[&eggs.eggList[0]], 0);
    EXPECT_GT(seen[&eggs.eggList[1]], 0);

    seen.clear();
    for (int i = 0; i < 600; ++i)
        ++seen[eggs.getEggRandom(-1, rng)];  // negative: whole list
    // Three different keys, none of them null, mean that every entry was drawn, the repeated
    // "EggA" as its own.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(nullptr), 0u);

    // A bound larger than the list gives null; it is not cut down to the list's length.
    EXPECT_EQ(eggs.getEggRandom(4, rng), nullptr);  // past the list
    EXPECT_EQ(eggs.getEggRandom(0, rng), nullptr);  // nothing to draw from
}

class PictureLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto r = data::ResourceData::parse(resourceJson().dump(), &error);
        ASSERT_TRUE(r) << error;
        pics = std::move(*r);
    }
    data::ResourceData pics;
};

TEST_F(PictureLookup, ChickenPictureByIndex) {
    // Index 1 separates the two lookups: getChickenData() finds the "Hole" entry, while
    // getChickenSprite() gives null because its sprite is empty.
    const struct {
        int index;
        const char* sprite;  // null: no picture
        bool hasEntry;
    } cases[] = {{0, "UI/chick", true},
                 {1, nullptr, true},  // the entry is there, its picture is empty
                 {3, "UI/hen2", true},
                 {4, nullptr, false},  // index equal to the length
                 {-1, nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        const std::string* sprite = pics.getChickenSprite(c.index);
        if (c.sprite) {
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(*sprite, c.sprite);
        } else {
            EXPECT_EQ(sprite, nullptr);
        }
        EXPECT_EQ(pics.getChickenData(c.index) != nullptr, c.hasEntry);
    }
}

TEST_F(PictureLookup, ByTagTakesTheFirstMatch) {
    // Index 3 is also tagged "Hen", so this fails if the search takes the last match.
    EXPECT_EQ(pics.getChickenData("Hen"), &pics.chickenUIList[2]);
    EXPECT_EQ(pics.getChickenData("hen"), nullptr);
    EXPECT_EQ(pics.getBuyerData("B2"), &pics.buyerList[1]);
    EXPECT_EQ(pics.getBuyerVIPData("V2"), &pics.buyerVIPList[1]);
    EXPECT_EQ(pics.getBuyerVIPData("B2"), nullptr);  // ordinary buyers are not VIPs
    EXPECT_EQ(pics.getEggData("EggA"), &pics.eggImageList[0]);
    EXPECT_EQ(pics.getEggData("Chick"), nullptr);
}

// Every index lookup must read its own list, up to and not past its end.
TEST_F(PictureLookup, EachIndexLookupReadsItsOwnList) {
    using Sprite = const std::string* (data::ResourceData::*)(int) const;
    using Entry = const data::SpriteData* (data::ResourceData::*)(int) const;
    // The member pointer types select the overloads taking an int, since some of these names also
    // take a tag or a random generator.
    const struct {
        const char* name;
        Sprite sprite;
        Entry entry;
        // A reference, because the checks compare addresses and the entries of a copied list would
        // have others.
        const std::vector<data::SpriteData>& list;
    } lookups[] = {
        {"buyer", &data::ResourceData::getBuyerSprite, &data::ResourceData::getBuyerData,
         pics.buyerList},
        {"vip", &data::ResourceData::getBuyerVIPSprite, &data::ResourceData::getBuyerVIPData,
         pics.buyerVIPList},
        {"egg", &data::ResourceData::getEggSprite, &data::ResourceData::getEggData,
         pics.eggImageList},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.name);
        // The last valid index is 2 for buyers, 1 for VIPs and 0 for eggs, so last + 1 is each
        // list's length.
        const int last = static_cast<int>(l.list.size()) - 1;
        // Compares addresses, not text: the lookup must return the string stored in the list
        // itself.
        EXPECT_EQ((pics.*l.sprite)(last), &l.list.back().sprite);
        EXPECT_EQ((pics.*l.entry)(last), &l.list.back());
        EXPECT_EQ((pics.*l.sprite)(last + 1), nullptr);
        EXPECT_EQ((pics.*l.entry)(last + 1), nullptr);
        EXPECT_EQ((pics.*l.entry)(-1), nullptr);
    }
}

TEST_F(PictureLookup, NamedPictures) {
    ASSERT_NE(pics.getOneSprite("Clear"), nullptr);
    EXPECT_EQ(*pics.getOneSprite("Clear"), "UI/clear");
    EXPECT_EQ(pics.getOneSprite("clear"), nullptr);
    EXPECT_EQ(pics.getOneSprite("BasicBox"), nullptr);
    EXPECT_EQ(pics.EggBaseSprite(), "Egg/base");
}

// Every entry of a buyer list comes up about equally often, and nothing outside it.
TEST_F(PictureLookup, RandomBuyersAreUniformOverTheirList) {
    engine::Random rng(42);
    // Counts draws by entry address. The draw is passed in as a callable, so one check serves
    // functions that return a sprite and one that returns a whole entry.
    const auto check = [](const std::vector<data::SpriteData>& list, auto draw) {
        std::map<const data::SpriteData*, int> seen;
        // This expects about 3000 draws per entry whatever the length: 9000 for three buyers, 6000
        // for two VIPs.
        const int draws = 3000 * static_cast<int>(list.size());
        for (int i = 0; i < draws; ++i)
            ++seen[draw()];
        // A draw from outside the list adds a key of its own and an entry never drawn leaves one
        // out. The loop below then requires every listed entry to be present.
        ASSERT_EQ(seen.size(), list.size());
        for (const auto& e : list) {
            // The limits are 10% either side of 3000. The standard deviation is about 45 for three
            // entries and 39 for two, so a fair draw stays well inside.
            EXPECT_GT(seen[&e], 2700) << e.tagName;
            EXPECT_LT(seen[&e], 3300) << e.tagName;
        }
    };
    // Finds the entry that owns a returned string by its address. A string that is not stored in
    // this list gives null, which check() then counts as a stray key.
    const auto entryOf = [](const std::vector<data::SpriteData>& list, const std::string& sprite) {
        for (const auto& e : list)
            if (&e.sprite == &sprite) return &e;
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        return static_cast<const data::SpriteData*>(nullptr);
    };
    check(pics.buyerList, [&] { return entryOf(pics.buyerList, pics.getBuyerSprite(rng)); });
    check(pics.buyerVIPList,
          [&] { return entryOf(pics.buyerVIPList, pics.getBuyerVIPSprite(rng)); });
    // This function returns the entry itself, so no search by sprite is needed.
    check(pics.buyerVIPList, [&] { return &pics.getBuyerVIPSpriteData(rng); });
}

}  // namespace
