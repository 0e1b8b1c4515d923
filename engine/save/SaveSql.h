#pragma once
// Small helpers the save store's SQLite code shares (internal to engine/save).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Log;

namespace savesql {

// The store's log lines, all starting "save: ".
struct Reporter {
    Log* log = nullptr;
    void error(const std::string& text) const;
    void warning(const std::string& text) const;
    void info(const std::string& text) const;
};

// Save file names: letters, digits, '_' and '-' (they once were file names on disk).
bool validName(std::string_view name);
// Not a database, or a damaged one.
bool isBrokenCode(int rc);
std::string columnText(sqlite3_stmt* st, int col);
void bindText(sqlite3_stmt* st, int index, std::string_view text);
std::string inQuotes(std::string_view s);

// While a lock is busy, retries every 100 us for up to two seconds (SQLite's own busy timeout
// sleeps a millisecond or more between tries); a lock held for a short write is met at once.
void retryBusyBriefly(sqlite3* db);

// Runs one statement of SQL text; false (and the message in `why`) on failure.
bool exec(sqlite3* db, const char* sql, std::string* why = nullptr);
// The first column of the first row of a query, as text; empty on failure (`rc` tells).
std::string queryText(sqlite3* db, const char* sql, int* rc = nullptr);

// Renames PATH and its -wal/-shm to PATH.broken-<time>[-n], so nothing is lost; the new name of
// PATH, or empty when it could not be moved (logged).
std::string moveAside(const std::filesystem::path& path, const Reporter& log);
// Makes a rename or a new file in the folder durable.
void syncFolder(const std::filesystem::path& folder);

}  // namespace savesql
}  // namespace engine
