#pragma once
// Tells the save database's own write-ahead log (saves.db-wal) from any other (internal to the
// store). SQLite applies whatever log lies beside the database: a log copied back from an
// older moment would roll the farm back, one from another save folder would load that farm,
// and one with flipped bytes quietly ends at the damage, taking the commits after it along.
//
// So the store keeps a mark beside the database (saves.db.wal-mark): the salts of the log's
// header (drawn anew each time the log starts over), how many frames the log held at the last
// commit and that frame's checksum. It is written after every commit, before the commit is
// reported done, and says "folded in" (no frames) once a checkpoint has emptied the log. At
// opening the log must hold the marked commit, else it is not the log the game last wrote.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace engine::savedb {

namespace fs = std::filesystem;

// Which log of which moment the mark names.
struct LogMark {
    std::uint32_t salt1 = 0, salt2 = 0;
    std::uint32_t frames = 0;  // 0: the log of these salts is folded into the database
    std::uint32_t check1 = 0, check2 = 0;
};

enum class LogFinding {
    None,         // no log, or nothing in it SQLite would apply
    Ours,         // the log the game wrote last (or there is no mark to compare with)
    Unconfirmed,  // not the marked log, holding at most one commit: a kill just before the mark
                  // was written leaves that, and the game never reported that commit done
    NotOurs,      // another log: of an older moment, of another save, or without the commits
                  // the game confirmed (damaged)
};

struct LogCheck {
    LogFinding finding = LogFinding::None;
    std::string why;  // for the log line, when not None or Ours
};

// Looks at DATABASE-wal against the mark beside DATABASE, before SQLite opens it.
LogCheck checkLog(const fs::path& database);

fs::path markPath(const fs::path& database);

// The writer's side: keeps the mark up to date. Safe to call from the checkpoint thread's
// connection too.
class WalMark {
  public:
    explicit WalMark(fs::path database);
    ~WalMark();
    WalMark(const WalMark&) = delete;
    WalMark& operator=(const WalMark&) = delete;

    // After a commit that left `frames` frames in the log: marks its last frame. Empty when
    // marked (or when this report is older than one already marked); else why it could not be.
    std::string committed(int frames);
    // Before a checkpoint that empties the log: the salts to mark as folded in.
    void beforeFold();
    // After it emptied the log: whatever frames of those salts turn up later are folded in.
    std::string folded();

  private:
    std::string write(const LogMark& m);

    fs::path database_, wal_, mark_;
    std::mutex mutex_;
    std::optional<LogMark> last_;     // what the file holds
    std::optional<LogMark> folding_;  // the log being folded in
    int fd_ = -1;
};

}  // namespace engine::savedb
