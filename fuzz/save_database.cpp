// A whole save database from outside: whatever bytes lie in saves.db (a damaged file, a
// hand-edited one, something else entirely). The read-only dump changes nothing; the store
// opens it or sets it aside, every key reads inside the schema's range, and the farm's model
// loads books it can play on.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "data/Tables.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/SaveSchema.h"
#include "engine/save/SaveStore.h"
#include "farm/model/FarmModel.h"
#include "farm/model/SaveFiles.h"

namespace fs = std::filesystem;

namespace {

using engine::SaveKeySpec;
using engine::SaveType;

// A folder of this process's own, in memory where the system has a tmpfs.
const fs::path& folder() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("eggfarm-fuzz-saves-" + std::to_string(::getpid()));
    }();
    return dir;
}

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

void readEveryKey(engine::SaveStore& store, const engine::SaveSchema& schema) {
    for (const SaveKeySpec& spec : schema.specs()) {
        std::vector<std::string> keys;
        if (spec.anyKey())
            keys = store.keys(spec.file);
        else
            keys.push_back(spec.key);
        for (const std::string& key : keys) {
            const SaveKeySpec* s = schema.find(spec.file, key);
            if (!s || s->type != spec.type) continue;
            switch (spec.type) {
                case SaveType::Int: {
                    const int v = store.getInt(spec.file, key);
                    FUZZ_CHECK(v >= s->min && v <= s->max, "an int read in range");
                    break;
                }
                case SaveType::Long: {
                    const std::int64_t v = store.getLong(spec.file, key);
                    FUZZ_CHECK(v >= s->min && v <= s->max, "a long read in range");
                    break;
                }
                case SaveType::Float: {
                    const float v = store.getFloat(spec.file, key);
                    FUZZ_CHECK(v >= float(s->minFloat) && v <= float(s->maxFloat),
                               "a float read in range");
                    break;
                }
                case SaveType::Bool:
                    (void)store.getBool(spec.file, key);
                    break;
                case SaveType::DateTime: {
                    const std::int64_t v = store.getDateTime(spec.file, key).micros();
                    FUZZ_CHECK(v >= s->min && v <= s->max, "a date-time read in range");
                    break;
                }
            }
        }
    }
}

void checkBooks(const farm::FarmModel& m) {
    const farm::FarmBooks& b = m.books();
    FUZZ_CHECK(b.gold >= 0 && b.gems >= 0 && b.eggs >= 0, "no negative amount");
    FUZZ_CHECK(b.chickenPrice >= 0, "no negative price");
    FUZZ_CHECK(m.chickensOnFarm() <= m.maxChickenField(), "at most a field of chickens");
    for (const farm::KindBooks& k : b.kinds)
        FUZZ_CHECK(k.onFarm >= 0 && k.made >= 0 && k.rewardLv >= 1 && k.oddsLv >= 0,
                   "a kind's books in range");
    for (int i = 0; i < farm::kQuestCount; ++i)
        FUZZ_CHECK(b.quests.count[i] >= 0 && b.quests.tier[i] >= 0 &&
                       b.quests.tier[i] <= farm::kQuestTiers,
                   "quests in range");
    FUZZ_CHECK(b.highLevel >= 1 && b.highLevel <= std::max(1, m.topLevel()),
               "the highest level is a level");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::SaveSchema& schema = farm::farmSaveSchema();
    static const data::MergeData* chickens = data::MergeData::load();
    static const data::SkillData* skills = data::SkillData::load();
    FUZZ_CHECK(chickens && skills, "the shipped tables load (set EGGFARM_ASSETS)");

    const fs::path& dir = folder();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path db = dir / engine::SaveStore::kDatabaseName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(db, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    // --dump-saves only reads: the folder is as it was, whatever it found.
    std::vector<engine::SaveEntry> rows;
    const std::string failed = engine::SaveStore::readAll(dir, rows);
    FUZZ_CHECK(failed.empty() || rows.empty(), "a failed dump gives no rows");
    FUZZ_CHECK(listing(dir) == std::vector<std::string>{engine::SaveStore::kDatabaseName},
               "the dump makes and moves no file");
    FUZZ_CHECK(readWhole(db) == bytes, "the dump leaves the database as it was");

    engine::Log log;
    engine::Clock clock;
    clock.set(engine::DateTime::fromCivil(2026, 12, 22, 10));
    engine::Random rng(7);
    {
        engine::SaveStore store(dir, &log);
        store.setSchema(&schema);
        store.setClock(&clock);
        // Bytes that are no save of this game are set aside whole, and with no copy to restore
        // the farm starts on an empty save: what follows is then the same for every such input
        // (most of them), so it is checked on the first and not played again for each.
        static bool emptySaveChecked = false;
        const auto emptied = [&store] {
            return store.recovery() == engine::SaveRecovery::StartedEmpty;
        };
        if (emptied() && emptySaveChecked) return 0;
        readEveryKey(store, schema);
        (void)store.dumpAll();
        // A read may have met damage the opening missed and set the file aside then.
        if (emptied() && emptySaveChecked) return 0;
        if (emptied()) emptySaveChecked = true;

        farm::FarmDeps deps{store, rng, clock, log};
        deps.chickens = chickens;
        deps.skills = skills;
        farm::FarmModel model(std::move(deps));
        model.load();
        checkBooks(model);
        // The farm plays on what it loaded: a purchase is taken or refused, and saved whole.
        (void)model.buyChicken();
        checkBooks(model);
    }
    return 0;
}
