#include "engine/save/WalCheckpointer.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

WalCheckpointer::WalCheckpointer(std::filesystem::path database) : database_(std::move(database)) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WalCheckpointer::request() {
    {
        std::lock_guard lock(mutex_);
        wanted_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void WalCheckpointer::waitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !busy_ && (!wanted_ || !thread_.joinable() || stop_); });
}

int WalCheckpointer::completed() {
    std::lock_guard lock(mutex_);
    return completed_;
}

std::string WalCheckpointer::takeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, std::string());
}

void WalCheckpointer::run() {
    // A connection of this thread's own: SQLite lets a passive checkpoint run beside the writer
    // without taking the write lock.
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(database_.string().c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string openError;
    if (rc != SQLITE_OK) openError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (db) sqlite3_busy_timeout(db, 2000);
    // A connection knows the database is in WAL mode only once it has read it; until then a
    // checkpoint does nothing.
    if (openError.empty() &&
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
        openError = sqlite3_errmsg(db);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return wanted_ || stop_; });
        if (stop_) break;
        wanted_ = false;
        busy_ = true;
        lock.unlock();
        std::string failed = openError;
        if (failed.empty()) {
            const int r =
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            // Busy: the writer held a lock for a moment; the next request tries again.
            if (r != SQLITE_OK && (r & 0xff) != SQLITE_BUSY) failed = sqlite3_errmsg(db);
        }
        lock.lock();
        busy_ = false;
        ++completed_;
        if (!failed.empty()) error_ = "background checkpoint failed: " + failed;
        changed_.notify_all();
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace engine
