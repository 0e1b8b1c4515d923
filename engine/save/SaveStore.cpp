#include "engine/save/SaveStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace fs = std::filesystem;

const char* saveTypeName(SaveType t) {
    switch (t) {
        case SaveType::Int:
            return "int";
        case SaveType::Long:
            return "long";
        case SaveType::Float:
            return "float";
        case SaveType::Bool:
            return "bool";
        case SaveType::DateTime:
            return "datetime";
    }
    return "?";
}

namespace {

// One row per key. `seq` is the rowid: an upsert keeps it, so keys list in the order first
// written. `value` has no declared type, so an INTEGER stays INTEGER and a REAL stays REAL.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS save_values("
    "seq INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, type TEXT NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO save_values(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kGet = "SELECT type, value FROM save_values WHERE key = ?1";
constexpr const char* kKeys = "SELECT key FROM save_values ORDER BY seq";
constexpr const char* kDelete = "DELETE FROM save_values WHERE key = ?1";
constexpr const char* kAll = "SELECT key, type, value FROM save_values ORDER BY seq";

constexpr int kBusyTimeoutMs = 2000;

bool validName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::optional<SaveType> typeFromName(std::string_view s) {
    for (SaveType t :
         {SaveType::Int, SaveType::Long, SaveType::Float, SaveType::Bool, SaveType::DateTime})
        if (s == saveTypeName(t)) return t;
    return std::nullopt;
}

bool isBrokenCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string inQuotes(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

std::string columnText(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, col)))
             : std::string();
}

void bindKey(sqlite3_stmt* st, int index, std::string_view key) {
    sqlite3_bind_text64(st, index, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A stored value as SQLite hands it back.
struct Stored {
    std::string typeName;
    int columnType = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
};

Stored readStored(sqlite3_stmt* st, int typeCol, int valueCol) {
    Stored s;
    s.typeName = columnText(st, typeCol);
    s.columnType = sqlite3_column_type(st, valueCol);
    s.i = sqlite3_column_int64(st, valueCol);
    s.d = sqlite3_column_double(st, valueCol);
    return s;
}

// Whether the stored column holds what its type name says (a hand-edited file may not).
bool shapeFits(SaveType t, const Stored& s) {
    switch (t) {
        case SaveType::Float:
            return s.columnType == SQLITE_FLOAT || s.columnType == SQLITE_INTEGER;
        case SaveType::Int:
            return s.columnType == SQLITE_INTEGER && s.i >= INT32_MIN && s.i <= INT32_MAX;
        case SaveType::Bool:
            return s.columnType == SQLITE_INTEGER && (s.i == 0 || s.i == 1);
        case SaveType::Long:
        case SaveType::DateTime:
            return s.columnType == SQLITE_INTEGER;
    }
    return false;
}

std::string printable(SaveType t, const Stored& s) {
    switch (t) {
        case SaveType::Int:
        case SaveType::Long:
            return std::to_string(s.i);
        case SaveType::Float: {
            char buf[64];
            const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(s.d));
            return std::string(buf, r.ptr);
        }
        case SaveType::Bool:
            return s.i != 0 ? "true" : "false";
        case SaveType::DateTime:
            return DateTime::fromMicros(s.i).iso();
    }
    return {};
}

}  // namespace

struct SaveStore::Impl {
    // One open save file: its connection and the statements every call reuses.
    struct Db {
        sqlite3* db = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* keys = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* all = nullptr;

        ~Db() {
            for (sqlite3_stmt* st : {upsert, get, keys, remove, all})
                sqlite3_finalize(st);
            sqlite3_close_v2(db);
        }
    };

    enum class Opened { Ok, Broken, Failed };

    fs::path folder;
    Log* log = nullptr;
    std::map<std::string, std::unique_ptr<Db>, std::less<>> open;

    void warn(const std::string& text) {
        if (log) log->warning(text);
    }
    void error(const std::string& text) {
        if (log) log->error(text);
    }

    fs::path pathOf(std::string_view name) const { return folder / (std::string(name) + ".sav"); }

    bool checkName(std::string_view name) {
        if (validName(name)) return true;
        error("save: refused file name " + inQuotes(name) + " (only letters, digits, '_' and '-')");
        return false;
    }

