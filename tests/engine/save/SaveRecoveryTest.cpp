// Saves that survive damage (a last-good copy, taken at flush, put back when the database is
// damaged) and saves of the old one-file-per-save layout, taken over once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SaveStoreFixture.h"
#include "engine/save/WalCheckpointer.h"

namespace {

using engine::LogLevel;
using engine::SaveRecovery;
using engine::SaveStore;
using namespace savetest;

void damagePages(const fs::path& db) {
    std::string bytes = readBytes(db);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
    writeBytes(db, bytes);
}

class SaveRecoveryTest : public SaveStoreTest {
  protected:
    // A farm flushed at focus loss (the copy is taken), then played on and closed, and its
    // database damaged (with `copyToo`, the copy as well).
    void playThenDamage(bool copyToo = false) {
        for (int i = 0; i < 300; ++i)
            store_->setInt("ChickenSave", "Chicken" + std::to_string(i), i);
        store_->setLong("Cost", "CostGold", 900);
        store_->flush();
        store_->setLong("Cost", "CostGold", 800);  // after the copy: lost with the damage
        store_.reset();
        damagePages(db());
        if (copyToo) damagePages(dir_ / SaveStore::kLastGoodName);
        damaged_ = readBytes(db());
        reopen();
        log_.clear();
    }
    std::string damaged_;
};

TEST_F(SaveRecoveryTest, ADamagedDatabaseIsMovedAsideAndTheLastGoodCopyRestored) {
    playThenDamage();
    EXPECT_EQ(store_->recovery(), SaveRecovery::RestoredFromCopy);
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 0), 900);
    EXPECT_EQ(store_->getInt("ChickenSave", "Chicken299", 0), 299);
    const auto moved = brokenFiles(dir_);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved[0].rfind("saves.db.broken-", 0), 0u);
    EXPECT_EQ(readBytes(dir_ / moved[0]), damaged_) << "the damaged file is kept as it was";
    ASSERT_EQ(linesAt(LogLevel::Error), 1);
    EXPECT_TRUE(log_.contains(moved[0]));
    EXPECT_TRUE(log_.contains("restored the last-good copy"));

    // Play goes on in the restored database; the next start finds it sound.
    store_->setLong("Cost", "CostGold", 950);
    reopen();
    EXPECT_EQ(store_->recovery(), SaveRecovery::None);
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 0), 950);
}

TEST_F(SaveRecoveryTest, WithNoGoodCopyTheSaveStartsEmpty) {
    playThenDamage(true);
    EXPECT_EQ(store_->recovery(), SaveRecovery::StartedEmpty);
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 7), 7);
    const auto moved = brokenFiles(dir_);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(readBytes(dir_ / moved[0]), damaged_);
    ASSERT_EQ(linesAt(LogLevel::Error), 1);
    EXPECT_TRUE(log_.contains("no good copy to restore"));
    EXPECT_FALSE(fs::exists(db())) << "an empty save needs no file until it is written";
}

TEST_F(SaveRecoveryTest, ASoundDatabaseNeedsNoRecovery) {
    store_->setInt("Farm", "coins", 1);
    store_->flush();
    reopen();
    EXPECT_EQ(store_->recovery(), SaveRecovery::None);
    EXPECT_EQ(store_->getInt("Farm", "coins", 0), 1);
    EXPECT_TRUE(brokenFiles(dir_).empty());
    // The copy is a database on its own, with no log beside it.
    EXPECT_EQ(committedRows(dir_ / SaveStore::kLastGoodName, "SELECT value FROM save_values"),
              (std::vector<std::string>{"1"}));
    EXPECT_FALSE(fs::exists(dir_ / (std::string(SaveStore::kLastGoodName) + "-wal")));
    EXPECT_TRUE(log_.lines().empty());
}

// ---- the old layout -----------------------------------------------------------------------

