/*
 * Judges each value read from the save against the type asked for and the schema, and decides what
 * the reader gets. A row becomes a Stored through readStored; check then takes it with the spec
 * from specFor and a default, and hands back the value, a value pulled into range, or the default.
 * The anonymous helpers do the number work. ReadChecks keeps the set of problems already logged,
 * which specFor and check share and setSchema empties. Nothing here writes to the database, so a
 * corrected value lives only in what is returned.
 */
#include "engine/save/SaveChecks.h"

#include <cmath>
#include <cstdio>

namespace engine::savecheck {

namespace {
// The value brought into the spec's range; true when it had to move.
bool clampInto(const SaveKeySpec& spec, SaveValue& v) {
    if (spec.type == SaveType::Float) {
        // fmax and fmin return the other operand when one is NaN, so a NaN becomes minFloat and
        // counts as moved.
        const double c = std::fmin(std::fmax(v.f, spec.minFloat), spec.maxFloat);
        const bool moved = c != v.f;
        v.f = c;
        return moved;
    }
    // Every type but Float is compared through its integer field, a date-time by its microseconds.
    const std::int64_t c = v.i < spec.min ? spec.min : (v.i > spec.max ? spec.max : v.i);
    const bool moved = c != v.i;
    v.i = c;
    return moved;
}
// An integer or real column in a whole-number type, past that type's range: the value at the
// nearest end. Nothing for text, a blob, a NaN or a date-time (not a plain number).
std::optional<SaveValue> widenedNumber(SaveType t, const Stored& s) {
    if (t == SaveType::DateTime || t == SaveType::Long) {
        // An integer column already fits a Long, so only a real one is left to convert.
        if (s.columnType != SQLITE_FLOAT || std::isnan(s.d) || t == SaveType::DateTime)
            return std::nullopt;
    } else if (s.columnType != SQLITE_INTEGER && s.columnType != SQLITE_FLOAT) {
        return std::nullopt;
    }
    if (s.columnType == SQLITE_FLOAT && std::isnan(s.d)) return std::nullopt;
    SaveValue v;
    v.type = t;
    if (t == SaveType::Float) {
        v.f = std::fmin(std::fmax(s.d, -3.4028234663852886e38), 3.4028234663852886e38);
        return v;
    }
    // A double cannot hold the largest 64-bit integer: hi rounds up to 2^63. Casting that back
    // would overflow, so the Long ends below use the integer constants. An Int stored as
    // 5000000000 gives 2147483647, a Bool stored as 7 gives 1, and a real 3.7 inside an Int's
    // range is cut to 3.
    double lo = -9223372036854775808.0, hi = 9223372036854775807.0;
    if (t == SaveType::Int) lo = INT32_MIN, hi = INT32_MAX;
    if (t == SaveType::Bool) lo = 0, hi = 1;
    const double x = s.columnType == SQLITE_FLOAT ? s.d : static_cast<double>(s.i);
    if (x <= lo)
        v.i = t == SaveType::Long ? INT64_MIN : static_cast<std::int64_t>(lo);
    else if (x >= hi)
        v.i = t == SaveType::Long ? INT64_MAX : static_cast<std::int64_t>(hi);
    else
        v.i = s.columnType == SQLITE_FLOAT ? static_cast<std::int64_t>(x) : s.i;
    return v;
}

std::string numberText(const Stored& s) {
    if (s.columnType == SQLITE_INTEGER) return std::to_string(s.i);
    char buf[40];
    // 17 significant digits tell any two doubles apart, so the log shows the number actually
    // stored.
    std::snprintf(buf, sizeof buf, "%.17g", s.d);
    return buf;
}
}  // namespace

Stored readStored(sqlite3_stmt* st, int typeCol, int valueCol) {
    Stored s;
    s.typeName = savesql::columnText(st, typeCol);
    // Asked before the value is fetched: SQLite leaves the column type undefined once a fetch has
    // converted it.
    s.columnType = sqlite3_column_type(st, valueCol);
    s.i = sqlite3_column_int64(st, valueCol);
    s.d = sqlite3_column_double(st, valueCol);
    if (s.columnType == SQLITE_TEXT) s.text = savesql::columnText(st, valueCol);
    return s;
}

bool shapeFits(SaveType t, const Stored& s) {
    switch (t) {
        case SaveType::Float:
            return s.columnType == SQLITE_FLOAT || s.columnType == SQLITE_INTEGER;
        case SaveType::Int:
            return s.columnType == SQLITE_INTEGER && s.i >= INT32_MIN && s.i <= INT32_MAX;
        case SaveType::Bool:
            return s.columnType == SQLITE_INTEGER && (s.i == 0 || s.i == 1);
        case SaveType::Long:
            return s.columnType == SQLITE_INTEGER;
        case SaveType::DateTime: {
            // Written with its offset (text), or local time only as saved before (an integer).
            if (s.columnType == SQLITE_INTEGER) return true;
            bool zoned = false;
            return s.columnType == SQLITE_TEXT && DateTime::parseIso(s.text, &zoned) && zoned;
        }
    }
    // A type outside the cases fits nothing.
    return false;
}

SaveValue valueOf(SaveType t, const Stored& s) {
    SaveValue v;
    v.type = t;
    // Both number fields are filled, so an integer column read as a Float works: 5 gives f = 5.0.
    // A date-time in text replaces the integer with its parsed microseconds.
    v.i = s.i;
    v.f = s.d;
    if (t == SaveType::DateTime && s.columnType == SQLITE_TEXT)
        if (const auto m = DateTime::parseIso(s.text, &v.zoned)) {
            v.i = m->micros();
            v.offset = m->offsetMinutes();
        }
    return v;
}

std::string where(std::string_view file, std::string_view key) {
    return std::string(file) + "/" + std::string(key);
}

void ReadChecks::setSchema(const SaveSchema* schema) {
    schema_ = schema;
    // What was reported was judged against the former schema.
    reported_.clear();
}

bool ReadChecks::reportOnce(char what, std::string_view file, std::string_view key) {
    // emplace says true only when the entry is new. The letter keeps kinds of problem apart, so a
    // bad read and a bad write of one key each get their line.
    return reported_.emplace(what, std::string(file), std::string(key)).second;
}

const SaveKeySpec* ReadChecks::specFor(std::string_view file, std::string_view key, SaveType type,
                                       bool write) {
    if (!schema_) return nullptr;
    const SaveKeySpec* spec = schema_->find(file, key);
    const char* verb = write ? "write" : "read";
    if (!spec) {
        if (reportOnce(write ? 'w' : 'r', file, key))
            log_.error(std::string(verb) + " of " + where(file, key) +
                       ", a key the save schema does not know");
        return nullptr;
    }
    if (spec->type != type) {
        if (reportOnce(write ? 'W' : 'R', file, key))
            log_.error(where(file, key) + " " + verb + " as " + saveTypeName(type) +
                       ", but the save schema says " + saveTypeName(spec->type));
        return nullptr;
    }
    return spec;
}

SaveValue ReadChecks::defaultOf(const SaveKeySpec& spec) const {
    SaveValue v;
    v.type = spec.type;
    v.i = spec.def;
    v.f = spec.defFloat;
    // Taken from the clock at each call, so two calls can give different times.
    if (spec.defaultIsNow) {
        const DateTime now = clock_ ? clock_->now() : Clock{}.now();
        v.i = now.micros();
        v.offset = now.offsetMinutes();
        v.zoned = true;
    }
    return v;
}

SaveValue ReadChecks::check(std::string_view file, std::string_view key, SaveType want,
                            const SaveKeySpec* spec, const SaveValue& def,
                            const std::optional<Stored>& stored) {
    // A key not saved yet is no problem and logs nothing.
    if (!stored) return def;
    const char* wantName = saveTypeName(want);
    std::string problem;
    std::optional<SaveValue> wide;
    if (stored->typeName != wantName)
        problem = "holds a " + stored->typeName + ", not a " + wantName;
    else if (!shapeFits(want, *stored) && !(wide = widenedNumber(want, *stored)))
        problem = "holds no valid " + std::string(wantName);
    if (!problem.empty()) {
        if (!spec)  // no schema to say what is right: a warning on every read
            log_.warning(std::string(file) + ": " + savesql::inQuotes(key) + " " + problem +
                         "; using the default");
        else if (reportOnce('v', file, key)) {
            log_.warning(where(file, key) + " " + problem + "; read as " + saveValueText(def));
            ++damaged_;
        }
        return def;
    }
    // A number too wide for its type is out of range like any other: brought to the type's end
    // first, then into the key's range.
    SaveValue v = wide ? *wide : valueOf(want, *stored);
    // Taken before the clamp below changes v. For a widened number v has already moved, so the
    // text comes from the stored column.
    const std::string asStored = wide ? numberText(*stored) : saveValueText(v);
    if (!spec) {
        if (wide)
            log_.warning(std::string(file) + ": " + savesql::inQuotes(key) + " = " + asStored +
                         " is too wide for a " + wantName + ", read as " + saveValueText(v));
        return v;
    }
    // clampInto must stand first, or a widened value would skip the clamp; reportOnce stands last,
    // so only a real problem is recorded. An Int stored as 5000000000 under a maximum of 1000 goes
    // to 2147483647, then to 1000, and the line names 5000000000.
    if ((clampInto(*spec, v) || wide) && reportOnce('v', file, key))
        log_.warning(where(file, key) + " = " + asStored + " out of " + spec->minText() + ".." +
                     spec->maxText() + ", read as " + saveValueText(v));
    return v;
}

}  // namespace engine::savecheck