    // The open file, opening it on first use. A read of a file not on disk gives null; a write
    // makes the folder and the file. A file that turns out not to be a save is moved aside and
    // then counts as absent.
    Db* acquire(std::string_view name, bool forWrite) {
        if (!checkName(name)) return nullptr;
        if (auto it = open.find(name); it != open.end()) return it->second.get();
        const fs::path path = pathOf(name);
        std::error_code ec;
        if (fs::exists(path, ec)) {
            std::unique_ptr<Db> db;
            std::string why;
            switch (openDb(name, path, false, db, why)) {
                case Opened::Ok:
                    return open.emplace(std::string(name), std::move(db)).first->second.get();
                case Opened::Failed:
                    return nullptr;
                case Opened::Broken:
                    if (!moveAside(name, why)) return nullptr;
                    break;
            }
        } else if (ec) {
            error("save " + std::string(name) + ": cannot look at " + path.string() + ": " +
                  ec.message());
            return nullptr;
        }
        if (!forWrite) return nullptr;
        fs::create_directories(folder, ec);
        if (ec) {
            error("save " + std::string(name) + ": cannot make the folder " + folder.string() +
                  ": " + ec.message());
            return nullptr;
        }
        std::unique_ptr<Db> db;
        std::string why;
        const Opened r = openDb(name, path, true, db, why);
        if (r != Opened::Ok) {
            if (r == Opened::Broken)
                error("save " + std::string(name) + ": new file unusable: " + why);
            return nullptr;
        }
        return open.emplace(std::string(name), std::move(db)).first->second.get();
    }

    // Opens and checks one file. Broken: not a database, damaged, or another table layout.
    // Failed: an I/O problem (logged here); the file is left alone.
    Opened openDb(std::string_view name, const fs::path& path, bool create,
                  std::unique_ptr<Db>& out, std::string& why) {
        auto db = std::make_unique<Db>();
        const int flags =
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
        int rc = sqlite3_open_v2(path.string().c_str(), &db->db, flags, nullptr);
        auto failed = [&](const char* what) {
            const char* msg = db->db ? sqlite3_errmsg(db->db) : sqlite3_errstr(rc);
            if (isBrokenCode(rc)) {
                why = std::string(what) + ": " + msg;
                return Opened::Broken;
            }
            error("save " + std::string(name) + ": cannot open " + path.string() + " (" + what +
                  "): " + msg);
            return Opened::Failed;
        };
        if (rc != SQLITE_OK) return failed("open");
        sqlite3_extended_result_codes(db->db, 1);
        sqlite3_busy_timeout(db->db, kBusyTimeoutMs);
        // Until the file has passed the checks, closing must not fold a -wal into it (nor delete
        // that -wal): a file that fails is kept as found.
        sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // The first read of the file; a non-database fails here.
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db->db, "PRAGMA quick_check", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        const std::string check = rc == SQLITE_ROW ? columnText(st, 0) : std::string();
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) return failed("integrity check");
        if (check != "ok") {
            // The report is many lines; the log gets one.
            why = "integrity check: " + check.substr(0, 200);
            std::replace(why.begin(), why.end(), '\n', ' ');
            return Opened::Broken;
        }

