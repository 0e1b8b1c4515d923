#include "engine/save/SaveStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/save/SaveChecks.h"
#include "engine/save/SaveDatabase.h"
#include "engine/save/SaveSchema.h"
#include "engine/save/SaveSql.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace engine {

namespace fs = std::filesystem;
using savesql::inQuotes;

using savecheck::Stored;
using savecheck::where;

struct SaveStore::Impl {
    fs::path folder;
    savesql::Reporter log;
    savecheck::ReadChecks checks{log};
    int checkpointAfterPages = kDefaultCheckpointAfterPages;
    std::unique_ptr<savedb::Database> db;
    // A read found no database and nothing to take over. The folder is this game's own, so
    // none appears until this store writes: reads give their defaults without looking again
    // (a farm's load reads some hundred keys) until a write or closeAll().
    bool nothingThere = false;
    SaveRecovery recovery = SaveRecovery::None;
    // A statement met a damaged database: it is closed once no transaction needs it, and the
    // next use takes it as damaged (the recovery: moved aside, the last-good copy restored).
    bool damaged = false;
    std::string damage;  // what SQLite said of it

    // The transaction under way: how many Transaction objects are open, whether SQLite's one
    // has begun (at the first write), and what failed inside it.
    int depth = 0;
    std::uint64_t generation = 0;
    bool sqlBegun = false;
    int lockFd = -1;  // saves.lock, held while this store has claimed the folder
    bool failed = false;
    std::string failure;
    int writes = 0;
    std::string copyProblem;  // why the last-good copy was last not taken

    bool checkName(std::string_view name) const {
        if (savesql::validName(name)) return true;
        log.error("refused file name " + inQuotes(name) + " (only letters, digits, '_' and '-')");
        return false;
    }

    // A write refused before it reached the database: inside a transaction the action it
    // belongs to is incomplete, so all of it rolls back.
    void refusedWrite(const std::string& why) {
        // Only the first failure is kept, since later ones mostly follow from it. Outside a
        // transaction there is nothing to undo and the refusal ends here.
        if (depth > 0 && !failed) {
            failed = true;
            failure = why;
        }
    }

    // The open database. A read when there is none gives null (nothing is made); a write makes
    // the folder and the file.
    savedb::Database* open(bool forWrite) {
        if (db) return db.get();
        if (nothingThere && !forWrite) return nullptr;
        savedb::Opened o =
            savedb::openDatabase(folder, forWrite, checkpointAfterPages, log, damage);
        damage.clear();
        if (o.recovery != SaveRecovery::None) recovery = o.recovery;
        db = std::move(o.db);
        nothingThere = !db && o.nothingThere;
        return db.get();
    }

    // Waits for depth 0 because finishOutermost still needs the rollback statement. The reset
    // destroys the Database, so a pointer or statement taken from it is dead afterwards.
    void closeIfDamaged() {
        if (damaged && depth == 0) {
            db.reset();
            damaged = false;
        }
    }

