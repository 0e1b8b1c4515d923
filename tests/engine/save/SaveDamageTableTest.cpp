// Damaged save folders, one row each: what the next start finds, what it restores and what it
// must leave alone. Every row starts from a farm whose copy was taken at focus loss (gold 900)
// and which played on (gold 800) before the damage.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "SaveStoreFixture.h"

namespace {

using engine::SaveRecovery;
using engine::SaveStore;
using namespace savetest;

struct Damage {
    const char* name;
    // Damages the folder; `outside` is a file beyond the folder that must stay untouched.
    std::function<void(const fs::path& dir, const fs::path& outside)> apply;
    SaveRecovery expected;
    std::int64_t gold;  // what the start reads (the copy's 900, or the default 7 when empty)
    const char* logSays;
};

fs::path database(const fs::path& dir) {
    return dir / SaveStore::kDatabaseName;
}
fs::path copyOf(const fs::path& dir) {
    return dir / SaveStore::kLastGoodName;
}
void setByte(const fs::path& p, std::size_t at, char value) {
    std::string bytes = readBytes(p);
    ASSERT_GT(bytes.size(), at);
    bytes[at] = value;
    writeBytes(p, bytes);
}

// SQL run on the database as another program would (the store is closed).
void execOn(const fs::path& db, const char* sql) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &c), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(c);
}

const Damage kDamages[] = {
    {"an empty file", [](const fs::path& d, const fs::path&) { writeBytes(database(d), ""); },
     SaveRecovery::RestoredFromCopy, 900, "holds no table"},
    {"an empty file with a log beside it",
     [](const fs::path& d, const fs::path&) {
         writeBytes(database(d), "");
         writeBytes(d / "saves.db-wal", std::string(4096, '\x11'));
     },
     SaveRecovery::RestoredFromCopy, 900, "holds no table"},
    {"an empty file and an empty copy",
     [](const fs::path& d, const fs::path&) {
         writeBytes(database(d), "");
         writeBytes(copyOf(d), "");
     },
     SaveRecovery::StartedEmpty, 7, "no good copy"},
    {"a header that asks for a newer writer",
     [](const fs::path& d, const fs::path&) { setByte(database(d), 18, '\x05'); },
     SaveRecovery::RestoredFromCopy, 900, "header does not allow writing"},
    // SQLite reads a schema format past 4 as a plain error, not damage: left in place, every
    // read and write of the farm failed from then on, each with an error line.
    {"a header with a schema format no SQLite writes",
     [](const fs::path& d, const fs::path&) { setByte(database(d), 47, '\x08'); },
     SaveRecovery::RestoredFromCopy, 900, "schema format"},
    // The right columns but not the keys' UNIQUE constraint (same length, so the page holds):
    // the store's writes cannot be prepared on it. It used to open, and fail every use.
    {"a layout whose values are not unique by key",
     [](const fs::path& d, const fs::path&) {
         execOn(database(d),
                "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql,"
                " 'UNIQUE(file, key)', 'UNIQUE(file, seq)') WHERE name = 'save_values';");
     },
     SaveRecovery::RestoredFromCopy, 900, "not a save database of this game"},
    {"the database is a link out of the folder",
     [](const fs::path& d, const fs::path& outside) {
         fs::copy_file(database(d), outside, fs::copy_options::overwrite_existing);
         fs::remove(database(d));
         fs::create_symlink(outside, database(d));
     },
     SaveRecovery::RestoredFromCopy, 900, "saves.db is a link"},
    {"the log is a link out of the folder",
     [](const fs::path& d, const fs::path& outside) {
         fs::create_symlink(outside, d / "saves.db-wal");
     },
     SaveRecovery::RestoredFromCopy, 900, "saves.db-wal is a link"},
    {"a damaged database and a link where the restore writes",
     [](const fs::path& d, const fs::path& outside) {
         writeBytes(database(d), std::string(8192, 'x'));
         fs::create_symlink(outside, d / "saves.db.restoring");
     },
     SaveRecovery::RestoredFromCopy, 900, "not a database"},
    {"a damaged database and a copy that is a link",
     [](const fs::path& d, const fs::path& outside) {
         fs::copy_file(copyOf(d), outside, fs::copy_options::overwrite_existing);
         fs::remove(copyOf(d));
         fs::create_symlink(outside, copyOf(d));
         writeBytes(database(d), std::string(8192, 'x'));
     },
     SaveRecovery::StartedEmpty, 7, "no good copy"},
};

class SaveDamageTableTest : public SaveStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SaveDamageTableTest, TheNextStartRestoresWhatCanBeAndFollowsNoLink) {
    const Damage& damage = GetParam();
    store_->setLong("Cost", "CostGold", 900);
    store_->flush();
    store_->setLong("Cost", "CostGold", 800);
    store_.reset();
    const fs::path outside = root_ / "outside.db";
    writeBytes(outside, "not the farm's");
    damage.apply(dir_, outside);
    const std::string outsideBefore = readBytes(outside);
    reopen();
    log_.clear();

