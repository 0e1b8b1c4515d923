#pragma once
// Folds the save database's write-ahead log into the database file on a thread of its own, at a
// quiet moment, so that a write during play does not wait for a checkpoint (the copy and the
// file syncs take milliseconds). The writer reports each commit; once the log is long, the
// thread waits until no commit has come for a while (the player is not acting), folds the log
// in, and starts it over with a tiny write of its own, which takes the sync of the new log's
// header off the writer too. Writes that never pause get no quiet moment: once the log is four
// times as long, the thread folds it in beside them and then holds one commit back for the last
// few pages, so that the log starts over (it only does when a checkpoint reaches its end between
// two commits).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

namespace savedb {
class WalMark;
}

class WalCheckpointer {
  public:
    static constexpr std::chrono::milliseconds kQuiet{50};
    static constexpr int kPressedFactor = 4;  // log pages, in marks, to fold in without a pause

    // The thread's own tiny writes are marked in `mark` too (see WalMark); it must outlive this.
    WalCheckpointer(std::filesystem::path database, int afterPages, savedb::WalMark& mark);
    ~WalCheckpointer();  // lets a running checkpoint finish, then stops the thread
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // From the writer after each commit, with the pages now in the log; returns at once. The
    // thread starts on the first commit that finds the log long.
    void committed(int walPages);
    // Drops a pending checkpoint and returns once none is running (before the writer
    // checkpoints or closes itself).
    void waitIdle();
    int completed();  // checkpoints finished so far
    // The last failure, once (the thread has no log of its own); empty when none.
    std::string takeError();

  private:
    void run();
    bool quiet() const;
    bool pressed() const;  // the log is long and the writes do not pause
    void maintain(sqlite3* db);

    std::filesystem::path database_;
    int afterPages_;
    savedb::WalMark& mark_;
    std::atomic<std::int64_t> lastCommitNs_{0};
    std::atomic<int> walPages_{0};
    std::atomic<bool> wanted_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool busy_ = false;
    bool stop_ = false;
    int completed_ = 0;
    std::string error_;
    std::thread thread_;
};

}  // namespace engine
