#pragma once
// What the save store's tests share: a fresh temp folder per test (the save folder inside it
// does not exist until a write), byte-level file helpers, and a direct look at the database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace savetest {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

inline std::vector<std::string> listFolder(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<std::string> brokenFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (const std::string& n : listFolder(dir))
        if (n.find(".broken-") != std::string::npos) out.push_back(n);
    return out;
}

// A second connection to the database, as another process would see it: only what is
// committed. One query's first column per row, as text.
inline std::vector<std::string> committedRows(const fs::path& db, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(db.string().c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                out.push_back(t ? t : "");
            }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(c);
    return out;
}

class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "savestore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "save";
        reopen();
    }
    void TearDown() override {
        store_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void reopen() {
        store_.reset();
        store_ = std::make_unique<engine::SaveStore>(dir_, &log_);
    }

    int linesAt(engine::LogLevel level) const {
        return static_cast<int>(std::count_if(log_.lines().begin(), log_.lines().end(),
                                              [&](const auto& l) { return l.level == level; }));
    }
    int problemLines() const {
        return linesAt(engine::LogLevel::Warning) + linesAt(engine::LogLevel::Error);
    }

    fs::path db() const { return dir_ / engine::SaveStore::kDatabaseName; }
    // "file/key=value" of every committed row, files by name, keys in order.
    std::vector<std::string> committed() const {
        return committedRows(db(),
                             "SELECT file || '/' || key || '=' || value FROM save_values "
                             "ORDER BY file, seq");
    }

    fs::path root_;
    fs::path dir_;
    engine::Log log_;
    std::unique_ptr<engine::SaveStore> store_;
};

}  // namespace savetest