    // Runs a cached statement: bind() fills it, onRow(stmt) sees each row and returns false to
    // stop. `what` only makes the log line on failure. False when SQLite failed; that is logged
    // (and remembered as the transaction's failure).
    template <class Bind, class Row>
    bool run(sqlite3_stmt* st, const std::string& what, Bind bind, Row onRow) {
        bind(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!onRow(st)) {
                rc = SQLITE_DONE;
                break;
            }
        const int code = sqlite3_extended_errcode(db->handle());
        const std::string msg = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db->handle());
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc == SQLITE_DONE) return true;
        if (savesql::isBrokenCode(code)) {
            damaged = true;
            damage = msg;
        }
        log.error(what + ": " + msg);
        if (depth > 0 && !failed) {
            failed = true;
            failure = what + ": " + msg;
        }
        closeIfDamaged();
        return false;
    }

    // For statements with no parameters and no rows of interest, such as begin and commit.
    bool step(sqlite3_stmt* st, const std::string& what) {
        return run(
            st, what, [](sqlite3_stmt*) {}, [](sqlite3_stmt*) { return true; });
    }

    // The writes of one call: inside a transaction they join it; outside they are a
    // transaction of their own, committed here.
    template <class Body>
    void writeRows(const std::string& what, Body body) {
        // With no Transaction open, this call begins, runs body and commits or rolls back by
        // itself. Otherwise it only adds to the open transaction, and finishOutermost settles the
        // outcome.
        const bool implicit = depth == 0;
        if (!implicit && failed) return;  // the whole is bound to roll back: nothing more goes in
        savedb::Database* d = open(true);
        if (!d) {
            if (!implicit) fail(what + ": the save database is not available");
            return;
        }
        // SQLite's transaction starts at the first write, so a Transaction that only reads never
        // begins one. Of three writes in one Transaction, the first runs BEGIN and the other two
        // find sqlBegun set.
        if (!sqlBegun) {
            if (!step(d->statements().begin, what + ": could not begin")) return;
            sqlBegun = true;
        }
        ++writes;
        const bool ok = body(d->statements());
        // Inside a transaction a failed body needs no handling here: run() has set failed already,
        // and the next writeRows returns at its top.
        if (!implicit) return;
        if (ok) {
            if (step(d->statements().commit, what + ": could not commit")) {
                sqlBegun = false;
                writes = 0;
                afterCommit();
                return;
            }
        }
        // Reached when the body failed and when the commit failed. If run() has closed a damaged
        // database meanwhile, rollback() finds db null and only clears sqlBegun.
        rollback();
        writes = 0;
        closeIfDamaged();
    }

    // Marks the transaction as failed whatever the depth, so it may be called only while one is
    // open; otherwise the mark would stay and doom the next one. Unlike refusedWrite, it also
    // logs.
    void fail(const std::string& why) {
        log.error(why);
        if (!failed) {
            failed = true;
            failure = why;
        }
    }

    void rollback() {
        // After some errors SQLite has rolled back by itself already.
        if (sqlBegun && db && !sqlite3_get_autocommit(db->handle())) {
            // Stepped directly and not through run(), so that its result neither logs nor changes
            // the failure recorded before.
            sqlite3_step(db->statements().rollback);
            sqlite3_reset(db->statements().rollback);
        }
        sqlBegun = false;
    }

    // The commit has succeeded by now, so an error from the checkpointer is only logged and does
    // not change the caller's result.
    void afterCommit() {
        if (!db) return;
        if (const std::string e = db->checkpointer().takeError(); !e.empty()) log.error(e);
    }

    // Ends the outermost transaction; true when its writes were committed.
    bool finishOutermost(bool commit) {
        bool ok = false;
        // depth counts the outermost one as well, so anything above 1 means that an inner
        // Transaction is still open and its part may be incomplete.
        if (depth > 1) {
            log.error(
                "the outermost transaction ended while an inner one was open; all of it "
                "rolled back");
            commit = false;
        }
        if (commit && !failed) {
            // Without a write no BEGIN was run, so there is nothing to commit and the empty
            // transaction counts as committed.
            ok = !sqlBegun ||
                 step(db->statements().commit, "a transaction of " + std::to_string(writes) +
                                                   " writes could not commit and was rolled back");
            if (ok)
                afterCommit();
            else
                rollback();  // the failure is logged already
            sqlBegun = false;
        } else {
            // Covers both a commit refused because something inside failed and an end without
            // commit. Only the first is an error; the second is logged as information, and only if
            // there were writes.
            rollback();
            if (commit)
                log.error("a transaction of " + std::to_string(writes) +
                          " writes was rolled back: " + failure);
            else if (writes > 0)
                log.info("rolled back " + std::to_string(writes) +
                         " writes of a transaction that was not committed");
        }
        // Set to 0 and not counted down, since inner ones may still be open. With depth 2 the
        // outer end leaves 0 and a new generation; the inner object then sees the mismatch and
        // does not lower depth below 0.
        depth = 0;
        ++generation;
        failed = false;
        failure.clear();
        writes = 0;
        // Must come after depth is 0, or a damaged database would stay open.
        closeIfDamaged();
        return ok;
    }

    // A typed read: the stored value when it is there with the wanted type (brought into the
    // schema's range), else the default (the caller's, or the schema's).
    SaveValue read(std::string_view file, std::string_view key, SaveType want,
                   std::optional<SaveValue> callerDefault) {
        const SaveKeySpec* spec = checks.specFor(file, key, want, false);
        SaveValue def;
        def.type = want;
        // The caller's default goes before the schema's. With neither, def keeps the wanted type
        // and the value a new SaveValue starts with.
        if (callerDefault)
            def = *callerDefault;
        else if (spec)
            def = checks.defaultOf(*spec);
        return checks.check(file, key, want, spec, def, find(file, key));
    }

    // Empty for a missing key, but also for a refused name, a missing database and a failed read,
    // so callers cannot tell these apart; the failures are logged.
    std::optional<Stored> find(std::string_view file, std::string_view key) {
        if (!checkName(file)) return std::nullopt;
        savedb::Database* d = open(false);
        if (!d) return std::nullopt;
        std::optional<Stored> found;
        run(
            d->statements().get, "could not read " + where(file, key),
            [&](sqlite3_stmt* st) {
                savesql::bindText(st, 1, file);
                savesql::bindText(st, 2, key);
            },
            [&](sqlite3_stmt* st) {
                // One row is all that is needed, so false ends the statement after it.
                found = savecheck::readStored(st, 0, 1);
                return false;
            });
        return found;
    }

    // bindValue gets the statement and the number of the value's parameter, so one method serves
    // all types. The file's registration and the row go into the same transaction: if either
    // fails, neither is kept.
    template <class BindValue>
    void write(std::string_view file, std::string_view key, SaveType type, BindValue bindValue) {
        dieBeforeWriteIfAsked();
        if (!checkName(file)) return refusedWrite("refused file name " + inQuotes(file));
        // The result is not used: the value is stored as given, and the schema's range is applied
        // when it is read.
        checks.specFor(file, key, type, true);
        const std::string what = "could not write " + where(file, key);
        writeRows(what, [&](savedb::Statements& st) {
            return run(
                       st.registerFile, what,
                       [&](sqlite3_stmt* s) { savesql::bindText(s, 1, file); },
                       [](sqlite3_stmt*) { return true; }) &&
                   run(
                       st.upsert, what,
                       [&](sqlite3_stmt* s) {
                           savesql::bindText(s, 1, file);
                           savesql::bindText(s, 2, key);
                           sqlite3_bind_text(s, 3, saveTypeName(type), -1, SQLITE_STATIC);
                           bindValue(s, 4);
                       },
                       [](sqlite3_stmt*) { return true; });
        });
    }

    // The crash tests' kill switch: with EGGFARM_DIE_AT_WRITE=N in the environment the process
    // kills itself just before its N-th write, wherever that falls (inside a transaction or
    // between two), as a phone ending the app at that moment would.
    static void dieBeforeWriteIfAsked() {
        // Read once per process. Unset, or text without a leading number, gives 0, which switches
        // the kill off.
        static const long dieAt = [] {
            const char* v = std::getenv("EGGFARM_DIE_AT_WRITE");
            return v ? std::strtol(v, nullptr, 10) : 0L;
        }();
        static long writes = 0;
        // With 3, the first two calls of write() pass and the third dies before it touches the
        // database. The count is shared by all stores of the process; deletes and probe() do not
        // add to it.
        if (dieAt > 0 && ++writes == dieAt) std::raise(SIGKILL);
    }

    // Whether the folder can take the database, checked before anything is made there.
    std::string folderProblem() const {
        std::error_code ec;
        fs::path existing = folder;
        // Climbs to the nearest ancestor that exists, because that is where the missing folders
        // would be made. With only a present, a/b/c is judged by a.
        while (!existing.empty() && !fs::exists(existing, ec))
            existing = existing.parent_path();
        // A relative path of which no part exists ends up empty; it would be made in the working
        // directory.
        if (existing.empty()) existing = ".";
        if (!fs::is_directory(existing, ec))
            return existing == folder ? "it is not a folder"
                                      : existing.string() + " is not a folder";
#ifndef _WIN32
        // Making an entry in a folder takes the right to write to it and to pass through it.
        if (::access(existing.c_str(), W_OK | X_OK) != 0)
            return "no permission to write in " + existing.string();
        // A file that does not exist yet is no problem, as the folder check covers making it.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path p = (folder / kDatabaseName).string() + suffix;
            if (fs::exists(p, ec) && ::access(p.c_str(), R_OK | W_OK) != 0)
                return p.filename().string() + " is read-only";
        }
