#pragma once
// What a game saves: every save file and key it uses, with the key's type, default and valid
// range. The store reads through it (SaveStore::setSchema): a stored value outside the range is
// read clamped into it, a value of the wrong type as the default, and a key nobody declared is
// reported, so a damaged or hand-edited save cannot push the game out of what it can handle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/save/SaveType.h"

namespace engine {

struct SaveKeySpec {
    std::string file;
    std::string key;  // empty: any key of the file (e.g. one per kind of something)
    SaveType type = SaveType::Int;
    // Default and valid range in the type's own terms: int, long and bool (0/1) as whole
    // numbers, date-times as microseconds (DateTime::micros), floats in the float fields.
    std::int64_t def = 0, min = 0, max = 0;
    double defFloat = 0, minFloat = 0, maxFloat = 0;
    bool defaultIsNow = false;  // date-times: the default is the clock's now

    static SaveKeySpec ofInt(std::string file, std::string key, int def, int min, int max);
    static SaveKeySpec ofLong(std::string file, std::string key, std::int64_t def, std::int64_t min,
                              std::int64_t max);
    static SaveKeySpec ofFloat(std::string file, std::string key, float def, float min, float max);
    static SaveKeySpec ofBool(std::string file, std::string key, bool def);
    // A date-time whose default is the moment of the read.
    static SaveKeySpec ofDateTimeNow(std::string file, std::string key, DateTime min, DateTime max);

    bool anyKey() const { return key.empty(); }
    // The default and the bounds as text, the way --dump-saves writes values.
    std::string defaultText() const;
    std::string minText() const;
    std::string maxText() const;
};

class SaveSchema {
  public:
    SaveSchema() = default;
    explicit SaveSchema(std::vector<SaveKeySpec> specs) : specs_(std::move(specs)) {}

    void add(SaveKeySpec spec) { specs_.push_back(std::move(spec)); }
    // The spec of a key: its own, else its file's any-key spec; null when neither exists.
    const SaveKeySpec* find(std::string_view file, std::string_view key) const;
    // The file names, in the order first declared.
    std::vector<std::string> files() const;
    const std::vector<SaveKeySpec>& specs() const { return specs_; }
    // What is wrong with the schema itself (a default outside its range, a key declared twice);
    // empty when nothing is.
    std::vector<std::string> problems() const;

  private:
    std::vector<SaveKeySpec> specs_;
};

}  // namespace engine
