/*
 * Handles the saved-game commands without starting play: prints the schema, writes the --set
 * values and dumps what is stored. A --set goes through two stages: checkSet compares every value
 * with the schema first, and only when all have passed does applySets open an engine, claim the
 * folder, test that it can be written and store the values in one transaction. A failed --set ends
 * the run with a nonzero exit code and a message on err.
 */
#include "app/SaveCommands.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/StoragePaths.h"
#include "engine/save/SaveStore.h"
#include "farm/model/SaveFiles.h"

namespace app {

namespace {

// Float keys are compared through the floating field and all other types through the integer one,
// both ends included. A NaN fails these comparisons and so counts as out of range.
bool inRange(const engine::SaveKeySpec& spec, const engine::SaveValue& v) {
    if (spec.type == engine::SaveType::Float) return spec.minFloat <= v.f && v.f <= spec.maxFloat;
    return spec.min <= v.i && v.i <= spec.max;
}

// Expects a value that checkSet has passed: the narrowing to int and float here makes no check of
// its own.
void write(engine::SaveStore& saves, const SaveSet& set, const engine::SaveValue& v) {
    switch (v.type) {
        case engine::SaveType::Int:
            saves.setInt(set.file, set.key, static_cast<int>(v.i));
            break;
        case engine::SaveType::Long:
            saves.setLong(set.file, set.key, v.i);
            break;
        case engine::SaveType::Float:
            saves.setFloat(set.file, set.key, static_cast<float>(v.f));
            break;
        case engine::SaveType::Bool:
            saves.setBool(set.file, set.key, v.i != 0);
            break;
        case engine::SaveType::DateTime: {
            // Without an offset the time is the device's local time, at the zone's offset then.
            const engine::DateTime local = engine::DateTime::fromMicros(v.i);
            saves.setDateTime(
                set.file, set.key,
                local.withOffset(v.zoned ? v.offset : engine::DateTime::localOffsetAt(local)));
            break;
        }
    }
}

// Walks the text one code point at a time, the lead byte telling how many bytes must follow. For
// C3 A9 the lead C3 gives more = 1, the mask 0x3F >> 1 keeps 3, and joining the low six bits of A9
// (0x29) gives 0xE9.
bool validUtf8(std::string_view s) {
    // The lowest code point that needs each length, indexed by the count of following bytes: C0 80
    // decodes to 0, which is below 0x80, and is refused as overlong.
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int more = c < 0x80           ? 0
                         : (c >> 5) == 0x6  ? 1
                         : (c >> 4) == 0xE  ? 2
                         : (c >> 3) == 0x1E ? 3
                                            : -1;
        // -1 marks a byte that cannot begin a character, such as a stray 80. The second test keeps
        // the loop below inside the text: i + more is the index of the last byte it reads.
        if (more < 0 || (more > 0 && i + more >= s.size())) return false;
        std::uint32_t cp = more == 0 ? c : c & (0x3Fu >> more);
        for (int k = 1; k <= more; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if (cp < kLeast[more] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += more + 1;
    }
    return true;
}

// Why a key cannot be saved: empty, a control character, or not UTF-8; empty when it can.
std::string keyProblem(std::string_view key) {
    if (key.empty()) return "a key cannot be empty";
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "a key cannot hold a control character (tab, newline and the like)";
    if (!validUtf8(key)) return "the key is not UTF-8 text";
    return {};
}

// Searches from the newest line back, so it has to be called right after the failure, before
// something else logs an error.
std::string lastError(const engine::Log& log) {
    for (auto it = log.lines().rbegin(); it != log.lines().rend(); ++it)
        if (it->level == engine::LogLevel::Error) return it->text;
    return "unknown failure";
}

// Writes every --set in one transaction; the exit code.
int applySets(const Options& o, std::ostream& err) {
    const engine::SaveSchema& schema = farm::farmSaveSchema();
    // values[i] belongs to o.sets[i]; the write loop below depends on the two staying in step.
    std::vector<engine::SaveValue> values;
    for (const SaveSet& set : o.sets) {
        std::string why;
        const auto v = checkSet(set, schema, why);
        if (!v) {
            err << "eggfarm: --set " << set.file << ' ' << set.key << ' ' << set.type << ' '
                << set.value << ": " << why << "; nothing written\n";
            return kExitRefusedSet;
        }
        values.push_back(*v);
    }
    engine::EngineOptions eo;
    eo.saveDir = o.saveDir;
    eo.echoLog = o.echoLog;
    engine::Engine eng(eo);
    engine::SaveStore& saves = eng.saves();
    saves.setSchema(&schema);
    // The claim comes first, so the write test and the transaction run only in a folder this
    // process holds.
    if (!claimSaveFolder(saves, err, eng.log())) return kExitSavesInUse;
    if (!checkSavesWritable(saves, err, eng.log())) return kExitSavesUnwritable;
    engine::SaveStore::Transaction t = saves.transaction();
    for (std::size_t i = 0; i < values.size(); ++i)
        write(saves, o.sets[i], values[i]);
    if (!t.commit()) {
        err << "eggfarm: the --set values could not be written: " << lastError(eng.log()) << "\n";
        return kExitSavesUnwritable;
    }
    return 0;
}

}  // namespace

void dumpSchema(const engine::SaveSchema& schema, std::ostream& out) {
    for (const engine::SaveKeySpec& s : schema.specs())
        out << s.file << '\t' << (s.anyKey() ? "*" : s.key) << '\t' << saveTypeName(s.type) << '\t'
            << s.defaultText() << '\t' << s.minText() << '\t' << s.maxText() << '\n';
}

std::optional<engine::SaveValue> checkSet(const SaveSet& set, const engine::SaveSchema& schema,
                                          std::string& why) {
    const std::vector<std::string> files = schema.files();
    if (std::find(files.begin(), files.end(), set.file) == files.end()) {
        why = "no save file '" + set.file + "'";
        return std::nullopt;
    }
    // Tested ahead of the look-up because a schema entry can stand for any key, where the look-up
    // alone would not stop an unusable name.
    if (std::string bad = keyProblem(set.key); !bad.empty()) {
        why = std::move(bad);
        return std::nullopt;
    }
    const engine::SaveKeySpec* spec = schema.find(set.file, set.key);
    if (!spec) {
        why = "no key '" + set.key + "' in the save file " + set.file;
        return std::nullopt;
    }
    const auto type = engine::saveTypeFromName(set.type);
    if (!type) {
        why = "unknown type '" + set.type + "' (int, long, float, bool or datetime)";
        return std::nullopt;
    }
    // The type word must be the key's own: long for an int key is refused even if the number would
    // fit.
    if (*type != spec->type) {
        why =
            set.file + "/" + set.key + " is a " + saveTypeName(spec->type) + ", not a " + set.type;
        return std::nullopt;
    }
    const auto v = engine::parseSaveValue(*type, set.value);
    if (!v) {
        why = "'" + set.value + "' is not a " + set.type;
        return std::nullopt;
    }
    if (!inRange(*spec, *v)) {
        why = set.value + " is out of " + spec->minText() + ".." + spec->maxText() + " for " +
              set.file + "/" + set.key;
        return std::nullopt;
    }
    return v;
}

bool checkSavesWritable(engine::SaveStore& saves, std::ostream& err, const engine::Log& log) {
    std::string why = saves.probe();
    // An empty string from probe() means the folder can be written. The search below matches a
    // phrase of probe()'s message, so the two texts have to change together.
    if (why.empty()) return true;
    // "See the log": the log's own line says what SQLite or the system answered.
    if (why.find("see the log") != std::string::npos) why += ": " + lastError(log);
    err << "eggfarm: 저장할 수 없어 게임을 시작하지 않습니다 (저장 공간과 권한을 확인해 주세요).\n"
        << "eggfarm: cannot write saves in " << saves.folder().string() << ": " << why << "\n";
    return false;
}

bool claimSaveFolder(engine::SaveStore& saves, std::ostream& err, engine::Log& log) {
    const std::string why = saves.claimFolder();
    if (why.empty()) return true;
    log.error("save: " + why + "; not started");
    err << "eggfarm: 이 저장 폴더는 이미 실행 중인 다른 게임이 쓰고 있습니다. 그 게임을 닫고 다시 "
           "시작해 주세요.\n"
        << "eggfarm: " << why << "; not started\n";
    return false;
}

// The order matters when commands are combined: the sets are stored before the dump, so --set with
// --dump-saves shows the new values, and a failed --set returns its code without dumping. The
// engine inside applySets is gone by the time the dump reads the folder.
int runSaveCommands(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.dumpSchema) dumpSchema(farm::farmSaveSchema(), out);
    if (!o.sets.empty())
        if (const int rc = applySets(o, err); rc != 0) return rc;
    // Without --save-dir the dump reads the folder the game itself plays on.
    if (o.dumpSaves)
        return dumpSaves(o.saveDir.empty() ? engine::storagePaths().saveDir() : o.saveDir, out,
                         err);
    return 0;
}

}  // namespace app