#endif
        return {};
    }
};

// ---- SaveStore ----------------------------------------------------------------------------

SaveStore::SaveStore(std::filesystem::path folder, Log* log) : impl_(std::make_unique<Impl>()) {
    // Nothing is opened or made on disk here; the first read or write does that.
    impl_->folder = std::move(folder);
    impl_->log.log = log;
}

SaveStore::~SaveStore() {
    if (impl_->depth > 0) impl_->finishOutermost(false);
    impl_->db.reset();
#ifndef _WIN32
    if (impl_->lockFd >= 0) ::close(impl_->lockFd);
#endif
}

std::string SaveStore::claimFolder() {
#ifndef _WIN32
    if (impl_->lockFd >= 0 || impl_->folder.empty()) return {};
    // A folder that cannot be made or written is not claimed here; probe() says why it fails.
    std::error_code ec;
    fs::create_directories(impl_->folder, ec);
    const fs::path lock = impl_->folder / kLockName;
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        impl_->log.warning("cannot open " + lock.string() +
                           " to claim the folder: " + std::strerror(errno));
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK)
            return "another copy of the game is running on the save folder " +
                   impl_->folder.string();
        impl_->log.warning("cannot lock " + lock.string() + ": " + std::strerror(e));
        return {};
    }
    impl_->lockFd = fd;
