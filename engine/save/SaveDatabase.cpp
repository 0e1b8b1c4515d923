#include "engine/save/SaveDatabase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/save/LegacySaves.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine::savedb {

using savesql::columnText;
using savesql::Reporter;

namespace {

constexpr int kBusyTimeoutMs = 2000;
// How many times its mark the log may grow before the writer folds it in itself.
constexpr int kForceFactor = 16;
// The log is cut back to this size when it starts over (bytes).
constexpr int kJournalSizeLimit = 16 * 1024 * 1024;
// Set when the database was made: whether the old per-file saves were taken over (how many).
constexpr const char* kLegacyImportKey = "legacy-import";

// `seq` is the rowid: an upsert keeps it, so a file's keys list in the order first written.
// `value` has no declared type, so an INTEGER stays INTEGER and a REAL stays REAL. save_files
// holds every file written to and not deleted since, also one whose keys were all deleted.
constexpr const char* kLayout =
    "CREATE TABLE save_files(name TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE save_values(seq INTEGER PRIMARY KEY, file TEXT NOT NULL, key TEXT NOT NULL,"
    " type TEXT NOT NULL, value NOT NULL, UNIQUE(file, key));"
    "CREATE TABLE save_meta(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

struct TableColumns {
    const char* table;
    std::vector<std::string> sorted;
};
const TableColumns kTables[] = {
    {"save_files", {"name"}},
    {"save_values", {"file", "key", "seq", "type", "value"}},
    {"save_meta", {"key", "value"}},
};

// The statements the store runs, prepared once at opening.
struct StatementSql {
    const char* sql;
    sqlite3_stmt* Statements::*slot;
};
const StatementSql kStatements[] = {
    {"INSERT INTO save_values(file, key, type, value) VALUES(?1, ?2, ?3, ?4) "
     "ON CONFLICT(file, key) DO UPDATE SET type = excluded.type, value = excluded.value",
     &Statements::upsert},
    {"INSERT INTO save_files(name) VALUES(?1) ON CONFLICT(name) DO NOTHING",
     &Statements::registerFile},
    {"SELECT type, value FROM save_values WHERE file = ?1 AND key = ?2", &Statements::get},
    {"SELECT key FROM save_values WHERE file = ?1 ORDER BY seq", &Statements::keys},
    {"DELETE FROM save_values WHERE file = ?1 AND key = ?2", &Statements::deleteKey},
    {"DELETE FROM save_values WHERE file = ?1", &Statements::deleteRows},
    {"DELETE FROM save_files WHERE name = ?1", &Statements::forgetFile},
    {"SELECT 1 FROM save_files WHERE name = ?1", &Statements::hasFile},
    {"SELECT file, key, type, value FROM save_values ORDER BY file, seq", &Statements::all},
    {"BEGIN IMMEDIATE", &Statements::begin},
    {"COMMIT", &Statements::commit},
    {"ROLLBACK", &Statements::rollback},
};

enum class Check { Ok, Broken, Failed };

struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { reset(); }
    void reset() { sqlite3_close_v2(std::exchange(db, nullptr)); }
    sqlite3* release() { return std::exchange(db, nullptr); }
};

