#pragma once
// The layout saves had before the single database: one SQLite file per save file (<Name>.sav in
// the save folder, table save_values(seq, key, type, value)). Taken over once: imported into the
// new database, then moved into legacy/ (never deleted).
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/save/SaveSql.h"

namespace engine::savedb {

struct LegacyFile {
    std::string name;  // the save file's name (the file name without .sav)
    std::filesystem::path path;
};

// The <Name>.sav files of the folder (valid names only), by name.
std::vector<LegacyFile> findLegacySaves(const std::filesystem::path& folder);
// Copies the files' values into `target` (the caller holds the transaction), keys in their
// order. A file that is not a readable save is logged and left out. False when writing to the
// target failed (why in `why`).
bool importLegacySaves(sqlite3* target, const std::vector<LegacyFile>& files,
                       const savesql::Reporter& log, int& imported, std::string& why);
// Moves each file with its -wal/-shm/-journal into FOLDER/legacy/.
void moveLegacySaves(const std::filesystem::path& folder, const std::vector<LegacyFile>& files,
                     const savesql::Reporter& log);

}  // namespace engine::savedb
