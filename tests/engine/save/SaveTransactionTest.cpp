// One player action, one commit: the writes of a transaction reach the database together at the
// outermost commit, or not at all.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "SaveStoreFixture.h"

namespace {

using engine::LogLevel;
using engine::SaveStore;
using namespace savetest;

// A purchase as the farm makes it: several keys across several files.
void buyAChicken(SaveStore& s, int n) {
    s.setLong("Cost", "CostGold", 1000 - 100 * n);
    s.setLong("Cost", "ChickenCreateCost", 100 + 100 * n);
    s.setInt("ChickenSave", "Chicken01", n);
    s.setInt("ChickenCreateCounts", "Chicken01", n);
    s.setInt("LogData", "AddChickenBtnTag", n);
    s.setInt("QuestList", "chickenBuyCountTag", n);
    s.setLong("QuestList", "useGoldCountTag", 100 * n);
}

const std::vector<std::string> kAfterOnePurchase = {"ChickenCreateCounts/Chicken01=1",
                                                    "ChickenSave/Chicken01=1",
                                                    "Cost/CostGold=900",
                                                    "Cost/ChickenCreateCost=200",
                                                    "LogData/AddChickenBtnTag=1",
                                                    "QuestList/chickenBuyCountTag=1",
                                                    "QuestList/useGoldCountTag=100"};

class SaveTransactionTest : public SaveStoreTest {};

TEST_F(SaveTransactionTest, NothingIsCommittedUntilTheOutermostCommits) {
    store_->setInt("Stats", "boots", 1);  // outside a transaction: committed at once
    EXPECT_EQ(committed(), (std::vector<std::string>{"Stats/boots=1"}));

    SaveStore::Transaction t = store_->transaction();
    EXPECT_TRUE(store_->inTransaction());
    buyAChicken(*store_, 1);
    // Inside, the store reads its own writes; nobody else sees them yet.
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 0), 900);
    EXPECT_TRUE(store_->hasFile("ChickenSave"));
    EXPECT_EQ(committed(), (std::vector<std::string>{"Stats/boots=1"}));

    EXPECT_TRUE(t.commit());
    EXPECT_FALSE(store_->inTransaction());
    std::vector<std::string> want = kAfterOnePurchase;
    want.push_back("Stats/boots=1");
    EXPECT_EQ(committed(), want);
    reopen();
    EXPECT_EQ(store_->getInt("ChickenSave", "Chicken01", 0), 1);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveTransactionTest, AnUncommittedTransactionLeavesEverythingAsItWas) {
    buyAChicken(*store_, 1);
    store_->setInt("Farm", "a", 1);
    store_->setInt("Farm", "b", 2);
    const std::vector<std::string> before = committed();
    {
        SaveStore::Transaction t = store_->transaction();
        buyAChicken(*store_, 2);
        store_->deleteKey("Farm", "a");
        store_->setInt("Farm", "a", 3);  // now after b
        store_->deleteFile("QuestList");
        store_->setBool("EventTag", "StartGift_Tag", true);
        EXPECT_EQ(store_->keys("Farm"), (std::vector<std::string>{"b", "a"}));
    }  // no commit
    EXPECT_FALSE(store_->inTransaction());
    EXPECT_EQ(committed(), before);
    EXPECT_EQ(store_->keys("Farm"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(store_->hasFile("QuestList"));
    EXPECT_FALSE(store_->hasFile("EventTag"));
    EXPECT_EQ(store_->getLong("Cost", "CostGold", 0), 900);
    EXPECT_EQ(problemLines(), 0);
}

TEST_F(SaveTransactionTest, ANestedTransactionJoinsTheOutermost) {
    SaveStore::Transaction outer = store_->transaction();
    store_->setLong("Cost", "CostGold", 900);
    {
        SaveStore::Transaction inner = store_->transaction();
        store_->setInt("ChickenSave", "Chicken01", 1);
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(store_->inTransaction());
    EXPECT_TRUE(committed().empty()) << "the inner commit committed";
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(committed(),
              (std::vector<std::string>{"ChickenSave/Chicken01=1", "Cost/CostGold=900"}));
}

// An inner part that ended without its commit means the action did not finish: the whole
// rolls back, and the outermost's commit says so.
TEST_F(SaveTransactionTest, AnUnfinishedInnerPartRollsBackTheWhole) {
    SaveStore::Transaction outer = store_->transaction();
    store_->setLong("Cost", "CostGold", 900);
    { SaveStore::Transaction inner = store_->transaction(); }
    store_->setInt("ChickenSave", "Chicken01", 1);  // not written: the whole is lost already
    EXPECT_FALSE(outer.commit());
    EXPECT_TRUE(committed().empty());
    EXPECT_FALSE(store_->hasFile("ChickenSave"));
    EXPECT_EQ(linesAt(LogLevel::Error), 1);
    EXPECT_TRUE(log_.contains("rolled back")) << log_.lines().back().text;

    // The next transaction starts clean.
    SaveStore::Transaction next = store_->transaction();
    store_->setLong("Cost", "CostGold", 800);
    EXPECT_TRUE(next.commit());
    EXPECT_EQ(committed(), (std::vector<std::string>{"Cost/CostGold=800"}));
}

// A write refused in the middle (a bad file name, a NaN) makes the action incomplete.
TEST_F(SaveTransactionTest, ARefusedWriteInTheMiddleRollsBackTheWhole) {
    const std::pair<const char*, std::function<void(SaveStore&)>> refusals[] = {
        {"bad name", [](SaveStore& s) { s.setInt("../Cost", "CostGold", 1); }},
        {"NaN", [](SaveStore& s) {
             s.setFloat("GameSystem", "AutoEggInputBuff", std::numeric_limits<float>::quiet_NaN());
         }}};
    for (const auto& [what, refuse] : refusals) {
        SCOPED_TRACE(what);
        log_.clear();
        SaveStore::Transaction t = store_->transaction();
        store_->setLong("Cost", "CostGold", 900);
        refuse(*store_);
        store_->setInt("ChickenSave", "Chicken01", 1);
        EXPECT_FALSE(t.commit());
        EXPECT_TRUE(committed().empty());
        EXPECT_TRUE(log_.contains("rolled back"));
    }
}

TEST_F(SaveTransactionTest, AMovedTransactionCommitsOnceWhereverItGoes) {
    SaveStore::Transaction t = store_->transaction();
    store_->setInt("Farm", "coins", 1);
    auto finish = [](SaveStore::Transaction moved) { return moved.commit(); };
    EXPECT_TRUE(finish(std::move(t)));
    EXPECT_FALSE(t.commit()) << "a moved-from transaction commits nothing";  // NOLINT
    EXPECT_FALSE(store_->inTransaction());
    EXPECT_EQ(committed(), (std::vector<std::string>{"Farm/coins=1"}));
}

// Disk full at the commit of a purchase: nothing of it lands, what was there stays readable.
// Runs in a child process (the file size limit applies to the whole process); exits 0 when all
// of that holds.
[[noreturn]] void purchaseOnAFullDisk(const fs::path& dir) {
    std::signal(SIGXFSZ, SIG_IGN);
    engine::Log log;
    {
        SaveStore store(dir, &log);
        buyAChicken(store, 1);
    }
    const rlimit limit{128 * 1024, 128 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    SaveStore store(dir, &log);
    SaveStore::Transaction t = store.transaction();
    buyAChicken(store, 2);
    const std::string pad(4000, 'p');
    for (int i = 0; i < 200; ++i)  // more than the log may grow by
        store.setInt("Stats", pad + std::to_string(i), i);
    const bool committedAnyway = t.commit();
    const bool ok = !committedAnyway && store.getLong("Cost", "CostGold", 0) == 900 &&
                    store.getInt("ChickenSave", "Chicken01", 0) == 1 && !store.hasFile("Stats") &&
                    log.contains("rolled back");
    std::fprintf(stderr, "commit %d; log: %s\n", committedAnyway,
                 log.lines().empty() ? "(empty)" : log.lines().back().text.substr(0, 80).c_str());
    std::exit(ok ? 0 : 1);
}

TEST_F(SaveTransactionTest, AFailedCommitLosesTheWholeActionAndNothingBefore) {
    EXPECT_EXIT(purchaseOnAFullDisk(dir_), ::testing::ExitedWithCode(0), "");
}

}  // namespace
