#pragma once
// The saved game: named save files of typed values under string keys, all of them rows of one
// SQLite database in the save folder (saves.db, WAL journal). Outside a transaction every write is
// committed before the call returns; inside one, all writes since the outermost transaction began
// become durable together at its commit, or not at all.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/save/SaveType.h"

namespace engine {

class Log;
class SaveSchema;

struct SaveEntry {
    std::string file;
    std::string key;
    SaveType type;
    std::string value;  // printable form: decimal, shortest round-trip float, true/false, ISO time
};

// What opening the database had to do about damage.
enum class SaveRecovery {
    None,              // nothing: it was sound, or there was none yet
    RestoredFromCopy,  // it was damaged: moved aside, and the last-good copy put in its place
    StartedEmpty,      // it was damaged and no copy was good: moved aside, an empty one begun
    LogSetAside,       // its log was not the one the game last wrote (another save's, an older
                       // copy, damaged): moved aside, the database used as last folded in
};

class SaveStore {
  public:
    class Transaction;

    static constexpr const char* kDatabaseName = "saves.db";
    static constexpr const char* kLastGoodName = "saves.db.last-good";
    static constexpr const char* kLegacyFolder = "legacy";

    // Nothing is touched until first use: the database opens at the first read (when it exists)
    // or write (which makes the folder and the file). The log receives one line per problem
    // (moved-aside files, repaired values, I/O errors); it may be null.
    explicit SaveStore(std::filesystem::path folder, Log* log = nullptr);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::filesystem::path& folder() const;

    // With a schema every read is brought into its key's range and keys the schema does not know
    // are reported; null (the default) checks nothing. The schema must outlive the store.
    void setSchema(const SaveSchema* schema);
    const SaveSchema* schema() const;
    // The clock behind the schema's "now" defaults; null (the default): the system clock.
    void setClock(const Clock* clock);
    // How many keys read so far held no value of their type (text where a number belongs): each
    // read the schema's default, once per key, with a warning. Counted only with a schema.
    int damagedValues() const;

    // Reads give the default when the file or the key is missing, or the key holds another type.
    // A read never creates a file.
    int getInt(std::string_view file, std::string_view key, int def);
    std::int64_t getLong(std::string_view file, std::string_view key, std::int64_t def);
    float getFloat(std::string_view file, std::string_view key, float def);
    bool getBool(std::string_view file, std::string_view key, bool def);
    DateTime getDateTime(std::string_view file, std::string_view key, DateTime def);

    // The same with the schema's default (a key the schema does not know gives 0, false or the
    // epoch, and an error line).
    int getInt(std::string_view file, std::string_view key);
    std::int64_t getLong(std::string_view file, std::string_view key);
    float getFloat(std::string_view file, std::string_view key);
    bool getBool(std::string_view file, std::string_view key);
    DateTime getDateTime(std::string_view file, std::string_view key);

    void setInt(std::string_view file, std::string_view key, int value);
    void setLong(std::string_view file, std::string_view key, std::int64_t value);
    void setFloat(std::string_view file, std::string_view key, float value);
    void setBool(std::string_view file, std::string_view key, bool value);
    void setDateTime(std::string_view file, std::string_view key, DateTime value);

    bool hasFile(std::string_view file);  // written to and not deleted since
    bool hasKey(std::string_view file, std::string_view key);
    std::vector<std::string> keys(std::string_view file);  // in the order first written
    void deleteFile(std::string_view file);
    void deleteKey(std::string_view file, std::string_view key);

    // Every saved value of every file, files by name, keys in the order first written, as stored
    // (the schema does not apply).
    std::vector<SaveEntry> dumpAll();
    // The same for a save folder, only reading: nothing is opened for writing, moved, repaired or
    // made. Empty when every value was read (none: no save yet); else what failed (a damaged or
    // unreadable database, a link, no permission), and `out` is empty.
    static std::string readAll(const std::filesystem::path& folder, std::vector<SaveEntry>& out);

    // Begins a transaction; inside one, this joins the outermost. See Transaction.
    Transaction transaction();
    bool inTransaction() const;

    // Claims the save folder for this process (the folder is made when missing): one game per
    // folder. The claim is an advisory lock on saves.lock held until the store goes away; the
    // system drops it when the process dies, so a kill leaves nothing stale. The reason when
    // another process holds it; else empty (a folder that cannot take the lock file is left to
    // probe() to refuse, with a warning in the log).
    std::string claimFolder();
    static constexpr const char* kLockName = "saves.lock";

    // Whether saves can be written here, asked before play: opens the database (making the
    // folder and the file when missing), writes a probe row and rolls it back. Empty when they
    // can; else the reason, and a folder that cannot be written is left as it was.
    std::string probe();
    // What the opening of the database had to do about damage (opens it if it exists).
    SaveRecovery recovery();

    // Makes every committed write durable in the database file and takes the last-good copy
    // (saves.db.last-good) that a damaged database is restored from. Called when the app goes
    // to the background and when it quits; not to be called inside a transaction.
    void flush();
    // Why the last try to take the last-good copy failed (a disk nearly full); empty when it was
    // taken, or none was tried yet.
    const std::string& lastGoodCopyProblem() const;
    // Takes the last-good copy now when the save holds a farm but has none beside it (the first
    // start, or a disk that was full when the game last went away). False when none could be
    // taken (see lastGoodCopyProblem()); true when there is one, or nothing to copy yet.
    bool ensureLastGoodCopy();
    // Closes the database (it reopens on next use).
    void closeAll();

    // Once the write-ahead log holds this many pages, a background thread folds it into the
    // database at the next pause in the writes (50 ms without a commit), so a write in play does
    // not wait for it; writes that never pause make the writer do it itself at 16 times this.
    // For tests; the default suits play.
    void setCheckpointAfterPages(int pages);
    static constexpr int kDefaultCheckpointAfterPages = 1000;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One player action's writes as one commit. Move-only; the first one begun is the outermost, and
// one begun while another is open joins it.
class SaveStore::Transaction {
  public:
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Not committed: the outermost rolls back every write since it began; a nested one makes the
    // outermost roll back too (its action did not finish).
    ~Transaction();

    // The outermost commits: true when every write since it began is durable as one commit;
    // false when that failed or a write inside failed (all of it rolled back, logged). A nested
    // one only marks itself done; false when the whole is already bound to roll back.
    bool commit();

  private:
    friend class SaveStore;
    Transaction(SaveStore::Impl* impl, std::uint64_t generation, bool outermost);
    void end(bool committed);

    SaveStore::Impl* impl_ = nullptr;
    std::uint64_t generation_ = 0;
    bool outermost_ = false;
};

}  // namespace engine
