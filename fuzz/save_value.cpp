// Single saved values through the save schema's checks: a stored column of any type and value
// (a hand-edited or damaged row) read for any key, and a `--set` value of any text. What the
// game gets is always a value of the key's type inside the key's range; a value's text reads
// back as the same value.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "app/SaveCommands.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/save/SaveChecks.h"
#include "engine/save/SaveSchema.h"
#include "farm/model/SaveFiles.h"

namespace {

using engine::SaveKeySpec;
using engine::SaveType;
using engine::SaveValue;

constexpr SaveType kTypes[] = {SaveType::Int, SaveType::Long, SaveType::Float, SaveType::Bool,
                               SaveType::DateTime};

void expectInRange(const SaveKeySpec& spec, const SaveValue& v, const char* what) {
    FUZZ_CHECK(v.type == spec.type, what);
    if (spec.type == SaveType::Float)
        FUZZ_CHECK(std::isfinite(v.f) && v.f >= spec.minFloat && v.f <= spec.maxFloat, what);
    else
        FUZZ_CHECK(v.i >= spec.min && v.i <= spec.max, what);
}

bool sameValue(const SaveValue& a, const SaveValue& b) {
    if (a.type != b.type) return false;
    if (a.type == SaveType::Float) return float(a.f) == float(b.f);
    return a.i == b.i && a.zoned == b.zoned && (!a.zoned || a.offset == b.offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::SaveSchema& schema = farm::farmSaveSchema();
    static engine::Clock clock = [] {
        engine::Clock c;
        c.set(engine::DateTime::fromCivil(2026, 12, 22, 10));
        return c;
    }();
    FuzzedDataProvider in(data, size);
    const auto& specs = schema.specs();
    const SaveKeySpec& spec = specs[in.ConsumeIntegralInRange<std::size_t>(0, specs.size() - 1)];
    const std::string key = spec.anyKey() ? in.ConsumeRandomLengthString(24) : spec.key;
    const SaveType want =
        in.ConsumeBool() ? spec.type : kTypes[in.ConsumeIntegralInRange<int>(0, 4)];

    // A stored row as SQLite hands it back.
    engine::savecheck::Stored stored;
    constexpr int kColumns[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB,
                                SQLITE_NULL};
    stored.columnType = kColumns[in.ConsumeIntegralInRange<int>(0, 4)];
    stored.typeName = in.ConsumeBool()
                          ? engine::saveTypeName(kTypes[in.ConsumeIntegralInRange<int>(0, 4)])
                          : in.ConsumeRandomLengthString(12);
    stored.i = in.ConsumeIntegral<std::int64_t>();
    stored.d = in.ConsumeFloatingPoint<double>();
    stored.text = in.ConsumeRandomLengthString(48);

    engine::Log log;
    const engine::savesql::Reporter reporter{&log};
    engine::savecheck::ReadChecks checks(reporter);
    checks.setSchema(&schema);
    checks.setClock(&clock);
    if (const SaveKeySpec* s = checks.specFor(spec.file, key, want, false)) {
        const SaveValue def = checks.defaultOf(*s);
        expectInRange(*s, def, "a default is in range");
        const SaveValue got = checks.check(spec.file, key, want, s, def, stored);
        expectInRange(*s, got, "a read is brought into range");
    }

    // The same key set from the command line, with the rest of the input as its text.
    app::SaveSet set{spec.file, key, engine::saveTypeName(want),
                     in.ConsumeRemainingBytesAsString()};
    std::string why;
    if (const auto v = app::checkSet(set, schema, why)) {
        FUZZ_CHECK(why.empty(), "no reason for a value taken");
        const SaveKeySpec* s = schema.find(spec.file, key);
        FUZZ_CHECK(s != nullptr, "a value taken has a key");
        expectInRange(*s, *v, "a value set is in range");
        const auto again = engine::parseSaveValue(v->type, engine::saveValueText(*v));
        FUZZ_CHECK(again && sameValue(*again, *v), "a value's text reads back as the value");
    } else {
        FUZZ_CHECK(!why.empty(), "a refusal has a reason");
    }
    if (const auto v = engine::parseSaveValue(want, set.value)) {
        const auto again = engine::parseSaveValue(want, engine::saveValueText(*v));
        FUZZ_CHECK(again && sameValue(*again, *v), "a parsed value's text reads back");
    }
    return 0;
}