bool hasOurLayout(sqlite3* db) {
    for (const TableColumns& t : kTables) {
        const std::string sql =
            std::string("SELECT name FROM pragma_table_info('") + t.table + "')";
        sqlite3_stmt* st = nullptr;
        std::vector<std::string> cols;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                cols.push_back(columnText(st, 0));
        sqlite3_finalize(st);
        std::sort(cols.begin(), cols.end());
        if (cols != t.sorted) return false;
    }
    // The columns alone are not enough: the writes need the keys' UNIQUE constraints. A file
    // without them opened, and then no statement could be prepared on it, start after start.
    for (const StatementSql& s : kStatements) {
        sqlite3_stmt* st = nullptr;
        const bool prepared = sqlite3_prepare_v2(db, s.sql, -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
        if (!prepared) return false;
    }
    return true;
}

// Bytes of the file's header (big-endian); empty when they cannot be read.
std::optional<std::uint32_t> headerNumber(const fs::path& path, off_t offset, int bytes) {
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    unsigned char b[4] = {};
    const bool read = ::pread(fd, b, static_cast<std::size_t>(bytes), offset) == bytes;
    ::close(fd);
    if (!read) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[i];
    return v;
#else
    (void)path, (void)offset, (void)bytes;
    return std::nullopt;
#endif
}

// Byte 18 of the file: the format version a writer needs (1 rollback journal, 2 WAL).
std::string headerWriteVersion(const fs::path& path) {
    const auto v = headerNumber(path, 18, 1);
    return v ? std::to_string(*v) : "?";
}

// Bytes 44-47: the schema format, 1 to 4 in every file SQLite writes. SQLite refuses a larger
// one with a plain error ("unsupported file format") rather than as damage.
bool headerSchemaFormatUnknown(const fs::path& path) {
    const auto v = headerNumber(path, 44, 4);
    return v && *v > 4;
}

// Whether the file is a sound database of ours, or one with no tables yet (`empty`): a file
// whose making was cut short. Broken: not a database, damaged, or another layout. Failed: an
// I/O problem (logged); the file is left alone.
Check openChecked(const fs::path& path, Connection& out, bool& empty, std::string& why,
                  const Reporter& log, bool emptyIsDamage = false) {
    Connection c;
    int rc = sqlite3_open_v2(
        path.string().c_str(), &c.db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    auto failed = [&](const char* what) {
        const int code = c.db ? sqlite3_extended_errcode(c.db) : rc;
        const std::string msg = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
        if (savesql::isBrokenCode(code) || savesql::isBrokenCode(rc)) {
            why = std::string(what) + ": " + msg;
            return Check::Broken;
        }
        log.error("cannot open " + path.string() + " (" + what + "): " + msg);
        return Check::Failed;
    };
    if (rc != SQLITE_OK) return failed("open");
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    // Until the file has passed the checks, closing must not fold a -wal into it (nor delete
    // that -wal): a file that fails is kept as found.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first read of the file; a non-database fails here.
    const std::string check = savesql::queryText(c.db, "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK && !savesql::isBrokenCode(sqlite3_extended_errcode(c.db)) &&
        headerSchemaFormatUnknown(path)) {
        // Left as it is, every read and write after would fail again, and nothing would be saved.
        why = "its header names a schema format no version of SQLite writes";
        return Check::Broken;
    }
    if (rc != SQLITE_OK) return failed("integrity check");
    if (check != "ok") {
        // The report is many lines; the log gets one.
        why = "integrity check: " + check.substr(0, 200);
        std::replace(why.begin(), why.end(), '\n', ' ');
        return Check::Broken;
    }
    const std::string objects = savesql::queryText(c.db, "SELECT count(*) FROM sqlite_master", &rc);
    if (rc != SQLITE_OK) return failed("read layout");
    empty = objects == "0";
    // Checked before anything below writes to the file: it is moved aside as it was found.
    if (empty && emptyIsDamage) {
        why = "it holds no table (an empty file) though a last-good copy was taken";
        return Check::Broken;
    }
    if (!empty && !hasOurLayout(c.db)) {
        why = "not a save database of this game";
        return Check::Broken;
    }
    // SQLite opens a file whose header asks for a newer writer read-only. The folder was found
    // writable before this, so such a header is damage, not a read-only save.
    if (sqlite3_db_readonly(c.db, "main") == 1 && ::access(path.c_str(), W_OK) == 0) {
        why = "its header does not allow writing (format write version " +
              headerWriteVersion(path) + ")";
        return Check::Broken;
    }

    const std::string mode = savesql::queryText(c.db, "PRAGMA journal_mode=WAL", &rc);
    if (rc != SQLITE_OK) return failed("journal mode");
    if (mode != "wal") {
        log.error(path.string() + " cannot use a write-ahead log (journal mode " + mode + ")");
        return Check::Failed;
    }
    std::string sql =
        "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit);
    if (!savesql::exec(c.db, sql.c_str(), &why)) return failed("settings");
    // Checkpoints happen in flush(), at opening and closing, and on the background thread;
    // never inside a write.
    sqlite3_wal_autocheckpoint(c.db, 0);
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out.db = c.release();
    return Check::Ok;
}

// A farm is in it: at least one saved value (an empty layout restores nothing).
bool holdsAFarm(sqlite3* db) {
    int rc = SQLITE_OK;
    const std::string n = savesql::queryText(db, "SELECT count(*) FROM save_values", &rc);
    return rc == SQLITE_OK && !n.empty() && n != "0";
}

bool fileIsGoodCopy(const fs::path& copy) {
    std::error_code ec;
    // A link is not followed: it could point anywhere.
    if (!fs::is_regular_file(fs::symlink_status(copy, ec))) return false;
    sqlite3* db = nullptr;
    bool good = sqlite3_open_v2(copy.string().c_str(), &db,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
    int rc = SQLITE_OK;
    good = good && savesql::queryText(db, "PRAGMA quick_check", &rc) == "ok" && hasOurLayout(db) &&
           holdsAFarm(db);
    sqlite3_close_v2(db);
    return good;
}

// A temporary copy and the log files SQLite may have left beside it.
void removeTemporaryCopy(const fs::path& tmp) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(tmp.string() + suffix, ec);
}

void syncFile(const fs::path& path) {
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)path;
#endif
}

// The first of saves.db, -wal and -shm that is a symbolic link; empty when none is.
std::string linkAmongDatabaseFiles(const fs::path& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path p = path.string() + suffix;
        if (fs::is_symlink(fs::symlink_status(p, ec))) return p.filename().string();
    }
    return {};
}

