// Reads through a save schema: whatever a file holds, what the game gets is inside the key's
// range (clamped, or the default), with one log line per repaired key per run.
#include "engine/save/SaveSchema.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SaveStoreFixture.h"

namespace {

using engine::DateTime;
using engine::LogLevel;
using engine::SaveKeySpec;
using engine::SaveSchema;
using engine::SaveStore;
using engine::SaveType;
using namespace savetest;

// As the upper bound of a long key this leaves no stored long too large, so such a key clamps only
// from below. A real number such as 1e30 can still exceed it, and the last row of the table relies
// on that.
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();

// The schema is a function-local static because the tests hand its address to setSchema: it is
// built on the first call and stays at one address across reopens and across tests.
const SaveSchema& testSchema() {
    // The numbers of each entry are default, minimum, maximum. An empty key stands for any key of
    // that file, so "Chicken07" in ChickenSave is held to 0..1000 without an entry of its own. The
    // ranges differ from file to file so that a clamp to the wrong entry's bounds would show in
    // the result.
    static const SaveSchema schema({
        SaveKeySpec::ofInt("ChickenSave", "", 0, 0, 1000),
        SaveKeySpec::ofInt("ChickenRewardLv", "", 1, 1, 21474836),
        SaveKeySpec::ofInt("ChickenRewardLv", "Chicken01", 5, 5, 10),  // its own beats any key
        SaveKeySpec::ofLong("Cost", "CostGold", 200, 0, kLongMax),
        SaveKeySpec::ofLong("Cost", "ChickenCreateCost", 100, 100, kLongMax),
        SaveKeySpec::ofFloat("GameSystem", "AutoEggInputBuff", 0, 0, 86400),
        SaveKeySpec::ofBool("GameSystem", "Tutorial", true),
        SaveKeySpec::ofDateTimeNow("GameSystem", "TimeReward", DateTime::fromCivil(2000, 1, 1),
                                   DateTime::fromCivil(2200, 12, 31, 23, 59, 59)),
    });
    return schema;
}

// The value as the game reads it (with the schema's default), as text.
std::string readBack(SaveStore& s, const char* file, const char* key) {
    // The result is used without a null check, so a row of the table may only name a file and key
    // that testSchema() covers, by an entry of its own or by an any-key entry.
    const SaveKeySpec* spec = testSchema().find(file, key);
    engine::SaveValue v;
    v.type = spec->type;
    // The getter has to match the type in the schema: reading a key as another type logs an error
    // of its own, which would break the count of one line per run. No getter is given a default
    // here, so the schema's default is what comes back when the stored value can't be used.
    switch (spec->type) {
        case SaveType::Int:
            v.i = s.getInt(file, key);
            break;
        case SaveType::Long:
            v.i = s.getLong(file, key);
            break;
        case SaveType::Float:
            v.f = s.getFloat(file, key);
            break;
        case SaveType::Bool:
            v.i = s.getBool(file, key);
            break;
        case SaveType::DateTime:
            v.i = s.getDateTime(file, key).micros();
            break;
    }
    // Turning every type into text lets one string column of the table hold the expected result of
    // ints, floats, bools and dates alike.
    return engine::saveValueText(v);
}

// One row: a value put into the database, and what three reads under the schema must give and log.
// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct StoredCase {
    const char* name;
    const char* file;
    const char* key;
    std::function<void(SaveStore&)> store;  // writes the value, without a schema
    const char* reads;                      // what the game gets
    const char* line;                       // the one log line, or "" for none
};

class SchemaReadTest : public SaveStoreTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SchemaReadTest, GivesAValueInRangeAndSaysSoOncePerRun) {
    const StoredCase& c = GetParam();
    // The value is written before any schema is set, so it reaches the database as it is, out of
    // range or of the wrong type.
    c.store(*store_);
    // The second run shows that a read repairs only what the game gets, not what is stored: after
    // 100000 was read as 1000, the next run must find 100000 again and report it again.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        reopen();
        // Cleared after the reopen and before the first read, so that the lines counted below come
        // from the reads alone.
        log_.clear();
        store_->setSchema(&testSchema());
        // Three reads against one expected line: the repaired value is given each time, but
        // reported only the first time.
        for (int read = 0; read < 3; ++read)
            EXPECT_EQ(readBack(*store_, c.file, c.key), c.reads);
        if (*c.line == '\0') {
            // The streamed message is evaluated only when the check fails, which means the log has
            // a line, so front() is never called on an empty list here.
            EXPECT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        } else {
            // An ASSERT, since the two checks after it call front() and need a line to be there.
            ASSERT_EQ(log_.lines().size(), 1u);
            EXPECT_EQ(log_.lines().front().level, LogLevel::Warning);
            EXPECT_EQ(log_.lines().front().text, c.line);
        }
        // A value that is no value of its type is damage the player hears of (once a key).
        EXPECT_EQ(store_->damagedValues(),
                  std::string(c.line).find(" holds ") != std::string::npos);
    }
}