#endif
    return {};
}

const std::filesystem::path& SaveStore::folder() const {
    return impl_->folder;
}

void SaveStore::setSchema(const SaveSchema* schema) {
    impl_->checks.setSchema(schema);
}

const SaveSchema* SaveStore::schema() const {
    return impl_->checks.schema();
}

void SaveStore::setClock(const Clock* clock) {
    impl_->checks.setClock(clock);
}

// Inside a transaction the open database keeps its old setting, and the new one waits for the next
// opening.
void SaveStore::setCheckpointAfterPages(int pages) {
    impl_->checkpointAfterPages = pages;
    if (impl_->depth == 0) impl_->db.reset();  // reopens with it
}

namespace {
SaveValue whole(SaveType t, std::int64_t i) {
    SaveValue v;
    v.type = t;
    v.i = i;
    return v;
}
SaveValue moment(DateTime t) {
    SaveValue v = whole(SaveType::DateTime, t.micros());
    v.offset = t.offsetMinutes();
    v.zoned = true;
    return v;
}
// A moment read back: with its own offset, or (saved before offsets were kept) with the
// device's offset at that local time, the zone it was most likely written in.
DateTime momentOf(const SaveValue& v) {
    const DateTime local = DateTime::fromMicros(v.i);
    return local.withOffset(v.zoned ? v.offset : DateTime::localOffsetAt(local));
}
SaveValue floating(float f) {
    SaveValue v;
    v.type = SaveType::Float;
    v.f = f;
    return v;
}
}  // namespace

int SaveStore::getInt(std::string_view file, std::string_view key, int def) {
    return static_cast<int>(impl_->read(file, key, SaveType::Int, whole(SaveType::Int, def)).i);
}
std::int64_t SaveStore::getLong(std::string_view file, std::string_view key, std::int64_t def) {
    return impl_->read(file, key, SaveType::Long, whole(SaveType::Long, def)).i;
}
float SaveStore::getFloat(std::string_view file, std::string_view key, float def) {
    return static_cast<float>(impl_->read(file, key, SaveType::Float, floating(def)).f);
}
bool SaveStore::getBool(std::string_view file, std::string_view key, bool def) {
    return impl_->read(file, key, SaveType::Bool, whole(SaveType::Bool, def ? 1 : 0)).i != 0;
}
DateTime SaveStore::getDateTime(std::string_view file, std::string_view key, DateTime def) {
    return momentOf(impl_->read(file, key, SaveType::DateTime, moment(def)));
}

int SaveStore::getInt(std::string_view file, std::string_view key) {
    return static_cast<int>(impl_->read(file, key, SaveType::Int, std::nullopt).i);
}
std::int64_t SaveStore::getLong(std::string_view file, std::string_view key) {
    return impl_->read(file, key, SaveType::Long, std::nullopt).i;
}
float SaveStore::getFloat(std::string_view file, std::string_view key) {
    return static_cast<float>(impl_->read(file, key, SaveType::Float, std::nullopt).f);
}
bool SaveStore::getBool(std::string_view file, std::string_view key) {
    return impl_->read(file, key, SaveType::Bool, std::nullopt).i != 0;
}
DateTime SaveStore::getDateTime(std::string_view file, std::string_view key) {
    return momentOf(impl_->read(file, key, SaveType::DateTime, std::nullopt));
}