bool hasLastGoodCopy(const fs::path& folder) {
    std::error_code ec;
    return fs::symlink_status(folder / SaveStore::kLastGoodName, ec).type() !=
           fs::file_type::not_found;
}

// Moves a log that is not the database's own aside (its index, -shm, only describes it and
// goes), so the database is opened as it was last folded. False when it could not be moved.
bool setLogAside(const fs::path& path, const LogCheck& found, const Reporter& log) {
    const fs::path wal = path.string() + "-wal";
    const std::string stamp = Clock{}.now().format("yyyyMMdd-HHmmss");
    std::string target = wal.string() + ".set-aside-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = wal.string() + ".set-aside-" + stamp + "-" + std::to_string(n);
    fs::rename(wal, target, ec);
    if (ec) {
        log.error("could not move " + wal.string() + " aside: " + ec.message() +
                  "; the save is not opened");
        return false;
    }
    fs::remove(path.string() + "-shm", ec);
    savesql::syncFolder(path.parent_path());
    const std::string line = wal.filename().string() + " is not the log the game last wrote (" +
                             found.why + "); moved aside to " +
                             fs::path(target).filename().string() + "; " +
                             path.filename().string() + " is used as it was last folded in";
    // A kill just after a new log's first commit leaves that: the commit under way, never
    // reported done, so nothing is lost and the player is not troubled.
    if (found.finding == LogFinding::Unconfirmed)
        log.info(line);
    else
        log.error(line);
    return true;
}

