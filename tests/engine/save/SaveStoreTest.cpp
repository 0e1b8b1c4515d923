/*
 * Drives the save store through its public calls against a real folder and a real SQLite database,
 * then checks the result from several sides: the same store, a store reopened on the same folder,
 * a second read-only connection, the folder listing and the log. Reopening destroys the old store
 * before making the next, so what is read afterwards has to come from disk. Many tests also count
 * log lines, because a quiet success and a loudly reported loss are both part of the contract. The
 * later tests plant unreadable, empty or older data before the store first looks at the folder,
 * and one runs in a child process under a file size limit.
 */
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SaveStoreFixture.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::LogLevel;
using engine::SaveStore;
using engine::SaveType;

using namespace savetest;

TEST_F(SaveStoreTest, EveryTypeReadsBackExactlyAfterReopening) {
    const std::vector<int> ints = {INT_MIN, -1, 0, 1, INT_MAX};
    // 2^53 + 1 is the first positive integer a double cannot hold: passed through floating point
    // it would come back as 2^53, so this value catches a store that widens longs to REAL.
    const std::vector<std::int64_t> longs = {
        INT64_MIN, INT64_MIN + 1, -1, 0, (std::int64_t{1} << 53) + 1, INT64_MAX};
    // The values sit where a conversion to text or double and back tends to slip: signed zero,
    // denormals, the extremes and both infinities.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::denorm_min(),
                                       std::bit_cast<float>(0x000ABCDEu),  // a denormal
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // A leap day with a microsecond part, a count below zero and the largest count: dropping
    // fractions, assuming non-negative times or overflowing would each show here.
    const std::vector<DateTime> times = {DateTime::fromCivil(2024, 2, 29, 23, 59, 59, 123456),
                                         DateTime::fromMicros(-1), DateTime::fromMicros(0),
                                         DateTime::fromMicros(INT64_MAX)};

    for (std::size_t i = 0; i < ints.size(); ++i)
        store_->setInt("Farm", "i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < longs.size(); ++i)
        store_->setLong("Farm", "l" + std::to_string(i), longs[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        store_->setFloat("Farm", "f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < times.size(); ++i)
        store_->setDateTime("Farm", "t" + std::to_string(i), times[i]);
    store_->setBool("Farm", "yes", true);
    store_->setBool("Farm", "no", false);

    // The first pass reads through the store that wrote the values, the second through a new one,
    // so a value that is right only in memory fails the second pass.
    for (bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "new store on the same folder" : "same store");
        if (reopened) reopen();
        // The fallback 42 is in none of the lists, so a lost key cannot pass for a stored value.
        for (std::size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(store_->getInt("Farm", "i" + std::to_string(i), 42), ints[i]);
        for (std::size_t i = 0; i < longs.size(); ++i)
            EXPECT_EQ(store_->getLong("Farm", "l" + std::to_string(i), 42), longs[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) {
            const float got = store_->getFloat("Farm", "f" + std::to_string(i), 42.0f);
            // Compared by bits because -0.0f == 0.0f is true: with a plain comparison a lost sign
            // of zero would go unnoticed.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i]))
                << "float #" << i << " came back as " << got;
        }
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_EQ(store_->getDateTime("Farm", "t" + std::to_string(i), DateTime()).micros(),
                      times[i].micros());
        // Each fallback is the opposite of the stored value, so a missing key fails here as well.
        EXPECT_TRUE(store_->getBool("Farm", "yes", false));
        EXPECT_FALSE(store_->getBool("Farm", "no", true));
    }
    EXPECT_TRUE(log_.lines().empty());
}

// SQLite cannot store a NaN (it becomes NULL), so a NaN is refused and the old value stays.
TEST_F(SaveStoreTest, NaNIsRefusedAndKeepsTheOldValue) {
    store_->setFloat("Farm", "speed", 1.5f);
    store_->setFloat("Farm", "speed", std::numeric_limits<float>::quiet_NaN());
    // This key has never been written, so the refusal must also avoid creating a row; the sign of
    // the NaN makes no difference.
    store_->setFloat("Farm", "fresh", -std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store_->getFloat("Farm", "speed", 0.0f), 1.5f);
    EXPECT_FALSE(store_->hasKey("Farm", "fresh"));
    // One warning for each refused write: the update of "speed" and the first write of "fresh".
    EXPECT_EQ(linesAt(LogLevel::Warning), 2);
    EXPECT_TRUE(log_.contains("NaN"));
}

TEST_F(SaveStoreTest, ReadsOfMissingFilesGiveDefaultsAndCreateNothing) {
    EXPECT_EQ(store_->getInt("Farm", "coins", 7), 7);
    EXPECT_EQ(store_->getLong("Farm", "coins", -7), -7);
    EXPECT_EQ(store_->getFloat("Farm", "coins", 2.5f), 2.5f);
    EXPECT_TRUE(store_->getBool("Farm", "coins", true));
    EXPECT_EQ(store_->getDateTime("Farm", "coins", DateTime::fromMicros(99)).micros(), 99);
    EXPECT_FALSE(store_->hasFile("Farm"));
    EXPECT_FALSE(store_->hasKey("Farm", "coins"));
    EXPECT_TRUE(store_->keys("Farm").empty());
    // Deleting a missing key and flushing with nothing written must leave the disk as untouched as
    // a read does.
    store_->deleteKey("Farm", "coins");
    store_->flush();
    EXPECT_TRUE(store_->dumpAll().empty());
    EXPECT_FALSE(fs::exists(dir_)) << "a read made the save folder";

    // The first write creates the folder and the database. From here the misses are of another
    // kind: an unknown key in a known file, then an unknown file in an existing database.
    store_->setInt("Farm", "coins", 1);
    EXPECT_EQ(store_->getInt("Farm", "gems", 5), 5);
    EXPECT_EQ(store_->getInt("Eggs", "count", 3), 3);
    EXPECT_TRUE(store_->hasFile("Farm"));
    EXPECT_FALSE(store_->hasFile("Eggs"));
    // Old-layout saves were one .sav per name, so this makes sure that asking for an unknown name
    // does not leave such a file either.
    EXPECT_FALSE(fs::exists(dir_ / "Eggs.sav"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveStoreTest, KeysKeepTheOrderFirstWritten) {
    store_->setInt("Farm", "c", 1);
    store_->setInt("Farm", "a", 2);
    store_->setInt("Farm", "b", 3);
    store_->setInt("Farm", "c", 4);   // an update keeps its place
    store_->setLong("Farm", "a", 5);  // so does a change of type
    EXPECT_EQ(store_->keys("Farm"), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(store_->hasKey("Farm", "a"));

    // Deleting gives up the key's place: c, a, b becomes c, b, and the later write appends, giving
    // c, b, a. The reopen then shows that the order itself is stored.
    store_->deleteKey("Farm", "a");
    EXPECT_FALSE(store_->hasKey("Farm", "a"));
    EXPECT_EQ(store_->getLong("Farm", "a", -1), -1);
    store_->setInt("Farm", "a", 6);  // written again after its delete: now last
    reopen();
    EXPECT_EQ(store_->keys("Farm"), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(store_->getInt("Farm", "c", 0), 4);
}

// The files are rows of one database now: deleting one removes its rows and its name, and
// leaves every other file's rows.
TEST_F(SaveStoreTest, DeleteFileRemovesItsRowsAndNothingElse) {
    store_->setInt("Farm", "coins", 10);
    store_->setInt("Eggs", "count", 3);
    ASSERT_TRUE(fs::exists(dir_ / "saves.db-wal"));  // open in WAL mode

    store_->deleteFile("Farm");
    EXPECT_FALSE(store_->hasFile("Farm"));
    // Read over a second connection while the store is still open, so the delete has to be
    // committed already, not waiting for a flush or a close.
    EXPECT_EQ(committed(), (std::vector<std::string>{"Eggs/count=3"}));
    // File names have a table of their own beside the values, so both must be cleaned; a leftover
    // name would keep an empty file alive.
    EXPECT_EQ(committedRows(db(), "SELECT name FROM save_files"),
              (std::vector<std::string>{"Eggs"}));
    // The names are in byte order: '-' sorts before '.', which puts saves.db-wal ahead of
    // saves.db.wal-mark. The -wal and -shm are there because the store still has the database
    // open.
    EXPECT_EQ(listFolder(dir_), (std::vector<std::string>{"saves.db", "saves.db-shm",
                                                          "saves.db-wal", "saves.db.wal-mark"}));
    EXPECT_EQ(store_->getInt("Farm", "coins", -1), -1);
    EXPECT_EQ(store_->getInt("Eggs", "count", -1), 3);

    store_->setInt("Farm", "coins", 11);
    // A deleted name can be used again and starts with only the new key; no old row comes back.
    EXPECT_EQ(store_->keys("Farm"), (std::vector<std::string>{"coins"}));
    EXPECT_EQ(store_->getInt("Farm", "coins", -1), 11);
    EXPECT_TRUE(log_.lines().empty());
}

// A file whose keys were all deleted is still a file (as when files were files on disk).
TEST_F(SaveStoreTest, AFileOutlivesItsLastKeyUntilItIsDeleted) {
    store_->setInt("Farm", "coins", 10);
    store_->deleteKey("Farm", "coins");
    // Reopening makes hasFile answer from what was stored, not from a name the first store still
    // remembers.
    reopen();
    EXPECT_TRUE(store_->hasFile("Farm"));
    EXPECT_TRUE(store_->keys("Farm").empty());
    store_->deleteFile("Farm");
    EXPECT_FALSE(store_->hasFile("Farm"));
}

TEST_F(SaveStoreTest, FlushEmptiesTheLogIntoTheDatabase) {
    for (int i = 0; i < 50; ++i)
        store_->setInt("Farm", "k" + std::to_string(i), i);
    // Proves there was something in the log to empty; without it the zero size after the flush
    // could mean that nothing was ever written there.
    ASSERT_GT(fs::file_size(dir_ / "saves.db-wal"), 0u);
    store_->flush();
    // The log file stays in place at length zero while the database is open; file_size would throw
    // if it were gone.
    EXPECT_EQ(fs::file_size(dir_ / "saves.db-wal"), 0u);
    store_->closeAll();
    EXPECT_EQ(store_->getInt("Farm", "k49", -1), 49);  // reopens on use
    EXPECT_TRUE(log_.lines().empty());
}

// Stores 7, or true for a bool, under the given key. These must stay different from the fallbacks
// in readsDefault, or the type test could not tell a stored value from a default.
void setAs(SaveStore& s, SaveType t, std::string_view key) {
    switch (t) {
        case SaveType::Int:
            s.setInt("Farm", key, 7);
            break;
        case SaveType::Long:
            s.setLong("Farm", key, 7);
            break;
        case SaveType::Float:
            s.setFloat("Farm", key, 7.0f);
            break;
        case SaveType::Bool:
            s.setBool("Farm", key, true);
            break;
        case SaveType::DateTime:
            s.setDateTime("Farm", key, DateTime::fromMicros(7));
            break;
    }
}

// True when the getter of type t hands back its fallback (42, or false for a bool), meaning that
// the value written by setAs was not returned.
bool readsDefault(SaveStore& s, SaveType t, std::string_view key) {
    switch (t) {
        case SaveType::Int:
            return s.getInt("Farm", key, 42) == 42;
        case SaveType::Long:
            return s.getLong("Farm", key, 42) == 42;
        case SaveType::Float:
            return s.getFloat("Farm", key, 42.0f) == 42.0f;
        case SaveType::Bool:
            return s.getBool("Farm", key, false) == false;
        case SaveType::DateTime:
            return s.getDateTime("Farm", key, DateTime::fromMicros(42)).micros() == 42;
    }
    // Reached only if t holds none of the listed types; a type added to the enum needs a case here
    // and in setAs.
    return false;
}

TEST_F(SaveStoreTest, ReadingAnotherTypeGivesTheDefaultAndOneWarning) {
    const SaveType all[] = {SaveType::Int, SaveType::Long, SaveType::Float, SaveType::Bool,
                            SaveType::DateTime};
    for (SaveType stored : all) {
        // The same key is rewritten for each stored type, so every round after the first also
        // changes a key's type in place.
        setAs(*store_, stored, "value");
        for (SaveType asked : all) {
            SCOPED_TRACE(std::string(engine::saveTypeName(stored)) + " read as " +
                         engine::saveTypeName(asked));
            // Cleared for every pair, so the count below belongs to one read. Five types give 25
            // pairs: 5 matching ones that must be silent and 20 mismatches that must warn once
            // each.
            log_.clear();
            if (stored == asked) {
                EXPECT_FALSE(readsDefault(*store_, asked, "value"));
                EXPECT_TRUE(log_.lines().empty());
                continue;
            }
            EXPECT_TRUE(readsDefault(*store_, asked, "value"));
            ASSERT_EQ(log_.lines().size(), 1u);
            const engine::LogLine& line = log_.lines().front();
            EXPECT_EQ(line.level, LogLevel::Warning);
            // The warning has to name the file, the quoted key, the stored type and the requested
            // type, enough to find the wrong call from the log alone.
            for (std::string part : {std::string("Farm"), std::string("\"value\""),
                                     std::string(engine::saveTypeName(stored)),
                                     std::string(engine::saveTypeName(asked))})
                EXPECT_NE(line.text.find(part), std::string::npos) << line.text;
        }
    }
}

TEST_F(SaveStoreTest, KeysWithQuotesAndSqlAreStoredLiterally) {
    // The two keys with an embedded NUL are built with explicit lengths, since a plain literal
    // would stop at the NUL. Both begin with "nul", so a store that cut keys there would merge
    // them into one.
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "a; DROP TABLE save_values; --",
        "'); DELETE FROM save_values; --",
        "x' OR '1'='1",
        "%_*?",
        "",
        "line\nbreak",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",  // UTF-8
    };
    // A plain row that an injected DELETE or DROP would take with it; it is read again at the end.
    store_->setInt("Farm", "guard", -1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        store_->setInt("Farm", keys[i], int(i));
    reopen();
    std::vector<std::string> expected = {"guard"};
    // Keys come back in the order written, so the guard is first and the odd keys follow as
    // listed.
    expected.insert(expected.end(), keys.begin(), keys.end());
    EXPECT_EQ(store_->keys("Farm"), expected);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store_->getInt("Farm", keys[i], 99), int(i)) << "key #" << i;
    // Pasted into the SQL text, this key would turn the condition into one that is true for every
    // row. Bound as a value it matches one, so the count drops by exactly one.
    store_->deleteKey("Farm", "x' OR '1'='1");
    EXPECT_EQ(store_->keys("Farm").size(), expected.size() - 1);
    EXPECT_EQ(store_->getInt("Farm", "guard", 0), -1);
}

TEST_F(SaveStoreTest, InvalidFileNamesAreRefused) {
    // Path separators, dots, spaces, control characters, non-ASCII letters and an embedded NUL are
    // all outside the allowed alphabet; even "Farm.sav" is refused, for its dot.
    const std::string names[] = {"",
                                 "../escape",
                                 "a/b",
                                 "a\\b",
                                 ".",
                                 "..",
                                 "Farm.sav",
                                 "with space",
                                 "tab\tname",
                                 "\xC3\xA9t\xC3\xA9",
                                 std::string("nul\0x", 5)};
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        log_.clear();
        store_->setInt(name, "k", 5);
        store_->setDateTime(name, "k", DateTime::fromMicros(5));
        EXPECT_EQ(store_->getInt(name, "k", 1), 1);
        EXPECT_FALSE(store_->hasFile(name));
        EXPECT_FALSE(store_->hasKey(name, "k"));
        EXPECT_TRUE(store_->keys(name).empty());
        store_->deleteKey(name, "k");
        store_->deleteFile(name);
        // Eight calls are made per name: two sets, getInt, hasFile, hasKey, keys, deleteKey and
        // deleteFile. Adding a call to the loop changes this number.
        EXPECT_EQ(linesAt(LogLevel::Error), 8) << "one line per refused call";
    }
    // Looks at the parent of the save folder: it shows both that the folder was not created and
    // that "../escape", which would land here, was not written.
    EXPECT_TRUE(listFolder(root_).empty()) << "a refused name reached the disk";
    // The allowed alphabet still works.
    store_->setInt("Farm_2-b", "k", 3);
    EXPECT_EQ(store_->getInt("Farm_2-b", "k", 0), 3);
}

TEST_F(SaveStoreTest, DumpAllListsFilesByNameAndKeysInOrder) {
    // Stats is written before Farm, and z before a, so the expected list can only come out right
    // if files are sorted by name while keys keep their writing order.
    store_->setInt("Stats", "z", -7);
    store_->setLong("Stats", "a", INT64_MAX);
    store_->setFloat("Farm", "speed", 0.1f);
    store_->setFloat("Farm", "tiny", std::numeric_limits<float>::denorm_min());
    store_->setBool("Farm", "tutorial", true);
    // 540 minutes is the +09:00 in the expected text; the offset is attached without shifting the
    // clock time, which stays 23:59:59. The next value is given no offset and is listed with
    // +00:00.
    store_->setDateTime("Farm", "last",
                        DateTime::fromCivil(2024, 2, 29, 23, 59, 59, 123456).withOffset(540));
    store_->setDateTime("Farm", "first", DateTime::fromCivil(2023, 1, 2, 3, 4, 5));
    // Files that are not saves, and ones moved aside earlier, must neither appear in the dump nor
    // cause a log line. They are written only now because the folder exists only after the first
    // set.
    writeBytes(dir_ / "notes.txt", "not a save");
    writeBytes(dir_ / "Old.sav.broken-20240101-000000", "moved aside earlier");

    const std::vector<engine::SaveEntry> all = store_->dumpAll();
    struct Row {
        const char* file;
        const char* key;
        SaveType type;
        const char* value;
    };
    // Floats are listed with the few digits needed to get the same float back: 0.1 instead of
    // 0.100000001, and 1e-45 for the smallest denormal.
    const Row expected[] = {
        {"Farm", "speed", SaveType::Float, "0.1"},
        {"Farm", "tiny", SaveType::Float, "1e-45"},
        {"Farm", "tutorial", SaveType::Bool, "true"},
        {"Farm", "last", SaveType::DateTime, "2024-02-29T23:59:59.123456+09:00"},
        {"Farm", "first", SaveType::DateTime, "2023-01-02T03:04:05+00:00"},
        {"Stats", "z", SaveType::Int, "-7"},
        {"Stats", "a", SaveType::Long, "9223372036854775807"},
    };
    // Fatal on a mismatch, because the loop below indexes expected by the size of the dump.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(all[i].file, expected[i].file);
        EXPECT_EQ(all[i].key, expected[i].key);
        EXPECT_EQ(all[i].type, expected[i].type);
        EXPECT_EQ(all[i].value, expected[i].value);
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST(SaveTypeName, NamesEveryType) {
    // These strings are more than labels: the type warnings quote them, and the last test writes
    // "datetime" into the type column by hand.
    EXPECT_STREQ(engine::saveTypeName(SaveType::Int), "int");
    EXPECT_STREQ(engine::saveTypeName(SaveType::Long), "long");
    EXPECT_STREQ(engine::saveTypeName(SaveType::Float), "float");
    EXPECT_STREQ(engine::saveTypeName(SaveType::Bool), "bool");
    EXPECT_STREQ(engine::saveTypeName(SaveType::DateTime), "datetime");
}

// A database of some other program: a valid SQLite file without our tables.
std::string foreignDatabase(const fs::path& where) {
    sqlite3* db = nullptr;
    sqlite3_open(where.string().c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE scores(name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES('x', 1);",
                 nullptr, nullptr, nullptr);
    // Closed before the bytes are read, so that the returned copy is of the finished file.
    sqlite3_close(db);
    return readBytes(where);
}

// Our database with its table pages overwritten: SQLite sees it, the integrity check fails.
std::string damagedSave(const fs::path& dir) {
    {
        // The inner scope destroys this store before the file is read: closing the last connection
        // moves the log's content into saves.db, so the bytes hold all 300 keys.
        SaveStore maker(dir);
        for (int i = 0; i < 300; ++i)
            maker.setInt("Farm", "key" + std::to_string(i), i);
    }
    const fs::path path = dir / SaveStore::kDatabaseName;
    std::string bytes = readBytes(path);
    EXPECT_GT(bytes.size(), 3 * 4096u);
    // Bytes 4096 to 12287 are pages 2 and 3 at a 4096-byte page size. Page 1 with the SQLite
    // header and schema stays intact, so the file still opens as a database and the damage shows
    // only when the content is checked.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
    writeBytes(path, bytes);
    return bytes;
}

// With no last-good copy to restore, an unreadable database is moved aside byte for byte and
// the save starts empty.
TEST_F(SaveStoreTest, UnreadableSavesAreMovedAsideAndKept) {
    struct Case {
        const char* what;
        std::function<std::string()> make;  // writes saves.db, gives its bytes
    };
    const Case cases[] = {
        {"text",
         [&] {
             writeBytes(db(), "this is not a save file\n");
             return std::string("this is not a save file\n");
         }},
        {"bytes longer than a page",
         [&] {
             // 10000 bytes cover more than two 4096-byte pages, so there is a full header's worth
             // of data to read, unlike the short text case.
             std::string junk(10000, '\0');
             for (std::size_t i = 0; i < junk.size(); ++i)
                 junk[i] = char(i * 131 + 7);
             writeBytes(db(), junk);
             return junk;
         }},
        {"another program's database", [&] { return foreignDatabase(db()); }},
        {"damaged pages", [&] { return damagedSave(dir_); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Until the reopen below, store_ is still the one from the previous case; the files are
        // planted first so that the new store meets them on its first use.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string bytes = c.make();
        writeBytes(dir_ / "saves.db-wal", "");  // a companion goes along
        reopen();
        // Cleared after the reopen, so that whatever the previous case or the closing of its store
        // logged is not counted.
        log_.clear();

        // The damaged save did hold key1 with the value 1, so getting -5 shows that nothing is
        // served from a database that failed its check. This first read is also what triggers the
        // move.
        EXPECT_EQ(store_->getInt("Farm", "key1", -5), -5);
        EXPECT_FALSE(store_->hasFile("Farm"));
        const auto moved = brokenFiles(dir_);
        ASSERT_GE(moved.size(), 2u) << "the file and its -wal";
        // The list is sorted and a name sorts before its own extensions, so moved[0] is the
        // database and the -shm and -wal names come after it.
        EXPECT_EQ(readBytes(dir_ / moved[0]), bytes);
        EXPECT_EQ(moved[0].rfind("saves.db.broken-", 0), 0u);
        // Reading a file in WAL mode makes a -shm; that goes along too.
        const std::vector<std::string> companions(moved.begin() + 1, moved.end());
        EXPECT_TRUE(companions == std::vector<std::string>{moved[0] + "-wal"} ||
                    companions == (std::vector<std::string>{moved[0] + "-shm", moved[0] + "-wal"}))
            << testing::PrintToString(moved);
        // Also shows that no new database is made by the reads; that waits for the setInt below.
        EXPECT_EQ(listFolder(dir_), moved) << "nothing left behind";
        EXPECT_EQ(linesAt(LogLevel::Error), 1);
        EXPECT_TRUE(log_.contains(moved[0]));
        EXPECT_TRUE(store_->keys("Farm").empty());
        EXPECT_EQ(store_->recovery(), engine::SaveRecovery::StartedEmpty);

        store_->setInt("Farm", "key1", 8);
        EXPECT_EQ(store_->getInt("Farm", "key1", -5), 8);
        EXPECT_EQ(store_->dumpAll().size(), 1u);
        // Still one error after further reads, a write and a dump: the loss is reported once, not
        // on each call.
        EXPECT_EQ(linesAt(LogLevel::Error), 1);
    }
}

TEST_F(SaveStoreTest, ASecondBrokenFileDoesNotReplaceTheFirst) {
    fs::create_directories(dir_);
    writeBytes(db(), "first broken file");
    EXPECT_EQ(store_->getInt("Farm", "k", 0), 0);
    // Makes the store let go of the folder, so that the next read opens it afresh and finds the
    // second file.
    store_->closeAll();
    writeBytes(db(), "second broken file");
    EXPECT_EQ(store_->getInt("Farm", "k", 0), 0);

    const auto moved = brokenFiles(dir_);
    ASSERT_EQ(moved.size(), 2u);
    // Both moves can fall within the same moment, so the order of the names says nothing about
    // which came first; the contents are sorted and compared as a set.
    std::vector<std::string> contents = {readBytes(dir_ / moved[0]), readBytes(dir_ / moved[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

// A database whose making was cut short is an empty file: it is taken as an empty save, not
// moved; and so is an old-layout save file that was left empty (taken over as an empty file).
TEST_F(SaveStoreTest, AnEmptyFileIsAnEmptySave) {
    for (const bool oldLayout : {false, true}) {
        SCOPED_TRACE(oldLayout ? "empty Farm.sav" : "empty saves.db");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeBytes(oldLayout ? dir_ / "Farm.sav" : db(), "");
        reopen();
        EXPECT_EQ(store_->getInt("Farm", "coins", 4), 4);
        // An empty Farm.sav still carries a name, so the file Farm exists without keys; an empty
        // saves.db carries none.
        EXPECT_EQ(store_->hasFile("Farm"), oldLayout);
        store_->setInt("Farm", "coins", 5);
        reopen();
        EXPECT_EQ(store_->getInt("Farm", "coins", 4), 5);
        EXPECT_TRUE(store_->hasFile("Farm"));
        EXPECT_TRUE(brokenFiles(dir_).empty());
        // Only warnings and errors count, so an informational line is allowed. The message is
        // evaluated only when the check fails, when the log has at least one line, so back() is
        // not called on an empty log.
        EXPECT_EQ(problemLines(), 0) << log_.lines().back().text;
    }
}

TEST_F(SaveStoreTest, AFolderThatCannotBeMadeLogsAnError) {
    writeBytes(root_ / "file", "a file where a folder should go");
    // A directory cannot be created below a regular file, so the store can never make its folder.
    SaveStore store(root_ / "file" / "save", &log_);
    store.setInt("Farm", "coins", 1);
    // The failed write is not kept in memory either: the read gives the fallback 0, not 1, and the
    // two calls together log a single error.
    EXPECT_EQ(store.getInt("Farm", "coins", 0), 0);
    EXPECT_EQ(linesAt(LogLevel::Error), 1);
}

// Disk full: the process may write only a little, so the log cannot grow; each failed write is
// logged and not stored, and what was written before stays readable. Runs in a child process
// (the file size limit applies to the whole process); exits 0 when all that holds.
[[noreturn]] void fillTheDisk(const fs::path& dir) {
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write fails
    // with an error instead, which SQLite can report to the store.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit applies to the size of each file, 256 KiB, not to the total written.
    const rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    engine::Log log;
    SaveStore store(dir, &log);
    // Long keys make the files grow quickly, so the limit is met well before the 1000 writes that
    // bound the loop.
    const std::string pad(900, 'k');
    int written = 0;
    for (; written < 1000 && log.lines().empty(); ++written)
        store.setInt("Farm", pad + std::to_string(written), written);
    // The counter is raised once more after the write that logged: if write 40 fails, the loop
    // ends with written at 41 and failed at 40. Should nothing fail, the log is empty and the
    // check below gives false.
    const int failed = written - 1;
    // The first and the last successful writes must be readable and the failed key absent; failed
    // > 5 rules out a run that broke down before it stored anything much.
    const bool ok = log.lines().size() == 1 && log.lines()[0].level == LogLevel::Error &&
                    failed > 5 && store.getInt("Farm", pad + "0", -1) == 0 &&
                    store.getInt("Farm", pad + std::to_string(failed - 1), -1) == failed - 1 &&
                    !store.hasKey("Farm", pad + std::to_string(failed));
    std::fprintf(stderr, "%d writes; log: %s\n", written,
                 log.lines().empty() ? "(empty)" : log.lines()[0].text.substr(0, 60).c_str());
    // exit does not unwind the stack, so the store is not destroyed here; the parent's TearDown
    // removes the folder.
    std::exit(ok ? 0 : 1);
}

TEST_F(SaveStoreTest, AFullDiskLosesOnlyTheFailedWrites) {
    EXPECT_EXIT(fillTheDisk(dir_), ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {
// Sets TZ for one test and puts it back.
struct ZoneForTest {
    explicit ZoneForTest(const char* tz) {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // from getenv. The flag had keeps an unset TZ apart from one set to an empty string.
        if (const char* was = std::getenv("TZ")) old = was, had = true;
        setenv("TZ", tz, 1);
        // Makes the C library take up the changed TZ; the destructor does the same after restoring
        // it.
        tzset();
    }
    ~ZoneForTest() {
        if (had)
            setenv("TZ", old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string old;
    bool had = false;
};
}  // namespace

// Moments are saved with their offset; a moment saved before offsets were kept (local time as
// an integer) reads as that local time at the device's offset then, the zone it was most
// likely written in, and the dump shows it as stored.
TEST_F(SaveStoreTest, MomentsKeepTheirOffsetAndOldLocalTimesTakeTheDevicesZone) {
    // POSIX zone strings count hours west of UTC, so KST-9 means nine hours east: UTC+9, or 540
    // minutes.
    ZoneForTest seoul("KST-9");
    const DateTime leftInSeoul = DateTime::fromCivil(2026, 12, 22, 10, 0, 0).withOffset(540);
    store_->setDateTime("GameSystem", "TimeReward", leftInSeoul);
    store_->setLong("Cost", "CostGold", 1);  // makes the row below land after the layout
    // Closes the database before the row is inserted by hand; the reopened store then has to read
    // it from disk.
    store_.reset();
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db().string().c_str(), &c), SQLITE_OK);
    // Writes a moment in the old form: a bare integer of local clock time in microseconds, with no
    // offset beside it.
    const std::string old =
        "INSERT INTO save_values(file, key, type, value) VALUES('Quest', "
        "'day', 'datetime', " +
        std::to_string(DateTime::fromCivil(2026, 12, 21, 23, 0, 0).micros()) + ")";
    ASSERT_EQ(sqlite3_exec(c, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(c);
    reopen();

    const DateTime back = store_->getDateTime("GameSystem", "TimeReward", {});
    EXPECT_EQ(back, leftInSeoul);
    EXPECT_EQ(back.offsetMinutes(), 540);
    const DateTime migrated = store_->getDateTime("Quest", "day", {});
    EXPECT_EQ(migrated.iso(), "2026-12-21T23:00:00");
    EXPECT_EQ(migrated.offsetMinutes(), 540);
    // Both moments are at +09:00, so 23:00 to 10:00 the next day is 11 hours. Had the old row been
    // taken as UTC, the gap would be only 2 hours.
    EXPECT_DOUBLE_EQ(back.secondsSince(migrated), 11 * 3600.0);
    std::vector<std::string> dumped;
    for (const engine::SaveEntry& e : store_->dumpAll())
        if (e.type == SaveType::DateTime) dumped.push_back(e.value);
    // GameSystem sorts before Quest. The old row is listed without an offset although reading it
    // gives 540, because the dump does not fill in the device's zone.
    EXPECT_EQ(dumped,
              (std::vector<std::string>{"2026-12-22T10:00:00+09:00", "2026-12-21T23:00:00"}));
}