        // A file with no tables is one whose making was cut short: it gets our table. A file
        // with tables must have ours, column for column.
        rc = sqlite3_prepare_v2(db->db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        const std::int64_t objects = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) return failed("read layout");
        if (objects > 0) {
            rc = sqlite3_prepare_v2(db->db, "SELECT name FROM pragma_table_info('save_values')", -1,
                                    &st, nullptr);
            std::vector<std::string> cols;
            if (rc == SQLITE_OK)
                while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                    cols.push_back(columnText(st, 0));
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) return failed("read layout");
            std::sort(cols.begin(), cols.end());
            if (cols != std::vector<std::string>{"key", "seq", "type", "value"}) {
                why = "no save_values table of this game";
                return Opened::Broken;
            }
        }

        rc = sqlite3_prepare_v2(db->db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        const std::string mode = rc == SQLITE_ROW ? columnText(st, 0) : std::string();
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) return failed("journal mode");
        if (mode != "wal") {
            error("save " + std::string(name) + ": " + path.string() +
                  " cannot use a write-ahead log (journal mode " + mode + ")");
            return Opened::Failed;
        }
        rc = sqlite3_exec(db->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed("synchronous");
        if (objects == 0) {
            rc = sqlite3_exec(db->db, kSchema, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return failed("make table");
        }
        sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        for (auto [sql, slot] : {std::pair{kUpsert, &db->upsert}, std::pair{kGet, &db->get},
                                 std::pair{kKeys, &db->keys}, std::pair{kDelete, &db->remove},
                                 std::pair{kAll, &db->all}}) {
            rc = sqlite3_prepare_v3(db->db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
            if (rc != SQLITE_OK) {
                why = std::string("unexpected layout: ") + sqlite3_errmsg(db->db);
                return Opened::Broken;
            }
        }
        out = std::move(db);
        return Opened::Ok;
    }

    // Renames <Name>.sav and its -wal/-shm to <Name>.sav.broken-<time>[-n] so nothing is lost,
    // and closes the file if it was open. False when the rename failed (the file stays put).
    bool moveAside(std::string_view name, const std::string& why) {
        open.erase(std::string(name));
        const fs::path path = pathOf(name);
        const std::string stamp = Clock{}.now().format("yyyyMMdd-hhmmss");
        const std::string base = path.string() + ".broken-" + stamp;
        std::string target = base;
        std::error_code ec;
        for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec) ||
                        fs::exists(target + "-shm", ec);
             ++n)
            target = base + "-" + std::to_string(n);
        fs::rename(path, target, ec);
        if (ec) {
            error("save " + std::string(name) + ": " + path.string() + " is not a readable save (" +
                  why + ") and could not be moved aside: " + ec.message());
            return false;
        }
        for (const char* companion : {"-wal", "-shm"}) {
            const fs::path from = path.string() + companion;
            if (!fs::exists(from, ec)) continue;
            fs::rename(from, target + companion, ec);
            if (ec)
                error("save " + std::string(name) + ": could not move aside " + from.string() +
                      ": " + ec.message());
        }
        error("save " + std::string(name) + ": " + path.string() + " is not a readable save (" +
              why + "); moved aside to " + fs::path(target).filename().string());
        return true;
    }

    // Runs a cached statement: bind() fills it, onRow(stmt) sees each row and returns false to
    // stop. `what` (and the key, when there is one) only make the log line on failure. The
    // statement is reset before anything else happens, so a damaged file can be moved aside (which
    // finalizes it). False when SQLite failed; that is logged.
    template <class Bind, class Row>
    bool run(std::string_view name, Db* db, sqlite3_stmt* st, const char* what,
             std::optional<std::string_view> key, Bind bind, Row onRow) {
        bind(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!onRow(st)) {
                rc = SQLITE_DONE;
                break;
            }
        const int code = sqlite3_extended_errcode(db->db);
        const std::string msg = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db->db);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc == SQLITE_DONE) return true;
        const std::string text =
            std::string(what) + (key ? " " + inQuotes(*key) : std::string()) + ": " + msg;
        if (isBrokenCode(code))
            moveAside(name, text);
        else
            error("save " + std::string(name) + ": " + text);
        return false;
    }

    template <class Bind>
    void write(std::string_view name, std::string_view key, SaveType type, Bind bindValue) {
        Db* db = acquire(name, true);
        if (!db) return;
        run(
            name, db, db->upsert, "could not write", key,
            [&](sqlite3_stmt* st) {
                bindKey(st, 1, key);
                sqlite3_bind_text(st, 2, saveTypeName(type), -1, SQLITE_STATIC);
                bindValue(st, 3);
            },
            [](sqlite3_stmt*) { return true; });
    }

    // The stored row of a key, if there is one.
    std::optional<Stored> find(std::string_view name, std::string_view key) {
        Db* db = acquire(name, false);
        if (!db) return std::nullopt;
        std::optional<Stored> found;
        run(
            name, db, db->get, "could not read", key,
            [&](sqlite3_stmt* st) { bindKey(st, 1, key); },
            [&](sqlite3_stmt* st) {
                found = readStored(st, 0, 1);
                return false;
            });
        return found;
    }

    // The stored value of a key when it is there with the wanted type.
    std::optional<Stored> read(std::string_view name, std::string_view key, SaveType want) {
        std::optional<Stored> s = find(name, key);
        if (!s) return std::nullopt;
        if (s->typeName != saveTypeName(want)) {
            warn("save " + std::string(name) + ": " + inQuotes(key) + " holds a " + s->typeName +
                 ", read as " + saveTypeName(want) + "; using the default");
            return std::nullopt;
        }
        if (!shapeFits(want, *s)) {
            warn("save " + std::string(name) + ": " + inQuotes(key) + " holds no valid " +
                 saveTypeName(want) + "; using the default");
            return std::nullopt;
        }
        return s;
    }
};

SaveStore::SaveStore(std::filesystem::path folder, Log* log)
    : folder_(std::move(folder)), impl_(std::make_unique<Impl>()) {
    impl_->folder = folder_;
    impl_->log = log;
}

