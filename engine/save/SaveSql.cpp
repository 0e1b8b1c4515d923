/*
 * Wraps the raw SQLite and file system calls under the save store, so that results come back as
 * owned strings and plain success flags. Statement helpers bind and read text by byte length, and
 * the error code test tells damage from other failures. When a database has to give way, its files
 * are renamed together under a free name and the folder is then synced.
 */
#include "engine/save/SaveSql.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine::savesql {

namespace fs = std::filesystem;

// With no log set the line is dropped, so callers need no check of their own.
void Reporter::error(const std::string& text) const {
    if (log) log->error("save: " + text);
}
void Reporter::warning(const std::string& text) const {
    if (log) log->warning("save: " + text);
}
void Reporter::info(const std::string& text) const {
    if (log) log->info("save: " + text);
}

bool validName(std::string_view name) {
    if (name.empty()) return false;
    // Explicit ASCII ranges keep the answer independent of the locale and refuse every byte of a
    // multi-byte character.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

bool isBrokenCode(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX, 779, becomes 11,
    // SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string columnText(sqlite3_stmt* st, int col) {
    // The text is fetched before its byte count, since fetching may convert the value; SQL NULL
    // gives a null pointer.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, col)))
             : std::string();
}

void bindText(sqlite3_stmt* st, int index, std::string_view text) {
    // SQLITE_STATIC makes no copy, so the caller's text must outlive the stepping of the
    // statement.
    sqlite3_bind_text64(st, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string inQuotes(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

void retryBusyBriefly(sqlite3* db) {
    sqlite3_busy_handler(
        db,
        [](void*, int tries) {
            // Returning 0 gives up, and the waiting call fails with SQLITE_BUSY.
            if (tries >= 20000) return 0;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            return 1;
        },
        nullptr);
}

bool exec(sqlite3* db, const char* sql, std::string* why) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && why) *why = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

std::string queryText(sqlite3* db, const char* sql, int* rcOut) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    // Copied before the finalize below, which frees SQLite's buffer.
    const std::string out = rc == SQLITE_ROW ? columnText(st, 0) : std::string();
    sqlite3_finalize(st);
    // SQLITE_DONE reports a query without rows, which an empty text alone could not tell from an
    // empty value.
    if (rcOut) *rcOut = rc == SQLITE_ROW ? SQLITE_OK : (rc == SQLITE_DONE ? SQLITE_DONE : rc);
    return out;
}

std::string moveAside(const fs::path& path, const Reporter& log) {
    const std::string stamp = Clock{}.now().format("yyyyMMdd-HHmmss");
    const std::string base = path.string() + ".broken-" + stamp;
    std::string target = base;
    std::error_code ec;
    // A name counts as taken if even a companion of it exists; a second move within one second
    // gets "-2".
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec) ||
                    fs::exists(target + "-shm", ec);
         ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        log.error("could not move " + path.string() + " aside: " + ec.message());
        return {};
    }
    // A log left behind could be taken for that of a new database at the old path.
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = path.string() + companion;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + companion, ec);
        if (ec) log.error("could not move aside " + from.string() + ": " + ec.message());
    }
    syncFolder(path.parent_path());
    return fs::path(target).filename().string();
}

void syncFolder(const fs::path& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

}  // namespace engine::savesql
