/*
 * Brings saves kept as one SQLite file each into a single database in three steps: list the .sav
 * files, copy their rows, move the files into a subfolder. The caller commits between the copy and
 * the move, so that a failed copy leaves the old files in place. A file that cannot be read is
 * logged and skipped by the copy, but still moved with the rest when the same list is passed on.
 */
#include "engine/save/LegacySaves.h"

#include <algorithm>
#include <system_error>

#include "engine/save/SaveStore.h"

namespace engine::savedb {

namespace fs = std::filesystem;
using savesql::columnText;

namespace {

// The empty suffix is the save file itself; the others are the files SQLite keeps beside it.
constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};

// Closing a null handle is a no-op, so a failed open needs no special case.
struct Source {
    sqlite3* db = nullptr;
    ~Source() { sqlite3_close_v2(db); }
};

struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

// Opens an old file as found: its -wal is read but not folded into it on close. Empty `why`
// and `rows` false: a file whose making was cut short (no tables), an empty save.
bool openOld(const LegacyFile& f, Source& src, bool& hasTable, std::string& why) {
    // Without the create flag, a file that has vanished is an error, not a new empty database.
    int rc = sqlite3_open_v2(f.path.string().c_str(), &src.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        why = src.db ? sqlite3_errmsg(src.db) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_db_config(src.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(src.db, 2000);
    const std::string check = savesql::queryText(src.db, "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK || check != "ok") {
        why = rc != SQLITE_OK ? sqlite3_errmsg(src.db) : "integrity check: " + check.substr(0, 200);
        std::replace(why.begin(), why.end(), '\n', ' ');
        return false;
    }
    const std::string objects =
        savesql::queryText(src.db, "SELECT count(*) FROM sqlite_master", &rc);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(src.db);
        return false;
    }
    hasTable = objects != "0";
    if (!hasTable) return true;
    std::vector<std::string> cols;
    Statement st;
    // A missing table yields no rows, so it fails the comparison below like a wrong layout.
    sqlite3_prepare_v2(src.db, "SELECT name FROM pragma_table_info('save_values')", -1, &st.st,
                       nullptr);
    while (st.st && sqlite3_step(st.st) == SQLITE_ROW)
        cols.push_back(columnText(st.st, 0));
    // Sorted, so the order the columns were declared in does not matter.
    std::sort(cols.begin(), cols.end());
    if (cols != std::vector<std::string>{"key", "seq", "type", "value"}) {
        why = "no save_values table of this game";
        return false;
    }
    return true;
}

}  // namespace

std::vector<LegacyFile> findLegacySaves(const fs::path& folder) {
    std::vector<LegacyFile> out;
    std::error_code ec;
    // A missing folder sets `ec` and gives an empty list rather than an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".sav" || !savesql::validName(p.stem().string())) continue;
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) out.push_back({p.stem().string(), p});
    }
    // Directory order is unspecified; sorting gives the import a fixed order.
    std::sort(out.begin(), out.end(),
              [](const LegacyFile& a, const LegacyFile& b) { return a.name < b.name; });
    return out;
}

bool importLegacySaves(sqlite3* target, const std::vector<LegacyFile>& files,
                       const savesql::Reporter& log, int& imported, std::string& why) {
    imported = 0;
    Statement insert, registerFile;
    if (sqlite3_prepare_v2(target,
                           "INSERT INTO save_values(file, key, type, value) VALUES(?1, ?2, ?3, ?4)",
                           -1, &insert.st, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(target,
                           "INSERT INTO save_files(name) VALUES(?1) ON CONFLICT(name) DO NOTHING",
                           -1, &registerFile.st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(target);
        return false;
    }
    // Resets after each step, so the statement can be bound and run again for the next row.
    auto step = [&](sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) why = sqlite3_errmsg(target);
        return rc == SQLITE_DONE;
    };
    for (const LegacyFile& f : files) {
        Source src;
        bool hasTable = false;
        std::string problem;
        if (!openOld(f, src, hasTable, problem)) {
            log.error("the old save file " + f.path.filename().string() + " is not readable (" +
                      problem + "); kept in " + SaveStore::kLegacyFolder + "/ without importing");
            continue;
        }
        // Registered even when there are no rows to copy, so an empty save still exists in the new
        // database.
        savesql::bindText(registerFile.st, 1, f.name);
        if (!step(registerFile.st)) return false;
        if (hasTable) {
            Statement rows;
            // The old `seq` is not copied; reading in its order makes the target number the rows
            // afresh in the same sequence: 3, 7, 9 become 1, 2, 3 in an empty table.
            sqlite3_prepare_v2(src.db, "SELECT key, type, value FROM save_values ORDER BY seq", -1,
                               &rows.st, nullptr);
            int rc;
            while (rows.st && (rc = sqlite3_step(rows.st)) == SQLITE_ROW) {
                savesql::bindText(insert.st, 1, f.name);
                sqlite3_bind_value(insert.st, 2, sqlite3_column_value(rows.st, 0));
                sqlite3_bind_value(insert.st, 3, sqlite3_column_value(rows.st, 1));
                // Bound as a value, not as text, so an integer stays an integer and a real stays a
                // real.
                sqlite3_bind_value(insert.st, 4, sqlite3_column_value(rows.st, 2));
                if (!step(insert.st)) return false;
            }
        }
        ++imported;
    }
    return true;
}

void moveLegacySaves(const fs::path& folder, const std::vector<LegacyFile>& files,
                     const savesql::Reporter& log) {
    const fs::path legacy = folder / SaveStore::kLegacyFolder;
    std::error_code ec;
    fs::create_directories(legacy, ec);
    if (ec) {
        log.error("could not make " + legacy.string() + ": " + ec.message() +
                  "; the old save files stay where they are");
        return;
    }
    for (const LegacyFile& f : files) {
        // A name already taken in legacy/ gets a number: nothing there is overwritten.
        std::string target = (legacy / f.path.filename()).string();
        // With Main.sav taken, this tries Main.sav.2, then Main.sav.3.
        for (int n = 2; fs::exists(target, ec); ++n)
            target = (legacy / f.path.filename()).string() + "." + std::to_string(n);
        // The companions take the same numbered name, as SQLite finds a log by the database's name
        // plus suffix: Main.sav.2-wal goes with Main.sav.2.
        for (const char* suffix : kCompanions) {
            const fs::path from = f.path.string() + suffix;
            if (!fs::exists(from, ec)) continue;
            fs::rename(from, target + suffix, ec);
            if (ec) log.error("could not move " + from.string() + " into legacy/: " + ec.message());
        }
    }
    // A rename changes both the folder it leaves and the one it enters.
    savesql::syncFolder(legacy);
    savesql::syncFolder(folder);
}

}  // namespace engine::savedb
