#pragma once
// The saved game: named files of typed values under string keys, one SQLite database per file
// (<Name>.sav in the save folder). Every write is committed before the call returns.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {

class Log;

enum class SaveType { Int, Long, Float, Bool, DateTime };

struct SaveEntry {
    std::string file;
    std::string key;
    SaveType type;
    std::string value;  // printable form: decimal, shortest round-trip float, true/false, ISO time
};

const char* saveTypeName(SaveType t);  // "int", "long", "float", "bool", "datetime"

class SaveStore {
public:
    // A scope whose writes land together. (Stand-in until the store keeps every file in one
    // database: writes still commit one by one.)
    class Transaction {
    public:
        bool commit() { return true; }
    };
    Transaction transaction() { return {}; }

    // The folder is made on first write. The log receives one line per problem (moved-aside
    // files, type mismatches, I/O errors); it may be null.
    explicit SaveStore(std::filesystem::path folder, Log* log = nullptr);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // Reads give the default when the file or the key is missing, or the key holds another type.
    // A read never creates a file.
    int getInt(std::string_view file, std::string_view key, int def);
    std::int64_t getLong(std::string_view file, std::string_view key, std::int64_t def);
    float getFloat(std::string_view file, std::string_view key, float def);
    bool getBool(std::string_view file, std::string_view key, bool def);
    DateTime getDateTime(std::string_view file, std::string_view key, DateTime def);

    void setInt(std::string_view file, std::string_view key, int value);
    void setLong(std::string_view file, std::string_view key, std::int64_t value);
    void setFloat(std::string_view file, std::string_view key, float value);
    void setBool(std::string_view file, std::string_view key, bool value);
    void setDateTime(std::string_view file, std::string_view key, DateTime value);

    bool hasFile(std::string_view file);
    bool hasKey(std::string_view file, std::string_view key);
    std::vector<std::string> keys(std::string_view file);  // in the order first written
    void deleteFile(std::string_view file);
    void deleteKey(std::string_view file, std::string_view key);

    // Every saved value of every file, files by name, keys in the order first written.
    std::vector<SaveEntry> dumpAll();
    // Makes every committed write durable on disk (called when the app goes to the background).
    void flush();
    // Closes every open file (they reopen on next use).
    void closeAll();

private:
    struct Impl;
    std::filesystem::path folder_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