// An old save file: table save_values(seq, key, type, value), rows in the given order; with
// `leaveLog` its last rows stay in its -wal, as a game killed in play left them.
void oldSave(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& rows,
             bool leaveLog = false) {
    sqlite3* db = nullptr;
    sqlite3_open(path.string().c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE save_values(seq INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE,"
                 " type TEXT NOT NULL, value NOT NULL)",
                 nullptr, nullptr, nullptr);
    if (leaveLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (const auto& [key, typeAndValue] : rows) {
        const std::string sql =
            "INSERT INTO save_values(key, type, value) VALUES('" + key + "', " + typeAndValue + ")";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

class SaveLegacyTest : public SaveStoreTest {
  protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        fs::create_directories(dir_);
        oldSave(dir_ / "Cost.sav", {{"CostGold", "'long', 9000"},
                                    {"CostRare", "'long', 12"},
                                    {"ChickenCreateCost", "'long', 300"}});
        oldSave(dir_ / "ChickenSave.sav",
                {{"Chicken03", "'int', 2"}, {"Chicken01", "'int', 1"}, {"Chicken02", "'int', 0"}},
                true);
        oldSave(dir_ / "GameSystem.sav",
                {{"Tutorial", "'bool', 0"}, {"OutEggSpeedDuobleBuff", "'float', 12.5"}});
        walBytes_ = readBytes(dir_ / "ChickenSave.sav-wal");
        costBytes_ = readBytes(dir_ / "Cost.sav");
        reopen();
    }
    std::string walBytes_, costBytes_;
};

TEST_F(SaveLegacyTest, OldSaveFilesAreTakenOverOnceInTheirKeyOrderAndKeptInLegacy) {
    ASSERT_FALSE(walBytes_.empty()) << "the old file should hold rows in its log";
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 0), 9000);
    EXPECT_EQ(store_->keys("ChickenSave"),
              (std::vector<std::string>{"Chicken03", "Chicken01", "Chicken02"}));
    EXPECT_FALSE(store_->getBool("GameSystem", "Tutorial", true));
    EXPECT_EQ(store_->getFloat("GameSystem", "OutEggSpeedDuobleBuff", 0), 12.5f);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(log_.contains("took over 3 of 3 old save files"));

    // The old files went to legacy/ untouched; only the new database is left in the folder.
    const fs::path legacy = dir_ / SaveStore::kLegacyFolder;
    EXPECT_EQ(readBytes(legacy / "Cost.sav"), costBytes_);
    EXPECT_EQ(readBytes(legacy / "ChickenSave.sav-wal"), walBytes_);
    for (const std::string& name : listFolder(dir_))
        EXPECT_EQ(name.find(".sav"), std::string::npos) << name;

    // A second start imports nothing: what the game wrote since stays.
    store_->setLong("Cost", "CostGold", 8000);
    reopen();
    log_.clear();
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 0), 8000);
    EXPECT_TRUE(log_.lines().empty());
    // Nor does an old file put back later: it goes to legacy/ without being read.
    oldSave(dir_ / "Cost.sav", {{"CostGold", "'long', 1"}});
    reopen();
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 0), 8000);
    EXPECT_TRUE(fs::exists(legacy / "Cost.sav.2"));
    EXPECT_FALSE(fs::exists(dir_ / "Cost.sav"));
    EXPECT_EQ(linesAt(LogLevel::Warning), 1);
}

TEST_F(SaveLegacyTest, AnUnreadableOldFileIsKeptAndTheOthersTakenOver) {
    store_.reset();
    fs::remove_all(db());
    for (const std::string& name : listFolder(dir_))
        fs::remove_all(dir_ / name);
    oldSave(dir_ / "Cost.sav", {{"CostGold", "'long', 9000"}});
    writeBytes(dir_ / "EggCounts.sav", "not a database");
    reopen();
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 0), 9000);
    EXPECT_FALSE(store_->hasFile("EggCounts"));
    EXPECT_EQ(readBytes(dir_ / SaveStore::kLegacyFolder / "EggCounts.sav"), "not a database");
    EXPECT_EQ(linesAt(LogLevel::Error), 1);
    EXPECT_TRUE(log_.contains("EggCounts.sav is not readable"));
    EXPECT_TRUE(log_.contains("took over 1 of 2"));
}

