/*
 * Builds the specs of a save schema, finds the spec for a key and checks the schema for mistakes.
 * The makers fill either the whole-number fields or the float fields, depending on the type, and
 * problems() reads the same set back, so a spec must keep to the fields of its type. Lookups scan
 * specs_ in declaration order. A bad spec is not refused when it is added; only a call to
 * problems() tells of it.
 */
#include "engine/save/SaveSchema.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine {

namespace {
SaveKeySpec make(std::string file, std::string key, SaveType type) {
    SaveKeySpec s;
    s.file = std::move(file);
    s.key = std::move(key);
    s.type = type;
    return s;
}

// Fills both number fields, so the three callers need not tell float specs from whole-number ones.
std::string text(const SaveKeySpec& s, std::int64_t i, double f) {
    SaveValue v;
    v.type = s.type;
    v.i = i;
    v.f = f;
    return saveValueText(v);
}

std::string where(const SaveKeySpec& s) {
    return s.file + "/" + (s.anyKey() ? std::string("*") : s.key);
}
}  // namespace

SaveKeySpec SaveKeySpec::ofInt(std::string file, std::string key, int def, int min, int max) {
    SaveKeySpec s = make(std::move(file), std::move(key), SaveType::Int);
    s.def = def;
    s.min = min;
    s.max = max;
    return s;
}

SaveKeySpec SaveKeySpec::ofLong(std::string file, std::string key, std::int64_t def,
                                std::int64_t min, std::int64_t max) {
    SaveKeySpec s = make(std::move(file), std::move(key), SaveType::Long);
    s.def = def;
    s.min = min;
    s.max = max;
    return s;
}

SaveKeySpec SaveKeySpec::ofFloat(std::string file, std::string key, float def, float min,
                                 float max) {
    SaveKeySpec s = make(std::move(file), std::move(key), SaveType::Float);
    s.defFloat = def;
    s.minFloat = min;
    s.maxFloat = max;
    return s;
}

SaveKeySpec SaveKeySpec::ofBool(std::string file, std::string key, bool def) {
    SaveKeySpec s = make(std::move(file), std::move(key), SaveType::Bool);
    s.def = def ? 1 : 0;
    s.min = 0;
    s.max = 1;
    return s;
}

SaveKeySpec SaveKeySpec::ofDateTimeNow(std::string file, std::string key, DateTime min,
                                       DateTime max) {
    SaveKeySpec s = make(std::move(file), std::move(key), SaveType::DateTime);
    s.defaultIsNow = true;
    s.min = min.micros();
    s.max = max.micros();
    // Keeps the unused field inside the range; with defaultIsNow set, defaultText() gives "now"
    // and problems() skips the check of the default.
    s.def = s.min;
    return s;
}

std::string SaveKeySpec::defaultText() const {
    return defaultIsNow ? "now" : text(*this, def, defFloat);
}
std::string SaveKeySpec::minText() const {
    return text(*this, min, minFloat);
}
std::string SaveKeySpec::maxText() const {
    return text(*this, max, maxFloat);
}

// An exact key wins wherever it stands, so the scan goes on past an any-key spec; of several
// any-key specs the first counts. The result points into specs_, and a later add() may invalidate
// it.
const SaveKeySpec* SaveSchema::find(std::string_view file, std::string_view key) const {
    const SaveKeySpec* any = nullptr;
    for (const SaveKeySpec& s : specs_) {
        if (s.file != file) continue;
        if (s.key == key && !s.anyKey()) return &s;
        if (s.anyKey() && !any) any = &s;
    }
    return any;
}

std::vector<std::string> SaveSchema::files() const {
    std::vector<std::string> out;
    for (const SaveKeySpec& s : specs_)
        if (std::find(out.begin(), out.end(), s.file) == out.end()) out.push_back(s.file);
    return out;
}

std::vector<std::string> SaveSchema::problems() const {
    std::vector<std::string> out;
    std::set<std::pair<std::string, std::string>> seen;
    for (const SaveKeySpec& s : specs_) {
        // An any-key spec has an empty key, so two of them for one file count as declared twice as
        // well.
        if (!seen.insert({s.file, s.key}).second) out.push_back(where(s) + " is declared twice");
        const bool floaty = s.type == SaveType::Float;
        // A NaN bound makes the comparison false, so it is reported too.
        const bool ordered = floaty ? s.minFloat <= s.maxFloat : s.min <= s.max;
        const bool defInside =
            s.defaultIsNow || (floaty ? s.minFloat <= s.defFloat && s.defFloat <= s.maxFloat
                                      : s.min <= s.def && s.def <= s.max);
        if (!ordered) out.push_back(where(s) + " has its bounds the wrong way round");
        if (!defInside) out.push_back(where(s) + " has its default outside its range");
        // ofInt takes plain ints, so this is for Int specs filled in by hand; SaveStore::getInt
        // narrows its result to int.
        if (s.type == SaveType::Int && (s.min < INT32_MIN || s.max > INT32_MAX))
            out.push_back(where(s) + " has an int range past 32 bits");
    }
    return out;
}

}  // namespace engine
