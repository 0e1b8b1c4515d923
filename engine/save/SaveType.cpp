/*
 * Converts save values to text and back, with the SaveType deciding both the text form and which
 * SaveValue field carries the data. Type names go through one table, so lookup by name reuses the
 * printed names. Parsing is strict: text that is not wholly one value yields nullopt, never a
 * partly filled value. No state is kept between calls.
 */
#include "engine/save/SaveType.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/DateTime.h"

namespace engine {

namespace {
// saveTypeFromName searches only this list, so a new enumerator must be added here as well as to
// the switches.
constexpr SaveType kAllTypes[] = {SaveType::Int, SaveType::Long, SaveType::Float, SaveType::Bool,
                                  SaveType::DateTime};

template <class T>
bool parseWhole(std::string_view s, T& out) {
    // from_chars stops at the first character it cannot use, so "12x" converts to 12 but leaves p
    // short of end and is refused.
    const char* end = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}
}  // namespace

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

std::optional<SaveType> saveTypeFromName(std::string_view name) {
    for (SaveType t : kAllTypes)
        if (name == saveTypeName(t)) return t;
    return std::nullopt;
}

std::string saveValueText(const SaveValue& v) {
    switch (v.type) {
        case SaveType::Int:
        case SaveType::Long:
            return std::to_string(v.i);
        case SaveType::Float: {
            char buf[64];
            // Narrowing to float first gives the short form: 0.1f held as a double would otherwise
            // print as 0.10000000149011612 instead of 0.1.
            const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v.f));
            return std::string(buf, r.ptr);
        }
        case SaveType::Bool:
            return v.i != 0 ? "true" : "false";
        case SaveType::DateTime: {
            const DateTime t = DateTime::fromMicros(v.i).withOffset(v.offset);
            return v.zoned ? t.isoWithOffset() : t.iso();
        }
    }
    return {};
}

std::optional<SaveValue> parseSaveValue(SaveType type, std::string_view text) {
    SaveValue v;
    v.type = type;
    switch (type) {
        case SaveType::Int: {
            // Parsing into an int, not the 64-bit field, makes from_chars report 2147483648 as out
            // of range.
            int n = 0;
            if (!parseWhole(text, n)) return std::nullopt;
            v.i = n;
            return v;
        }
        case SaveType::Long:
            if (!parseWhole(text, v.i)) return std::nullopt;
            return v;
        case SaveType::Float: {
            float f = 0;
            const char* end = text.data() + text.size();
            const auto [p, ec] = std::from_chars(text.data(), end, f);
            // NaN cannot be saved; "1e99" is out of the float range (from_chars says so).
            if (text.empty() || ec != std::errc() || p != end || std::isnan(f)) return std::nullopt;
            v.f = f;
            return v;
        }
        case SaveType::Bool:
            if (text != "true" && text != "false") return std::nullopt;
            v.i = text == "true" ? 1 : 0;
            return v;
        case SaveType::DateTime: {
            // The offset and zoned flag are kept beside the microseconds because saveValueText
            // needs all three.
            const auto t = DateTime::parseIso(text, &v.zoned);
            if (!t) return std::nullopt;
            v.i = t->micros();
            v.offset = t->offsetMinutes();
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace engine
