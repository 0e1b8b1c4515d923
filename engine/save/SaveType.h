#pragma once
// The types a save holds and their text forms (what --dump-saves prints and --set reads).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SaveType { Int, Long, Float, Bool, DateTime };

const char* saveTypeName(SaveType t);  // "int", "long", "float", "bool", "datetime"
std::optional<SaveType> saveTypeFromName(std::string_view name);

// One value of a save type: int, long, bool (0/1) and date-time (local microseconds) in `i`,
// float in `f`. A date-time written with its offset from UTC has it in `offset` (minutes) and
// `zoned` set; one saved before offsets were kept (local time only) has `zoned` clear.
struct SaveValue {
    SaveType type = SaveType::Int;
    std::int64_t i = 0;
    double f = 0;
    int offset = 0;
    bool zoned = false;
};

// Decimal, the shortest text that reads back as the same float, true/false, ISO date-time.
std::string saveValueText(const SaveValue& v);
// The inverse: nothing for a text that is not exactly one value of the type (an int out of the
// 32-bit range, a NaN, "yes", a date without its time).
std::optional<SaveValue> parseSaveValue(SaveType type, std::string_view text);

}  // namespace engine
