#pragma once
// The save database itself (internal to the store): one SQLite file holding every save file as
// rows, its opening with the checks and the recovery from damage, its statements, its
// checkpoints and its last-good copy.
#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include <string>
#include <vector>

#include "engine/save/SaveChecks.h"
#include "engine/save/SaveSql.h"
#include "engine/save/SaveStore.h"
#include "engine/save/WalCheckpointer.h"
#include "engine/save/WalMark.h"

namespace engine::savedb {

namespace fs = std::filesystem;

// The statements every call reuses; all parameters are bound.
struct Statements {
    sqlite3_stmt* upsert = nullptr;        // file, key, type, value
    sqlite3_stmt* registerFile = nullptr;  // file
    sqlite3_stmt* get = nullptr;           // file, key -> type, value
    sqlite3_stmt* keys = nullptr;          // file -> key...
    sqlite3_stmt* deleteKey = nullptr;     // file, key
    sqlite3_stmt* deleteRows = nullptr;    // file
    sqlite3_stmt* forgetFile = nullptr;    // file
    sqlite3_stmt* hasFile = nullptr;       // file -> 1
    sqlite3_stmt* all = nullptr;           // -> file, key, type, value
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
};

class Database {
  public:
    Database(sqlite3* db, fs::path path, int checkpointAfterPages, const savesql::Reporter& log);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() { return db_; }
    const fs::path& path() const { return path_; }
    Statements& statements() { return st_; }
    WalCheckpointer& checkpointer() { return checkpointer_; }

    // Folds the whole log into the database file and empties it (focus loss, quit, opening).
    bool checkpoint(const savesql::Reporter& log);
    // Copies the database to saves.db.last-good through a temporary file, checked before it
    // replaces the copy before it.
    // Empty when taken (or kept: nothing saved yet); else why not.
    std::string takeLastGoodCopy(const savesql::Reporter& log);
    // Whether saves.db.last-good stands beside the database, and whether a farm is saved.
    bool hasLastGoodCopy() const;
    bool holdsAFarm();

  private:
    static int onCommit(void* self, sqlite3*, const char*, int pages);

    sqlite3* db_;
    fs::path path_;
    int checkpointAfterPages_;
    savesql::Reporter log_;
    Statements st_;
    WalMark mark_;  // before the thread that writes it too
    WalCheckpointer checkpointer_;
};

struct Opened {
    std::unique_ptr<Database> db;
    SaveRecovery recovery = SaveRecovery::None;
    // No database was there (or a damaged one went aside with no copy to restore) and no old
    // save files wait to be taken over: a read-only open found nothing, and nothing went wrong.
    bool nothingThere = false;
};

// Opens FOLDER/saves.db. Missing: made (with the folder) when `create`, else nothing. Damaged:
// moved aside and the last-good copy restored, or an empty one begun. Old one-file-per-save
// files in the folder are taken over into a new database. Failures are logged; db is null then.
// `damageSeen`: a statement already met damage in the file (what SQLite said), which the quick
// check at opening can miss (an index out of step with its table): the file counts as damaged.
Opened openDatabase(const fs::path& folder, bool create, int checkpointAfterPages,
                    const savesql::Reporter& log, const std::string& damageSeen = {});

// Every saved value of FOLDER/saves.db, read without changing anything in the folder (no
// recovery, no checkpoint, no file made). Empty when all was read (no database: no values);
// else what failed. `rows` gets (file, key, type, value) as SQLite holds them.
struct StoredRow {
    std::string file, key;
    savecheck::Stored stored;
};
std::string readOnly(const fs::path& folder, std::vector<StoredRow>& rows);

}  // namespace engine::savedb