    EXPECT_EQ(store_->recovery(), damage.expected);
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 7), damage.gold);
    EXPECT_TRUE(log_.contains(damage.logSays)) << "the log says why";
    EXPECT_FALSE(brokenFiles(dir_).empty()) << "the damaged file is kept aside";
    // Play goes on and the next copy holds it; nothing beyond the folder was written.
    store_->setLong("Cost", "CostGold", 950);
    store_->flush();
    store_.reset();
    EXPECT_EQ(readBytes(outside), outsideBefore);
    EXPECT_FALSE(fs::is_symlink(database(dir_)));
    reopen();
    EXPECT_EQ(store_->recovery(), SaveRecovery::None);
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 7), 950);
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveDamageTableTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The quick check at opening does not compare indexes with their tables: a save whose index
// points at rows that are not there opens, and its reads fail. Left in place it failed every
// read of every start (each opening it again through the same check); the first failure is
// proof of damage, so the next use restores the copy.
TEST_F(SaveStoreTest, DamageTheQuickCheckMissesIsRecoveredAtTheNextUse) {
    store_->setLong("Cost", "CostGold", 900);
    store_->flush();
    store_->setLong("Cost", "CostGold", 800);
    store_.reset();
    // The values' index swapped with a look-alike's whose entries name other rows.
    execOn(database(dir_),
           "CREATE TABLE decoy(seq INTEGER PRIMARY KEY, file TEXT NOT NULL, key TEXT NOT NULL,"
           " type TEXT NOT NULL, value NOT NULL, UNIQUE(file, key));"
           "INSERT INTO decoy SELECT seq + 1000, file, key, type, value FROM save_values;"
           "PRAGMA writable_schema = ON;"
           "UPDATE sqlite_master SET rootpage = (SELECT sum(rootpage) FROM sqlite_master WHERE"
           " name IN ('sqlite_autoindex_save_values_1', 'sqlite_autoindex_decoy_1')) - rootpage"
           " WHERE name IN ('sqlite_autoindex_save_values_1', 'sqlite_autoindex_decoy_1');");
    reopen();
    log_.clear();

    EXPECT_EQ(store_->getLong("Cost", "CostGold", 7), 7) << "the read that meets it fails";
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 7), 900) << "the next one reads the copy";
    EXPECT_EQ(store_->recovery(), SaveRecovery::RestoredFromCopy);
    EXPECT_TRUE(log_.contains("quick check at opening missed"));
    EXPECT_FALSE(brokenFiles(dir_).empty()) << "the damaged file is kept aside";
    store_->setLong("Cost", "CostGold", 950);
    reopen();
    EXPECT_EQ(store_->recovery(), SaveRecovery::None);
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 7), 950);
}

TEST_F(SaveStoreTest, ACopyIsNotReplacedByADatabaseWithNoFarm) {
    store_->setLong("Cost", "CostGold", 900);
    store_->flush();
    // A wipe (or a start cut short) leaves the layout with no value: the copy before stays.
    store_->deleteFile("Cost");
    store_->flush();
    EXPECT_EQ(committedRows(copyOf(dir_), "SELECT value FROM save_values"),
              (std::vector<std::string>{"900"}));
    EXPECT_FALSE(fs::exists(dir_ / "saves.db.last-good.tmp"));
    EXPECT_FALSE(fs::exists(dir_ / "saves.db.last-good.tmp-wal"));
}

// A copy that cannot be taken (a nearly full disk) is said, and is taken once it can.
TEST_F(SaveStoreTest, ACopyThatCannotBeTakenIsSaidAndTakenOnceItCan) {
    EXPECT_TRUE(store_->ensureLastGoodCopy()) << "nothing saved yet: nothing to copy";
    store_->setLong("Cost", "CostGold", 900);
    const fs::path blocker = dir_ / "saves.db.last-good.tmp";
    fs::create_directories(blocker / "full");  // where the copy is written first
    store_->flush();
    EXPECT_NE(store_->lastGoodCopyProblem(), "");
    EXPECT_FALSE(store_->ensureLastGoodCopy());
    EXPECT_FALSE(fs::exists(copyOf(dir_)));
    fs::remove_all(blocker);
    reopen();
    EXPECT_TRUE(store_->ensureLastGoodCopy());
    EXPECT_EQ(store_->lastGoodCopyProblem(), "");
    EXPECT_EQ(committedRows(copyOf(dir_), "SELECT value FROM save_values"),
              (std::vector<std::string>{"900"}));
}

TEST_F(SaveStoreTest, OneStoreAtATimeClaimsTheFolder) {
    EXPECT_EQ(store_->claimFolder(), "");
    SaveStore second(dir_, &log_);
    EXPECT_NE(second.claimFolder().find("another copy of the game"), std::string::npos);
    // Reading beside it is allowed; the claim goes with the store.
    store_->setInt("Farm", "coins", 3);
    EXPECT_EQ(second.getInt("Farm", "coins", 0), 3);
    store_.reset();
    EXPECT_EQ(second.claimFolder(), "");
}

}  // namespace