// Puts a value into the database through a connection of its own, for contents the typed setters
// can't write. The text in sql is pasted in as an SQL expression, so a string needs its own quotes
// ("'yes'") while 1e30 is a real number. It is an UPDATE, so the row has to exist already; with no
// matching row nothing changes.
void rawValue(const fs::path& db, const char* file, const char* key, const char* sql) {
    sqlite3* c = nullptr;
    sqlite3_open(db.string().c_str(), &c);
    const std::string update = std::string("UPDATE save_values SET value = ") + sql +
                               " WHERE file = '" + file + "' AND key = '" + key + "'";
    sqlite3_exec(c, update.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(c);
}

// Each row gives the value written, the value read and the full log line. An out-of-range value
// goes to the nearer bound, not to the default: -500 for ChickenCreateCost reads as 100, the
// minimum, and 2 for ChickenRewardLv/Chicken01 reads as 5 by its own entry, where the any-key
// entry 1..21474836 would have let it through.
INSTANTIATE_TEST_SUITE_P(
    Values, SchemaReadTest,
    ::testing::Values(
        StoredCase{"InRange", "Cost", "CostGold",
                   [](SaveStore& s) { s.setLong("Cost", "CostGold", 12345); }, "12345", ""},
        StoredCase{"TooManyChickens", "ChickenSave", "Chicken01",
                   [](SaveStore& s) { s.setInt("ChickenSave", "Chicken01", 100000); }, "1000",
                   "save: ChickenSave/Chicken01 = 100000 out of 0..1000, read as 1000"},
        StoredCase{"NegativeChickens", "ChickenSave", "Chicken07",
                   [](SaveStore& s) { s.setInt("ChickenSave", "Chicken07", -45); }, "0",
                   "save: ChickenSave/Chicken07 = -45 out of 0..1000, read as 0"},
        StoredCase{"NegativePrice", "Cost", "ChickenCreateCost",
                   [](SaveStore& s) { s.setLong("Cost", "ChickenCreateCost", -500); }, "100",
                   "save: Cost/ChickenCreateCost = -500 out of 100..9223372036854775807, read as "
                   "100"},
        StoredCase{"RewardLevelZero", "ChickenRewardLv", "Chicken02",
                   [](SaveStore& s) { s.setInt("ChickenRewardLv", "Chicken02", 0); }, "1",
                   "save: ChickenRewardLv/Chicken02 = 0 out of 1..21474836, read as 1"},
        StoredCase{"OwnSpecBeatsAnyKey", "ChickenRewardLv", "Chicken01",
                   [](SaveStore& s) { s.setInt("ChickenRewardLv", "Chicken01", 2); }, "5",
                   "save: ChickenRewardLv/Chicken01 = 2 out of 5..10, read as 5"},
        StoredCase{"EndlessBuff", "GameSystem", "AutoEggInputBuff",
                   [](SaveStore& s) {
                       // Infinity compares greater than the maximum, so it is clamped like any
                       // large number and not treated as damage.
                       s.setFloat("GameSystem", "AutoEggInputBuff",
                                  std::numeric_limits<float>::infinity());
                   },
                   "86400",
                   "save: GameSystem/AutoEggInputBuff = inf out of 0..86400, read as 86400"},
        StoredCase{"SmallestDate", "GameSystem", "TimeReward",
                   [](SaveStore& s) {
                       // The lowest count of microseconds there is. The date in the expected line
                       // also checks the text form of times before 1970: the fraction counts up
                       // from the second below, so a remainder of -775808 microseconds shows as
                       // .224192.
                       s.setDateTime("GameSystem", "TimeReward", DateTime::fromMicros(INT64_MIN));
                   },
                   "2000-01-01T00:00:00",
                   "save: GameSystem/TimeReward = -290308-12-21T19:59:05.224192 out of "
                   "2000-01-01T00:00:00..2200-12-31T23:59:59, read as 2000-01-01T00:00:00"},
        StoredCase{"LargestDate", "GameSystem", "TimeReward",
                   [](SaveStore& s) {
                       // The other end of the range: the last six digits of INT64_MAX, 775807,
                       // appear as the fraction in the expected line.
                       s.setDateTime("GameSystem", "TimeReward", DateTime::fromMicros(INT64_MAX));
                   },
                   "2200-12-31T23:59:59",
                   "save: GameSystem/TimeReward = 294247-01-10T04:00:54.775807 out of "
                   "2000-01-01T00:00:00..2200-12-31T23:59:59, read as 2200-12-31T23:59:59"},
        StoredCase{"WrongType", "Cost", "CostGold",
                   [](SaveStore& s) { s.setInt("Cost", "CostGold", 5); }, "200",
                   "save: Cost/CostGold holds a int, not a long; read as 200"},
        StoredCase{"Unreadable", "GameSystem", "Tutorial",
                   [](SaveStore& s) {
                       // Creates the row that rawValue then updates; the stored false is replaced,
                       // so the expected true can only come from the schema's default.
                       s.setBool("GameSystem", "Tutorial", false);
                       // The store is closed before the second connection writes, so the change
                       // isn't made behind an open database. The test's reopen then reads it
                       // fresh.
                       s.closeAll();
                       rawValue(s.folder() / SaveStore::kDatabaseName, "GameSystem", "Tutorial",
                                "'yes'");
                   },
                   "true", "save: GameSystem/Tutorial holds no valid bool; read as true"},
        // Too wide for its type: clamped like any other value out of range, not zeroed.
        StoredCase{"WiderThanAnInt", "ChickenSave", "Chicken01",
                   [](SaveStore& s) {
                       // The 3 only makes the row and is in range itself, so a raw write that
                       // didn't take would show up as 3 with no log line.
                       s.setInt("ChickenSave", "Chicken01", 3);
                       s.closeAll();
                       // 2147483648 is one more than the largest 32-bit int. Cut down to 32 bits
                       // it would turn negative and clamp to 0; the expected 1000 requires the
                       // range check to see the full value.
                       rawValue(s.folder() / SaveStore::kDatabaseName, "ChickenSave", "Chicken01",
                                "2147483648");
                   },
                   "1000", "save: ChickenSave/Chicken01 = 2147483648 out of 0..1000, read as 1000"},
        StoredCase{"ARealInALong", "Cost", "CostGold",
                   [](SaveStore& s) {
                       s.setLong("Cost", "CostGold", 3);
                       s.closeAll();
                       // 1e30 is far above the largest long, about 9.2e18, and converting such a
                       // double to a 64-bit integer is undefined in C++. The expected result
                       // therefore needs the bound compared before any conversion, and the log
                       // line shows the number as it was stored.
                       rawValue(s.folder() / SaveStore::kDatabaseName, "Cost", "CostGold", "1e30");
                   },
                   "9223372036854775807",
                   "save: Cost/CostGold = 1e+30 out of 0..9223372036854775807, read as "
                   "9223372036854775807"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is written in this test, so every value read is a default. It checks which default wins,
// and that reading leaves no trace in the log or on disk.
TEST_F(SaveStoreTest, DefaultsComeFromTheSchemaOrTheCaller) {
    engine::Clock clock;
    clock.set(DateTime::fromCivil(2026, 12, 22, 10));
    store_->setClock(&clock);
    store_->setSchema(&testSchema());
    EXPECT_EQ(store_->getLong("Cost", "CostGold"), 200);
    // Same key as the line before, but 7 is given by the caller and wins over the schema's 200.
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 7), 7) << "the caller's default stands";
    EXPECT_EQ(store_->getInt("ChickenRewardLv", "Chicken33"), 1);
    EXPECT_TRUE(store_->getBool("GameSystem", "Tutorial"));
    // TimeReward is declared with "now" as its default, so the value comes from the clock given to
    // the store and not from a fixed date in the schema.
    EXPECT_EQ(store_->getDateTime("GameSystem", "TimeReward"), clock.now());
    // After 90 seconds the same read must give 10:01:30: the default is worked out at each read,
    // not kept from the first one.
    clock.advance(90);
    EXPECT_EQ(store_->getDateTime("GameSystem", "TimeReward").iso(), "2026-12-22T10:01:30");
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_FALSE(fs::exists(dir_)) << "a read made the save folder";
}

// A typo would read a key nobody writes, forever at its default: the schema says so.
TEST_F(SaveStoreTest, KeysTheSchemaDoesNotKnowAreReportedOncePerRunForReadsAndForWrites) {
    store_->setSchema(&testSchema());
    // An unknown key still reads: the caller's 3 comes back, and 0 when no default is given, as
    // there is no schema entry to take one from. The two reads make one error line.
    EXPECT_EQ(store_->getLong("Cost", "CostGld", 3), 3);
    EXPECT_EQ(store_->getLong("Cost", "CostGld"), 0);
    ASSERT_EQ(linesAt(LogLevel::Error), 1);
    EXPECT_EQ(log_.lines().back().text,
              "save: read of Cost/CostGld, a key the save schema does not know");
    // Reads and writes of a key are reported separately. CostGld was already reported as read, yet
    // its first write adds a line and its second does not; the misspelt file Coast adds another,
    // which makes three.
    store_->setLong("Cost", "CostGld", 9);
    store_->setLong("Cost", "CostGld", 10);
    store_->setInt("Coast", "CostGold", 1);
    EXPECT_EQ(linesAt(LogLevel::Error), 3);
    EXPECT_TRUE(log_.contains("save: write of Cost/CostGld, a key the save schema does not know"));
    EXPECT_TRUE(log_.contains("write of Coast/CostGold"));
    EXPECT_EQ(store_->getLong("Cost", "CostGld", 3), 10) << "written all the same";
    // Another type than the schema's is a mistake of the caller too.
    EXPECT_EQ(store_->getInt("Cost", "CostGold", 4), 4);
    // The repeated read shows that a type mismatch is also reported once: three lines before, four
    // after, not five. The caller's default 4 is returned both times.
    EXPECT_EQ(store_->getInt("Cost", "CostGold", 4), 4);
    EXPECT_EQ(linesAt(LogLevel::Error), 4);
    EXPECT_TRUE(log_.contains("save: Cost/CostGold read as int, but the save schema says long"));
}

TEST(SaveSchemaTest, FindsAKeysOwnSpecBeforeItsFilesAnyKeySpec) {
    const SaveSchema& s = testSchema();
    EXPECT_EQ(s.find("ChickenRewardLv", "Chicken01")->def, 5);
    EXPECT_EQ(s.find("ChickenRewardLv", "Chicken02")->def, 1);
    // Cost has only entries for named keys, so an unlisted key in it finds nothing; there is no
    // fallback to another file's entry.
    EXPECT_EQ(s.find("Cost", "Nope"), nullptr);
    EXPECT_EQ(s.find("Nope", ""), nullptr);
    // Files come in the order they are first declared, each once, although ChickenRewardLv, Cost
    // and GameSystem have several entries.
    EXPECT_EQ(s.files(),
              (std::vector<std::string>{"ChickenSave", "ChickenRewardLv", "Cost", "GameSystem"}));
    EXPECT_TRUE(s.problems().empty());
}

// A faulty schema can still be constructed; its mistakes are only listed when problems() is
// called.
TEST(SaveSchemaTest, SaysWhatIsWrongWithASchema) {
    const SaveSchema bad({
        SaveKeySpec::ofInt("A", "outside", 11, 0, 10),
        SaveKeySpec::ofLong("A", "reversed", 5, 10, 0),
        SaveKeySpec::ofFloat("A", "floaty", -1, 0, 1),
        SaveKeySpec::ofBool("A", "twice", true),
        SaveKeySpec::ofBool("A", "twice", false),
    });
    const std::vector<std::string> problems = bad.problems();
    // The list follows the order of declaration, and one entry can give two problems: "reversed"
    // has bounds 10..0, and its default 5 lies below the minimum 10. The pair named "twice" gives
    // a single line, for the repeat.
    const std::vector<std::string> want = {
        "A/outside has its default outside its range",
        "A/reversed has its bounds the wrong way round",
        "A/reversed has its default outside its range",
        "A/floaty has its default outside its range",
        "A/twice is declared twice",
    };
    EXPECT_EQ(problems, want);
}

}  // namespace