// The setters differ only in the type they name and the SQLite bind call they hand to Impl::write.
// They return nothing: a failure is logged and, inside a transaction, turns up as a false
// commit().
void SaveStore::setInt(std::string_view file, std::string_view key, int value) {
    impl_->write(file, key, SaveType::Int,
                 [&](sqlite3_stmt* st, int i) { sqlite3_bind_int64(st, i, value); });
}

void SaveStore::setLong(std::string_view file, std::string_view key, std::int64_t value) {
    impl_->write(file, key, SaveType::Long,
                 [&](sqlite3_stmt* st, int i) { sqlite3_bind_int64(st, i, value); });
}

void SaveStore::setFloat(std::string_view file, std::string_view key, float value) {
    // SQLite turns a NaN into NULL, so it could never read back; a NaN here is a bug upstream,
    // and the value saved before stays.
    if (std::isnan(value)) {
        const std::string why =
            std::string(file) + ": " + inQuotes(key) + " not written: NaN is not a savable float";
        impl_->log.warning(why);
        // Inside a transaction the refusal rolls back the other writes as well, so values that
        // belong together are not saved in part.
        impl_->refusedWrite(why);
        return;
    }
    // float -> double is exact, and so is the narrowing back on read.
    impl_->write(file, key, SaveType::Float, [&](sqlite3_stmt* st, int i) {
        sqlite3_bind_double(st, i, static_cast<double>(value));
    });
}

void SaveStore::setBool(std::string_view file, std::string_view key, bool value) {
    impl_->write(file, key, SaveType::Bool,
                 [&](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, i, value ? 1 : 0); });
}

void SaveStore::setDateTime(std::string_view file, std::string_view key, DateTime value) {
    // Written as text with its offset ("2026-12-22T10:00:00+09:00"): the instant and the local
    // date both survive a change of time zone.
    // A moment past the four-digit years (only a damaged value is) stays the plain local
    // microseconds of old saves, which keeps it exact.
    const bool fourDigits = value.year() >= 1 && value.year() <= 9999;
    const std::string text = value.isoWithOffset();
    impl_->write(file, key, SaveType::DateTime, [&](sqlite3_stmt* st, int i) {
        if (fourDigits)
            sqlite3_bind_text(st, i, text.c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(st, i, value.micros());
    });
}

// False also when the name is refused, no database exists or the query fails.
bool SaveStore::hasFile(std::string_view file) {
    if (!impl_->checkName(file)) return false;
    savedb::Database* d = impl_->open(false);
    if (!d) return false;
    bool found = false;
    impl_->run(
        d->statements().hasFile, "could not look for the file " + std::string(file),
        [&](sqlite3_stmt* st) { savesql::bindText(st, 1, file); },
        [&](sqlite3_stmt*) {
            found = true;
            return false;
        });
    return found;
}

// Asks only whether a row exists: a value of the wrong type or outside its range still counts.
bool SaveStore::hasKey(std::string_view file, std::string_view key) {
    return impl_->find(file, key).has_value();
}

// If the query fails part way, the names read up to then are returned; dumpAll gives nothing in
// that case.
std::vector<std::string> SaveStore::keys(std::string_view file) {
    std::vector<std::string> out;
    if (!impl_->checkName(file)) return out;
    savedb::Database* d = impl_->open(false);
    if (!d) return out;
    impl_->run(
        d->statements().keys, "could not list the keys of " + std::string(file),
        [&](sqlite3_stmt* st) { savesql::bindText(st, 1, file); },
        [&](sqlite3_stmt* st) {
            out.push_back(savesql::columnText(st, 0));
            return true;
        });
    return out;
}

void SaveStore::deleteFile(std::string_view file) {
    if (!impl_->checkName(file)) return impl_->refusedWrite("refused file name " + inQuotes(file));
    // Needed because writeRows opens for writing and would make a new database just to delete from
    // it.
    if (!impl_->open(false)) return;  // no database, no file
    const std::string what = "could not delete the file " + std::string(file);
    impl_->writeRows(what, [&](savedb::Statements& st) {
        auto bindFile = [&](sqlite3_stmt* s) { savesql::bindText(s, 1, file); };
        auto none = [](sqlite3_stmt*) { return true; };
        // The rows and the registration go in one transaction, so a file is never left with only
        // one of them removed.
        return impl_->run(st.deleteRows, what, bindFile, none) &&
               impl_->run(st.forgetFile, what, bindFile, none);
    });
}

// Runs only the delete of the row and not forgetFile, so removing the last key does not unregister
// the file as deleteFile does.
void SaveStore::deleteKey(std::string_view file, std::string_view key) {
    if (!impl_->checkName(file)) return impl_->refusedWrite("refused file name " + inQuotes(file));
    if (!impl_->open(false)) return;
    const std::string what = "could not delete " + where(file, key);
    impl_->writeRows(what, [&](savedb::Statements& st) {
        return impl_->run(
            st.deleteKey, what,
            [&](sqlite3_stmt* s) {
                savesql::bindText(s, 1, file);
                savesql::bindText(s, 2, key);
            },
            [](sqlite3_stmt*) { return true; });
    });
}

// All or nothing as far as SQLite goes: a query that fails half way gives an empty list. A row
// that cannot be understood is only left out, with a warning.
std::vector<SaveEntry> SaveStore::dumpAll() {
    std::vector<SaveEntry> out;
    savedb::Database* d = impl_->open(false);
    if (!d) return out;
    std::vector<SaveEntry> entries;
    const bool ok = impl_->run(
        d->statements().all, "could not list the saved values", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* st) {
            const std::string file = savesql::columnText(st, 0);
            const std::string key = savesql::columnText(st, 1);
            const Stored s = savecheck::readStored(st, 2, 3);
            // An unknown type name, or a stored value that does not suit its type, would have no
            // proper text, so it is caught before valueOf is used.
            const auto type = saveTypeFromName(s.typeName);
            if (!type || !savecheck::shapeFits(*type, s))
                impl_->log.warning(file + ": " + inQuotes(key) + " holds no valid value of type " +
                                   inQuotes(s.typeName));
            else
                entries.push_back({file, key, *type, saveValueText(savecheck::valueOf(*type, s))});
            return true;
        });
    if (ok) out = std::move(entries);
    return out;
}