// ---- the log during a long session --------------------------------------------------------

// The salts in the log's header: they change when the log starts over.
std::string logSalts(const fs::path& wal) {
    const std::string bytes = readBytes(wal);
    return bytes.size() >= 24 ? bytes.substr(16, 8) : std::string();
}

// Play time is saved every second: without a checkpoint the log would grow all session long.
// Once the log is long, a pause in the writes lets the store fold it in and start it over on a
// thread of its own, with no flush and without the writer doing it.
TEST_F(SaveStoreTest, ALongLogIsFoldedInAndStartedOverInAPause) {
    store_->setCheckpointAfterPages(8);  // the writer would do it itself at 16 x 8 pages
    store_->setInt("QuestList", "playTimeCountTag", 0);
    const fs::path wal = dir_ / "saves.db-wal";
    const std::string salts = logSalts(wal);
    ASSERT_FALSE(salts.empty());
    for (int second = 1; second <= 40; ++second)
        store_->setInt("QuestList", "playTimeCountTag", second);
    // The pause: wait (up to a generous limit) for the log to start over.
    for (int waited = 0; logSalts(wal) == salts && waited < 3000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(logSalts(wal), salts);
    store_->setInt("QuestList", "playTimeCountTag", 41);
    reopen();
    EXPECT_EQ(store_->getInt("QuestList", "playTimeCountTag", -1), 41);
    EXPECT_TRUE(log_.lines().empty());
}

// Writes a millisecond apart never leave the thread a pause. Once the log is four marks long it
// folds it in beside them and starts it over, long before the writer would fold it in itself
// inside a write (at 16 marks). On a busy machine a millisecond's sleep can last longer than a
// pause, and then the thread rightly folds the log in early: such a run still has to keep every
// value, but it shows nothing about the no-pause path, so the run is tried again.
TEST_F(SaveStoreTest, WritesThatNeverPauseStillHaveTheLogStartedOverBesideThem) {
    using Clock = std::chrono::steady_clock;
    const auto pause = engine::WalCheckpointer::kQuiet * 4 / 5;
    bool checkedWithoutAPause = false;
    for (int attempt = 0; attempt < 5 && !checkedWithoutAPause; ++attempt) {
        const fs::path dir = root_ / ("attempt" + std::to_string(attempt));
        auto store = std::make_unique<engine::SaveStore>(dir, &log_);
        store->setCheckpointAfterPages(8);
        store->setInt("QuestList", "playTimeCountTag", 0);
        const fs::path wal = dir / "saves.db-wal";
        const std::string salts = logSalts(wal);
        ASSERT_FALSE(salts.empty());
        // The log's file only grows until it starts over (then it is written from the top again).
        auto pagesInLog = [&] { return (fs::file_size(wal) - 32) / (4096 + 24); };
        int written = 0;
        std::uintmax_t longest = 0;
        Clock::duration longestGap{};
        Clock::time_point last = Clock::now();
        while (logSalts(wal) == salts && written < 2000) {
            longest = pagesInLog();
            store->setInt("QuestList", "playTimeCountTag", ++written);
            const Clock::time_point now = Clock::now();
            longestGap = std::max(longestGap, now - last);
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_NE(logSalts(wal), salts);
        if (longestGap < pause) {
            checkedWithoutAPause = true;
            EXPECT_GE(longest, 4u * 8);
            EXPECT_LT(longest, 16u * 8 - 8) << "the writer folded the log in itself";
        }
        store = std::make_unique<engine::SaveStore>(dir, &log_);
        EXPECT_EQ(store->getInt("QuestList", "playTimeCountTag", -1), written);
    }
    EXPECT_TRUE(log_.lines().empty());
    if (!checkedWithoutAPause)
        std::printf(
            "note: every try had a pause in its writes; the no-pause bounds went unchecked\n");
}

}  // namespace