// Puts the last-good copy in the damaged database's place (already moved aside). False when
// there is no good copy or it could not be copied.
bool restoreLastGood(const fs::path& folder, const fs::path& path, const Reporter& log) {
    const fs::path copy = folder / SaveStore::kLastGoodName;
    if (!fileIsGoodCopy(copy)) return false;
    const fs::path tmp = path.string() + ".restoring";
    std::error_code ec;
    // Whatever stands at the temporary name goes first (a link is removed, not followed).
    fs::remove(tmp, ec);
    fs::copy_file(copy, tmp, ec);
    if (!ec) {
        syncFile(tmp);
        fs::rename(tmp, path, ec);
    }
    if (ec) {
        log.error("could not restore " + copy.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    savesql::syncFolder(folder);
    return true;
}

// Makes the tables, and takes over the old per-file saves when there are any (one transaction
// each, so a cut-short start leaves either nothing or everything).
bool makeLayout(sqlite3* db, bool legacyFollows, const fs::path& path, const Reporter& log) {
    std::string why;
    std::string sql = std::string("BEGIN IMMEDIATE;") + kLayout;
    if (!legacyFollows)
        sql +=
            std::string("INSERT INTO save_meta(key, value) VALUES('") + kLegacyImportKey + "', 0);";
    sql += "COMMIT;";
    if (savesql::exec(db, sql.c_str(), &why)) return true;
    savesql::exec(db, "ROLLBACK");
    log.error("cannot make the tables of " + path.string() + ": " + why);
    return false;
}

// The old one-file-per-save layout, imported once into this database, then moved to legacy/.
void takeOverLegacy(sqlite3* db, const fs::path& folder, const Reporter& log) {
    const std::vector<LegacyFile> files = findLegacySaves(folder);
    if (files.empty()) return;
    int rc = SQLITE_OK;
    const std::string done =
        savesql::queryText(db, "SELECT value FROM save_meta WHERE key = 'legacy-import'", &rc);
    if (rc == SQLITE_OK) {
        // Taken over before, the move cut short (or old files put back): not imported again.
        log.warning(std::to_string(files.size()) +
                    " old save files found after the takeover; moved to " +
                    SaveStore::kLegacyFolder + "/ without importing them");
        moveLegacySaves(folder, files, log);
        return;
    }
    std::string why;
    int imported = 0;
    bool ok = savesql::exec(db, "BEGIN IMMEDIATE", &why) &&
              importLegacySaves(db, files, log, imported, why);
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, "INSERT INTO save_meta(key, value) VALUES(?1, ?2)", -1, &st,
                                nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_bind_text(st, 1, kLegacyImportKey, -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, imported);
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        if (!ok) why = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    ok = ok && savesql::exec(db, "COMMIT", &why);
    if (!ok) {
        savesql::exec(db, "ROLLBACK");
        log.error("could not take over the old save files: " + why + "; they stay in place");
        return;
    }
    moveLegacySaves(folder, files, log);
    log.info("took over " + std::to_string(imported) + " of " + std::to_string(files.size()) +
             " old save files (one file per save) into " + SaveStore::kDatabaseName +
             "; the old files are in " + SaveStore::kLegacyFolder + "/");
}

}  // namespace

Database::Database(sqlite3* db, fs::path path, int checkpointAfterPages, const Reporter& log)
    : db_(db),
      path_(std::move(path)),
      checkpointAfterPages_(checkpointAfterPages),
      log_(log),
      mark_(path_),
      checkpointer_(path_, checkpointAfterPages, mark_) {
    sqlite3_wal_hook(db_, &Database::onCommit, this);
    // A write that meets the background thread's short restart of the log retries often.
    savesql::retryBusyBriefly(db_);
}

Database::~Database() {
    // The thread's connection goes first: this one, the last, folds the log in as it closes.
    checkpointer_.waitIdle();
    sqlite3_wal_hook(db_, nullptr, nullptr);
    for (sqlite3_stmt* st :
         {st_.upsert, st_.registerFile, st_.get, st_.keys, st_.deleteKey, st_.deleteRows,
          st_.forgetFile, st_.hasFile, st_.all, st_.begin, st_.commit, st_.rollback})
        sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

int Database::onCommit(void* self, sqlite3* db, const char*, int pages) {
    auto* d = static_cast<Database*>(self);
    // The commit is marked before it is reported done (see WalMark). When it cannot be, the
    // log is folded into the database at once, where no mark is needed; failing that, the
    // commit is reported failed, as its next start would not take the log it lies in.
    if (const std::string why = d->mark_.committed(pages); !why.empty()) {
        d->log_.error("could not mark the log's last commit (" + why +
                      "); folding the log into the database instead");
        if (!d->checkpoint(d->log_)) return SQLITE_IOERR;
        return SQLITE_OK;
    }
    // Writes that never pause leave the thread no quiet moment: far past its mark, the writer
    // folds the log in itself, which bounds the log whatever happens.
    if (pages >= d->checkpointAfterPages_ * kForceFactor) {
        d->checkpointer_.waitIdle();
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    d->checkpointer_.committed(pages);
    return SQLITE_OK;
}

bool Database::checkpoint(const Reporter& log) {
    checkpointer_.waitIdle();
    if (const std::string e = checkpointer_.takeError(); !e.empty()) log.error(e);
    // TRUNCATE: the log is copied into the file, the file synced, and the log emptied.
    mark_.beforeFold();
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // A copy of the log just folded in must not be taken for one still to apply.
        if (const std::string why = mark_.folded(); !why.empty())
            log.error("could not mark the log as folded in: " + why);
        return true;
    }
    log.error("checkpoint of " + path_.string() + " failed: " + sqlite3_errmsg(db_));
    return false;
}

bool Database::hasLastGoodCopy() const {
    return savedb::hasLastGoodCopy(path_.parent_path());
}

bool Database::holdsAFarm() {
    return savedb::holdsAFarm(db_);
}

std::string Database::takeLastGoodCopy(const Reporter& log) {
    const fs::path folder = path_.parent_path();
    const fs::path copy = folder / SaveStore::kLastGoodName;
    const fs::path tmp = copy.string() + ".tmp";
    std::error_code ec;
    removeTemporaryCopy(tmp);
    sqlite3* dest = nullptr;
    std::string why;
    bool keepOld = false;
    int rc = sqlite3_open_v2(
        tmp.string().c_str(), &dest,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", db_, "main");
        rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(dest);
        if (b) sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE) {
            // The copy is a plain file with no log of its own, checked before it counts.
            const std::string mode = savesql::queryText(dest, "PRAGMA journal_mode=DELETE", &rc);
            const std::string check = savesql::queryText(dest, "PRAGMA quick_check", &rc);
            if (mode != "delete")
                why = "the copy cannot leave its write-ahead log (" +
                      std::string(sqlite3_errmsg(dest)) + ")";
            else if (check != "ok")
                why = "the copy failed its check: " +
                      (check.empty() ? std::string(sqlite3_errmsg(dest)) : check.substr(0, 200));
            else if (!savedb::holdsAFarm(dest))
                keepOld = true;  // nothing saved yet: the copy before stays
        } else {
            why = sqlite3_errmsg(dest);
        }
    } else {
        why = dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(dest);
    if (keepOld && why.empty()) {
        log.info("no saved value yet: the last-good copy is kept as it was");
        removeTemporaryCopy(tmp);
        return {};
    }
    // A link at the copy's name is replaced by the rename, never written through.
    if (why.empty()) fs::rename(tmp, copy, ec);
    if (!why.empty() || ec) {
        if (why.empty()) why = ec.message();
        log.error("could not take the last-good copy " + copy.string() + ": " + why);
        removeTemporaryCopy(tmp);
        return why;
    }
    savesql::syncFolder(folder);
    return {};
}

Opened openDatabase(const fs::path& folder, bool create, int checkpointAfterPages,
                    const Reporter& log, const std::string& damageSeen) {
    Opened out;
    const fs::path path = folder / SaveStore::kDatabaseName;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    const bool exists = fs::exists(status);
    if (ec && status.type() != fs::file_type::not_found) {
        log.error("cannot look at " + path.string() + ": " + ec.message());
        return out;
    }
    if (!exists) {
        if (!create && findLegacySaves(folder).empty()) {
            out.nothingThere = true;
            return out;
        }
        fs::create_directories(folder, ec);
        if (ec) {
            log.error("cannot make the folder " + folder.string() + ": " + ec.message());
            return out;
        }
    }

    Connection conn;
    bool empty = false;
    std::string why;
    Check c = Check::Broken;
    if (const std::string link = linkAmongDatabaseFiles(path); !link.empty()) {
        why = link + " is a link (the save folder's files are never followed elsewhere)";
    } else if (exists && !damageSeen.empty()) {
        // Opened again through the checks it would pass again, and fail at the next read.
        why = "a read met damage the quick check at opening missed: " + damageSeen;
    } else {
        // Before SQLite sees the log: one that is not the log the game last wrote is not applied.
        if (const LogCheck found = checkLog(path);
            found.finding == LogFinding::NotOurs || found.finding == LogFinding::Unconfirmed) {
            if (!setLogAside(path, found, log)) return out;
            if (found.finding == LogFinding::NotOurs) out.recovery = SaveRecovery::LogSetAside;
        }
        // A file that was there but holds no table is not a making cut short once a farm has
        // been kept (an emptied or truncated file): it is damage, and the last-good copy comes
        // back.
        c = openChecked(path, conn, empty, why, log, exists && hasLastGoodCopy(folder));
    }
    if (c == Check::Broken) {
        const std::string damage = why;
        const std::string moved = savesql::moveAside(path, log);
        if (moved.empty()) return out;
        // The mark named the log that went aside with the file.
        fs::remove(markPath(path), ec);
        bool restored = restoreLastGood(folder, path, log);
        if (restored) {
            c = openChecked(path, conn, empty, why, log);
            if (c == Check::Broken) {
                if (savesql::moveAside(path, log).empty()) return out;
                restored = false;
            }
        }
        out.recovery = restored ? SaveRecovery::RestoredFromCopy : SaveRecovery::StartedEmpty;
        log.error(path.filename().string() + " was not readable (" + damage + "); moved aside to " +
                  moved + "; " +
                  (restored ? std::string("restored the last-good copy ") + SaveStore::kLastGoodName
                            : std::string("no good copy to restore, the save starts empty")));
        if (!restored) {
            // An empty save needs no file until its first write.
            if (!create) {
                out.nothingThere = findLegacySaves(folder).empty();
                return out;
            }
            c = openChecked(path, conn, empty, why, log);
        }
    }
    if (c != Check::Ok) return out;
    if (empty && !makeLayout(conn.db, !findLegacySaves(folder).empty(), path, log)) return out;
    takeOverLegacy(conn.db, folder, log);

    auto db = std::make_unique<Database>(conn.release(), path, checkpointAfterPages, log);
    // A log left by a run that was cut short is folded in now, before play.
    db->checkpoint(log);
    Statements& s = db->statements();
    for (const StatementSql& st : kStatements)
        if (sqlite3_prepare_v3(db->handle(), st.sql, -1, SQLITE_PREPARE_PERSISTENT, &(s.*st.slot),
                               nullptr) != SQLITE_OK) {
            log.error("cannot prepare the statements of " + path.string() + ": " +
                      sqlite3_errmsg(db->handle()));
            return out;
        }
    out.db = std::move(db);
    return out;
}

}  // namespace engine::savedb

namespace engine::savedb {

std::string readOnly(const fs::path& folder, std::vector<StoredRow>& rows) {
    rows.clear();
    const fs::path path = folder / SaveStore::kDatabaseName;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        // No database (yet): nothing saved, unless the folder itself cannot be looked into.
        const fs::file_status dir = fs::status(folder, ec);
        if (dir.type() == fs::file_type::not_found) return {};
        if (ec) return "cannot look into " + folder.string() + ": " + ec.message();
        return {};
    }
    if (ec) return "cannot look at " + path.string() + ": " + ec.message();
    if (fs::is_symlink(st)) return path.string() + " is a link (never followed)";
    if (const std::string link = linkAmongDatabaseFiles(path); !link.empty())
        return link + " is a link (never followed)";

    // Without a log the file is read as it stands (immutable: SQLite makes no -shm or -wal
    // beside it). With one, a read-only connection reads the log too, through its index.
    const fs::path wal = path.string() + "-wal";
    bool logWaits = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
    if (logWaits) {
        // Read as the next start would: a log that is not the database's own is not applied.
        const LogCheck found = checkLog(path);
        if (found.finding == LogFinding::NotOurs)
            return wal.string() + " is not the log the game last wrote (" + found.why +
                   "); the game sets it aside at its next start";
        if (found.finding == LogFinding::Unconfirmed) logWaits = false;
    }
    Connection c;
    std::string why;
    std::string check;
    std::string uri = "file:";
    for (char ch : path.string()) {
        // The characters a URI gives a meaning to are written as %XX.
        if (ch == '%' || ch == '?' || ch == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(ch));
            uri += hex;
        } else {
            uri += ch;
        }
    }
    const std::string name = logWaits ? path.string() : uri + "?immutable=1";
    int rc =
        sqlite3_open_v2(name.c_str(), &c.db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(c.db, 1);
        check = savesql::queryText(c.db, "PRAGMA quick_check", &rc);
    }
    if (rc != SQLITE_OK) {
        const std::string msg = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
        if (savesql::isBrokenCode(rc) || (c.db && savesql::isBrokenCode(sqlite3_errcode(c.db))))
            return path.string() + " is damaged (" + msg +
                   "); the game restores its last-good copy at its next start";
        return "cannot read " + path.string() + ": " + msg;
    }
    if (check != "ok")
        return path.string() + " is damaged (integrity check: " + check.substr(0, 200) +
               "); the game restores its last-good copy at its next start";
    if (savesql::queryText(c.db, "SELECT count(*) FROM sqlite_master", &rc) == "0") return {};
    if (!hasOurLayout(c.db)) return path.string() + " is not a save database of this game";
    sqlite3_stmt* q = nullptr;
    rc = sqlite3_prepare_v2(
        c.db, "SELECT file, key, type, value FROM save_values ORDER BY file, seq", -1, &q, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(q)) == SQLITE_ROW)
            rows.push_back({columnText(q, 0), columnText(q, 1), savecheck::readStored(q, 2, 3)});
    }
    why = rc == SQLITE_DONE ? std::string()
                            : "cannot read " + path.string() + ": " + sqlite3_errmsg(c.db);
    sqlite3_finalize(q);
    if (!why.empty()) rows.clear();
    return why;
}

}  // namespace engine::savedb