std::string SaveStore::readAll(const std::filesystem::path& folder, std::vector<SaveEntry>& out) {
    out.clear();
    std::vector<savedb::StoredRow> rows;
    std::string why = savedb::readOnly(folder, rows);
    if (!why.empty()) return why;
    for (const savedb::StoredRow& r : rows) {
        const auto type = saveTypeFromName(r.stored.typeName);
        // Shown as stored: a value that is no value of its type is shown as its raw number or
        // text, so a damaged value is seen, not skipped.
        if (type && savecheck::shapeFits(*type, r.stored))
            out.push_back(
                {r.file, r.key, *type, saveValueText(savecheck::valueOf(*type, r.stored))});
        else
            out.push_back(
                {r.file, r.key, type.value_or(SaveType::Int),
                 "?" +
                     (r.stored.columnType == SQLITE_TEXT
                          ? r.stored.text
                          : (r.stored.columnType == SQLITE_INTEGER ? std::to_string(r.stored.i)
                                                                   : std::to_string(r.stored.d))) +
                     (type ? "" : " (type " + r.stored.typeName + ")")});
    }
    return {};
}

// Runs no SQL; it only counts. The first call finds depth 0 and makes the outermost object; a
// second one while that is open raises depth to 2 and makes an inner one.
SaveStore::Transaction SaveStore::transaction() {
    const bool outermost = impl_->depth == 0;
    ++impl_->depth;
    return Transaction(impl_.get(), impl_->generation, outermost);
}

bool SaveStore::inTransaction() const {
    return impl_->depth > 0;
}

// Tells in words why saving would not work, or gives an empty string. The cheap checks come first
// so that the reason is as exact as possible; open(true) may then make the folder and the
// database.
std::string SaveStore::probe() {
    if (impl_->depth > 0) return "a transaction is open";
    if (impl_->folder.empty()) return "no save folder was given";
    if (std::string why = impl_->folderProblem(); !why.empty()) return why;
    savedb::Database* d = impl_->open(true);
    if (!d) return "the save database cannot be opened (see the log)";
    if (sqlite3_db_readonly(d->handle(), "main") == 1)
        return std::string(kDatabaseName) + " is read-only";
    std::string why;
    // Uses SQL of its own and not writeRows, so the test can be rolled back without touching the
    // counters. IMMEDIATE asks for the write lock at once, so a lock held elsewhere shows up here.
    const bool ok = savesql::exec(d->handle(), "BEGIN IMMEDIATE", &why) &&
                    savesql::exec(d->handle(),
                                  "INSERT INTO save_meta(key, value) VALUES('probe', 1) "
                                  "ON CONFLICT(key) DO UPDATE SET value = value + 1",
                                  &why);
    // The test row is never meant to stay. If BEGIN itself failed there is no transaction, and a
    // ROLLBACK would only be another error.
    if (!sqlite3_get_autocommit(d->handle())) savesql::exec(d->handle(), "ROLLBACK");
    return ok ? std::string() : "a test write failed: " + why;
}

