#pragma once
// Folds the save database's write-ahead log into the database file on a thread of its own, so
// that a write during play never waits for a checkpoint (the copy and the file syncs take
// milliseconds). The writer asks for one when the log has grown long; the next write after a
// complete checkpoint starts the log over, which bounds its size in a long session.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WalCheckpointer {
  public:
    explicit WalCheckpointer(std::filesystem::path database);
    ~WalCheckpointer();  // lets a running checkpoint finish, then stops the thread
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint soon; returns at once. The thread starts on the first request.
    void request();
    // Returns once no checkpoint is running (before the writer checkpoints or closes itself).
    void waitIdle();
    int completed();  // checkpoints finished so far
    // The last failure, once (the thread has no log of its own); empty when none.
    std::string takeError();

  private:
    void run();

    std::filesystem::path database_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool wanted_ = false;
    bool busy_ = false;
    bool stop_ = false;
    int completed_ = 0;
    std::string error_;
    std::thread thread_;
};

}  // namespace engine
