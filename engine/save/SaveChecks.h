#pragma once
// What a read gives for what is stored (internal to the store): the stored value when it is the
// type the reader asked for, brought into the schema's range, else the default; and the log line
// about it, once per key and run when a schema is set.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/DateTime.h"
#include "engine/save/SaveSchema.h"
#include "engine/save/SaveSql.h"
#include "engine/save/SaveType.h"

namespace engine::savecheck {

// A stored value as SQLite hands it back.
struct Stored {
    std::string typeName;
    int columnType = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
    std::string text;  // a TEXT column (a date-time with its offset)
};

Stored readStored(sqlite3_stmt* st, int typeCol, int valueCol);
// Whether the stored column holds what its type name says (a hand-edited save may not).
bool shapeFits(SaveType t, const Stored& s);
SaveValue valueOf(SaveType t, const Stored& s);
std::string where(std::string_view file, std::string_view key);  // "File/key"

class ReadChecks {
  public:
    explicit ReadChecks(const savesql::Reporter& log) : log_(log) {}

    void setSchema(const SaveSchema* schema);  // and forgets what was reported
    const SaveSchema* schema() const { return schema_; }
    void setClock(const Clock* clock) { clock_ = clock; }

    // The key's spec for a read or a write of `type`; null when there is no schema, and null
    // with an error line (once) when the schema does not know the key or gives it another type.
    const SaveKeySpec* specFor(std::string_view file, std::string_view key, SaveType type,
                               bool write);
    SaveValue defaultOf(const SaveKeySpec& spec) const;
    // What the reader gets: the stored value when it fits, clamped into the spec's range when
    // there is one; else `def`.
    SaveValue check(std::string_view file, std::string_view key, SaveType want,
                    const SaveKeySpec* spec, const SaveValue& def,
                    const std::optional<Stored>& stored);

    // How many values read this run held no value of their type (each key once).
    int damagedValues() const { return damaged_; }

  private:
    bool reportOnce(char what, std::string_view file, std::string_view key);

    const savesql::Reporter& log_;
    const SaveSchema* schema_ = nullptr;
    const Clock* clock_ = nullptr;
    // Problems already logged this run: (what, file, key).
    std::set<std::tuple<char, std::string, std::string>> reported_;
    int damaged_ = 0;
};

}  // namespace engine::savecheck
