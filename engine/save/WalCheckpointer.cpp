#include "engine/save/WalCheckpointer.h"

#include <sqlite3.h>

#include <utility>

#include "engine/save/SaveSql.h"
#include "engine/save/WalMark.h"

namespace engine {

namespace {
std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
bool isBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}
}  // namespace

WalCheckpointer::WalCheckpointer(std::filesystem::path database, int afterPages,
                                 savedb::WalMark& mark)
    : database_(std::move(database)), afterPages_(afterPages), mark_(mark) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WalCheckpointer::committed(int walPages) {
    lastCommitNs_.store(nowNs(), std::memory_order_relaxed);
    walPages_.store(walPages, std::memory_order_relaxed);
    if (walPages < afterPages_ || wanted_.exchange(true)) return;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void WalCheckpointer::waitIdle() {
    wanted_.store(false);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !busy_; });
}

int WalCheckpointer::completed() {
    std::lock_guard lock(mutex_);
    return completed_;
}

std::string WalCheckpointer::takeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, std::string());
}

bool WalCheckpointer::pressed() const {
    return walPages_.load(std::memory_order_relaxed) >= afterPages_ * kPressedFactor;
}

bool WalCheckpointer::quiet() const {
    return nowNs() - lastCommitNs_.load(std::memory_order_relaxed) >=
           std::chrono::nanoseconds(kQuiet).count();
}

void WalCheckpointer::run() {
    // A connection of this thread's own: SQLite lets a passive checkpoint run beside the writer
    // without taking the write lock. It waits for a lock only when the writes do not pause
    // (see maintain); otherwise busy means "later".
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(database_.string().c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_wal_autocheckpoint(db, 0);
        // The write that starts the log over is marked like the writer's (a failure here is
        // marked again at the writer's next commit).
        sqlite3_wal_hook(
            db,
            [](void* mark, sqlite3*, const char*, int frames) {
                static_cast<savedb::WalMark*>(mark)->committed(frames);
                return SQLITE_OK;
            },
            &mark_);
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return wanted_.load() || stop_; });
        // The player is acting: wait until the writes pause, or the log grows too long.
        while (!stop_ && wanted_.load() && !quiet() && !pressed())
            changed_.wait_for(lock, kQuiet);
        if (stop_) break;
        if (!wanted_.exchange(false)) continue;  // the writer checkpointed itself meanwhile
        busy_ = true;
        lock.unlock();
        std::string failed;
        if (rc != SQLITE_OK)
            failed = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        else
            maintain(db);
        if (failed.empty() && db && sqlite3_errcode(db) != SQLITE_OK &&
            !isBusy(sqlite3_errcode(db)))
            failed = sqlite3_errmsg(db);
        lock.lock();
        busy_ = false;
        ++completed_;
        if (!failed.empty()) error_ = "background checkpoint failed: " + failed;
        changed_.notify_all();
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

namespace {
void startLogOver(sqlite3* db) {
    sqlite3_exec(db,
                 "INSERT INTO save_meta(key, value) VALUES('log-restarts', 1) "
                 "ON CONFLICT(key) DO UPDATE SET value = value + 1",
                 nullptr, nullptr, nullptr);
}

// The writes did not pause, so the writer has added pages since the passive checkpoint, and the
// log starts over only when a checkpoint reaches its end between two commits. RESTART folds in
// those few pages and holds the writer's next commit back until the log can start over; the
// writer waits for that (and for the new log's header), one commit, a few milliseconds.
void restartBesideTheWriter(sqlite3* db) {
    savesql::retryBusyBriefly(db);  // at most two seconds: then the writer's own fold takes over
    int logPages = 0, folded = 0;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, &logPages, &folded) ==
            SQLITE_OK &&
        logPages > 0 && folded == logPages)
        startLogOver(db);
    sqlite3_busy_handler(db, nullptr, nullptr);
}
}  // namespace

void WalCheckpointer::maintain(sqlite3* db) {
    // A connection knows the database is in WAL mode only once it has read it; until then a
    // checkpoint does nothing.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return;
    int logPages = 0, folded = 0;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &folded) !=
        SQLITE_OK)
        return;
    if (pressed() && !quiet()) {
        restartBesideTheWriter(db);
        return;
    }
    // All of it is in the database file: a write now starts the log over (and syncs its new
    // header) here rather than in the writer's next commit. A writer that started again
    // meanwhile is not made to wait for it.
    if (logPages > 0 && folded == logPages && quiet()) startLogOver(db);
}

}  // namespace engine
