// The write-ahead log beside the database, one row per kind of log the next start may find:
// the game's own left by a kill is applied whole; a copy of an older moment, another save's
// log or a damaged one is moved aside and the database used as it was last folded in. Every
// row starts from a farm folded in at gold 900 (focus loss), then two commits (800, 700) that
// only the log holds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "SaveStoreFixture.h"

namespace {

using engine::SaveRecovery;
using engine::SaveStore;
using namespace savetest;

const char* const kFiles[] = {"saves.db", "saves.db-wal", "saves.db.wal-mark"};

// The folder's files as a kill at this moment leaves them (SQLite's writes are in the files
// already; its -shm index is rebuilt from the log).
using Files = std::map<std::string, std::string>;
Files snapshot(const fs::path& dir) {
    Files out;
    for (const char* name : kFiles)
        if (fs::exists(dir / name)) out[name] = readBytes(dir / name);
    return out;
}
void putBack(const fs::path& dir, const Files& files) {
    for (const char* name : kFiles)
        fs::remove(dir / name);
    fs::remove(dir / "saves.db-shm");
    for (const auto& [name, bytes] : files)
        writeBytes(dir / name, bytes);
}
std::vector<std::string> setAside(const fs::path& dir) {
    std::vector<std::string> out;
    for (const std::string& n : listFolder(dir))
        if (n.find(".set-aside-") != std::string::npos) out.push_back(n);
    return out;
}

struct Found {
    const char* name;
    // Plays from the farm folded in at 900 with 800 and 700 committed since, the store still
    // open (`killed` is the folder as a kill now would leave it), and leaves the folder as the
    // next start finds it.
    std::function<void(SaveStoreTest& t, Files& killed)> apply;
    SaveRecovery expected;
    std::int64_t gold;
    bool setAside;
    const char* logSays;  // "" when the log says nothing
};

void PrintTo(const Found& f, std::ostream* os) {
    *os << f.name;
}

class SaveLogMarkTest : public SaveStoreTest, public ::testing::WithParamInterface<Found> {
  public:
    fs::path dir() const { return dir_; }
    fs::path root() const { return root_; }
    std::unique_ptr<SaveStore>& store() { return store_; }
};

std::int64_t gold(SaveStore& s) {
    return s.getLong("Cost", "CostGold", 7);
}

const Found kFound[] = {
    {"the game's own log left by a kill", [](SaveStoreTest&, Files&) {}, SaveRecovery::None, 700,
     false, ""},
    {"the game's own log from before the mark was kept",
     [](SaveStoreTest&, Files& killed) { killed.erase("saves.db.wal-mark"); }, SaveRecovery::None,
     700, false, ""},
    {"a copy of the log put back after a clean quit",
     [](SaveStoreTest& t, Files& killed) {
         auto& self = static_cast<SaveLogMarkTest&>(t);
         self.store()->flush();
         self.store().reset();
         writeBytes(self.dir() / "saves.db-wal", killed.at("saves.db-wal"));
     },
     SaveRecovery::LogSetAside, 700, true, "folded into the database already"},
    {"an older copy of the log beside a killed game",
     [](SaveStoreTest& t, Files&) {
         auto& self = static_cast<SaveLogMarkTest&>(t);
         const std::string older = readBytes(self.dir() / "saves.db-wal");
         self.store()->setLong("Cost", "CostGold", 600);
         Files now = snapshot(self.dir());
         self.store().reset();
         // The log as it stood at 700, no longer than that: the commit of 600 is not in it.
         now["saves.db-wal"] = older;
         putBack(self.dir(), now);
     },
     SaveRecovery::LogSetAside, 900, true, "not the last commit the game confirmed"},
    {"another save's log",
     [](SaveStoreTest& t, Files& killed) {
         auto& self = static_cast<SaveLogMarkTest&>(t);
         self.store().reset();
         const fs::path other = self.root() / "other";
         Files theirs;
         {
             engine::Log quiet;
             SaveStore s(other, &quiet);
             for (std::int64_t v : {5, 6, 7})
                 s.setLong("Cost", "CostGold", 100000 + v);
             theirs = snapshot(other);
         }
         Files mixed = killed;
         mixed["saves.db-wal"] = theirs.at("saves.db-wal");
         putBack(self.dir(), mixed);
     },
     SaveRecovery::LogSetAside, 900, true, "not the marked ones"},
    {"five flipped bytes in the log",
     [](SaveStoreTest& t, Files& killed) {
         auto& self = static_cast<SaveLogMarkTest&>(t);
         self.store().reset();
         Files damaged = killed;
         std::string& wal = damaged.at("saves.db-wal");
         for (std::size_t k = 1; k <= 5; ++k) {
             const std::size_t at = wal.size() * k / 6;
             wal[at] = static_cast<char>(wal[at] ^ 0x5a);
         }
         putBack(self.dir(), damaged);
     },
     SaveRecovery::LogSetAside, 900, true, "not the last commit the game confirmed"},
    {"a flipped byte in the log's header",
     [](SaveStoreTest& t, Files& killed) {
         auto& self = static_cast<SaveLogMarkTest&>(t);
         self.store().reset();
         Files damaged = killed;
         damaged.at("saves.db-wal")[13] ^= 0x01;
         putBack(self.dir(), damaged);
     },
     SaveRecovery::LogSetAside, 900, true, "its header is damaged"},
};

TEST_P(SaveLogMarkTest, TheNextStartAppliesOnlyTheLogTheGameLastWrote) {
    const Found& found = GetParam();
    store_->setLong("Cost", "CostGold", 900);
    store_->flush();
    store_->setLong("Cost", "CostGold", 800);
    store_->setLong("Cost", "CostGold", 700);
    Files killed = snapshot(dir_);
    ASSERT_GT(killed["saves.db-wal"].size(), 32u) << "the commits since the fold are in the log";
    found.apply(*this, killed);
    if (store_) {
        store_.reset();
        putBack(dir_, killed);
    }

    // The dump reads what the next start will use, and says when it would not take the log.
    std::vector<engine::SaveEntry> entries;
    const std::string dumped = SaveStore::readAll(dir_, entries);
    EXPECT_EQ(!dumped.empty(), found.expected == SaveRecovery::LogSetAside) << dumped;

    reopen();
    EXPECT_EQ(store_->recovery(), found.expected);
    EXPECT_EQ(gold(*store_), found.gold);
    EXPECT_EQ(setAside(dir_).size(), found.setAside ? 1u : 0u) << "a log not applied is kept";
    if (*found.logSays)
        EXPECT_TRUE(log_.contains(found.logSays)) << "the log says why";
    else
        EXPECT_EQ(problemLines(), 0);

    // Play goes on, is killed again, and its own log is taken.
    store_->setLong("Cost", "CostGold", 950);
    const Files again = snapshot(dir_);
    store_.reset();
    putBack(dir_, again);
    reopen();
    EXPECT_EQ(store_->recovery(), SaveRecovery::None);
    EXPECT_EQ(gold(*store_), 950);
}

INSTANTIATE_TEST_SUITE_P(Logs, SaveLogMarkTest, ::testing::ValuesIn(kFound), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// A kill between a new log's first commit and its mark: that commit was never reported done,
// so the log is put aside quietly (an info line), not applied, and no notice is given.
TEST_F(SaveStoreTest, ALogWhoseOnlyCommitWasNeverMarkedIsSetAsideQuietly) {
    store_->setLong("Cost", "CostGold", 900);
    store_->flush();
    const std::string markBefore = readBytes(dir_ / "saves.db.wal-mark");
    store_->setLong("Cost", "CostGold", 800);
    Files killed = snapshot(dir_);
    killed["saves.db.wal-mark"] = markBefore;
    store_.reset();
    putBack(dir_, killed);
    std::vector<engine::SaveEntry> entries;
    EXPECT_EQ(SaveStore::readAll(dir_, entries), "");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, "900") << "the dump reads what the next start uses";
    reopen();
    EXPECT_EQ(store_->recovery(), SaveRecovery::None);
    EXPECT_EQ(gold(*store_), 900);
    EXPECT_TRUE(log_.contains("never confirmed"));
    EXPECT_EQ(problemLines(), 0);
}

}  // namespace