SaveStore::~SaveStore() = default;

int SaveStore::getInt(std::string_view file, std::string_view key, int def) {
    auto s = impl_->read(file, key, SaveType::Int);
    return s ? static_cast<int>(s->i) : def;
}

std::int64_t SaveStore::getLong(std::string_view file, std::string_view key, std::int64_t def) {
    auto s = impl_->read(file, key, SaveType::Long);
    return s ? s->i : def;
}

float SaveStore::getFloat(std::string_view file, std::string_view key, float def) {
    auto s = impl_->read(file, key, SaveType::Float);
    return s ? static_cast<float>(s->d) : def;
}

bool SaveStore::getBool(std::string_view file, std::string_view key, bool def) {
    auto s = impl_->read(file, key, SaveType::Bool);
    return s ? s->i != 0 : def;
}

DateTime SaveStore::getDateTime(std::string_view file, std::string_view key, DateTime def) {
    auto s = impl_->read(file, key, SaveType::DateTime);
    return s ? DateTime::fromMicros(s->i) : def;
}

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
        impl_->warn("save " + std::string(file) + ": " + inQuotes(key) +
                    " not written: NaN is not a savable float");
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
    impl_->write(file, key, SaveType::DateTime,
                 [&](sqlite3_stmt* st, int i) { sqlite3_bind_int64(st, i, value.micros()); });
}

bool SaveStore::hasFile(std::string_view file) {
    if (!impl_->checkName(file)) return false;
    std::error_code ec;
    return fs::is_regular_file(impl_->pathOf(file), ec);
}

bool SaveStore::hasKey(std::string_view file, std::string_view key) {
    return impl_->find(file, key).has_value();
}

std::vector<std::string> SaveStore::keys(std::string_view file) {
    std::vector<std::string> out;
    Impl::Db* db = impl_->acquire(file, false);
    if (!db) return out;
    impl_->run(
        file, db, db->keys, "could not list keys", std::nullopt, [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* st) {
            out.push_back(columnText(st, 0));
            return true;
        });
    return out;
}

void SaveStore::deleteFile(std::string_view file) {
    if (!impl_->checkName(file)) return;
    impl_->open.erase(std::string(file));
    const std::string path = impl_->pathOf(file).string();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        fs::remove(path + suffix, ec);
        if (ec)
            impl_->error("save " + std::string(file) + ": could not delete " + path + suffix +
                         ": " + ec.message());
    }
}

void SaveStore::deleteKey(std::string_view file, std::string_view key) {
    Impl::Db* db = impl_->acquire(file, false);
    if (!db) return;
    impl_->run(
        file, db, db->remove, "could not delete", key,
        [&](sqlite3_stmt* st) { bindKey(st, 1, key); }, [](sqlite3_stmt*) { return true; });
}

std::vector<SaveEntry> SaveStore::dumpAll() {
    std::vector<SaveEntry> out;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".sav" || !validName(p.stem().string())) continue;
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        Impl::Db* db = impl_->acquire(name, false);
        if (!db) continue;
        std::vector<SaveEntry> entries;
        const bool ok = impl_->run(
            name, db, db->all, "could not list values", std::nullopt, [](sqlite3_stmt*) {},
            [&](sqlite3_stmt* st) {
                const Stored s = readStored(st, 1, 2);
                const auto type = typeFromName(s.typeName);
                if (!type || !shapeFits(*type, s))
                    impl_->warn("save " + name + ": " + inQuotes(columnText(st, 0)) +
                                " holds no valid value of type " + inQuotes(s.typeName));
                else
                    entries.push_back({name, columnText(st, 0), *type, printable(*type, s)});
                return true;
            });
        if (ok) out.insert(out.end(), entries.begin(), entries.end());
    }
    return out;
}

void SaveStore::flush() {
    if (impl_->open.empty()) return;
    for (auto& [name, db] : impl_->open) {
        // TRUNCATE: the log is copied into the file, the file synced, and the log emptied.
        const int rc = sqlite3_wal_checkpoint_v2(db->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                 nullptr, nullptr);
        if (rc != SQLITE_OK)
            impl_->error("save " + name + ": checkpoint failed: " + sqlite3_errmsg(db->db));
    }
#ifndef _WIN32
    // A newly made file is only durable once its folder entry is.
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

void SaveStore::closeAll() {
    impl_->open.clear();
}

}  // namespace engine