// The outcome is known only after an opening, so the database is opened first; a missing one is
// not made.
SaveRecovery SaveStore::recovery() {
    impl_->open(false);
    return impl_->recovery;
}

void SaveStore::flush() {
    if (!impl_->db) return;
    if (impl_->depth > 0) {
        impl_->log.error("flush inside a transaction; nothing flushed");
        return;
    }
    if (impl_->db->checkpoint(impl_->log))
        impl_->copyProblem = impl_->db->takeLastGoodCopy(impl_->log);
    else
        impl_->copyProblem = "the log could not be folded into the database (see the log)";
}

int SaveStore::damagedValues() const {
    return impl_->checks.damagedValues();
}

const std::string& SaveStore::lastGoodCopyProblem() const {
    return impl_->copyProblem;
}

bool SaveStore::ensureLastGoodCopy() {
    savedb::Database* d = impl_->open(false);
    if (!d || impl_->depth > 0 || d->hasLastGoodCopy() || !d->holdsAFarm()) return true;
    flush();
    return impl_->copyProblem.empty();
}

void SaveStore::closeAll() {
    if (impl_->depth > 0) {
        impl_->log.error("closeAll inside a transaction; the database stays open");
        return;
    }
    impl_->db.reset();
    impl_->nothingThere = false;
}

// ---- Transaction --------------------------------------------------------------------------

SaveStore::Transaction::Transaction(SaveStore::Impl* impl, std::uint64_t generation, bool outermost)
    : impl_(impl), generation_(generation), outermost_(outermost) {}

// The source loses its pointer, so exactly one object ends the transaction; destroying the
// moved-from one does nothing.
SaveStore::Transaction::Transaction(Transaction&& other) noexcept
    : impl_(std::exchange(other.impl_, nullptr)),
      generation_(other.generation_),
      outermost_(other.outermost_) {}

SaveStore::Transaction& SaveStore::Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        // What this object held so far ends without commit, which rolls it back, or dooms the
        // whole if it was an inner one.
        end(false);
        impl_ = std::exchange(other.impl_, nullptr);
        generation_ = other.generation_;
        outermost_ = other.outermost_;
    }
    return *this;
}

// A Transaction left by an early return or an exception counts as not committed. After commit()
// impl_ is null and this does nothing.
SaveStore::Transaction::~Transaction() {
    end(false);
}

// Works once: each path clears impl_, so a second call gives false. For an inner one, true only
// means that nothing has failed so far; its writes last only if the outermost commits.
bool SaveStore::Transaction::commit() {
    if (!impl_) return false;
    // Happens when the outermost ended first, which rolled everything back, so the answer is false
    // and the counters of a newer transaction are left alone.
    if (impl_->generation != generation_) {
        impl_ = nullptr;  // its outermost has ended already
        return false;
    }
    if (outermost_) {
        Impl* impl = std::exchange(impl_, nullptr);
        return impl->finishOutermost(true);
    }
    const bool ok = !impl_->failed;
    --impl_->depth;
    impl_ = nullptr;
    return ok;
}

void SaveStore::Transaction::end(bool committed) {
    if (!impl_) return;
    Impl* impl = std::exchange(impl_, nullptr);
    // A leftover inner object must not lower the depth of a transaction begun later.
    if (impl->generation != generation_) return;
    if (outermost_) {
        impl->finishOutermost(committed);
        return;
    }
    --impl->depth;
    // SQLite's transaction spans all levels, so an inner part cannot be undone alone; the whole is
    // marked as failed, and the outermost commit() rolls back and logs this reason.
    if (!committed && !impl->failed) {
        impl->failed = true;
        impl->failure = "an inner part of it ended without commit";
    }
}

}  // namespace engine
