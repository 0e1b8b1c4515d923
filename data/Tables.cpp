/*
 * Finds entries in the design tables and reads the tables from disk on first use. The static load
 * functions ask the process-wide TableCache, whose getters go through fill: a table already held
 * is returned, otherwise its JSON file is parsed and kept. Lookups by tag, level or index hand out
 * pointers into a table's own lists, valid while that table lives and unchanged, and report a miss
 * as null or -1. Chickens point into the egg table, so merge loads that one first. The asset
 * folder should be chosen before the first load, as tables already held are not read again.
 */
#include "data/Tables.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Random.h"

namespace data {

namespace {

// A function-local static is ready at its first use, even when that comes during static
// initialisation. Empty means no folder was chosen.
std::filesystem::path& chosenAssetDir() {
    static std::filesystem::path dir;
    return dir;
}

// The engine log may not exist yet when the first table is asked for, so plain stderr.
void reportLoadFailure(const std::filesystem::path& file, const std::string& why) {
    std::fprintf(stderr, "[data] cannot load %s: %s\n", file.string().c_str(), why.c_str());
}

// With three entries, 0 to 2 are valid; -1 and 3 give null.
template <class T>
const T* at(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// The first match wins, so a later entry with the same tag can't be reached by tag.
const SpriteData* byTag(const std::vector<SpriteData>& list, std::string_view tag) {
    for (const auto& entry : list)
        if (entry.tagName == tag) return &entry;
    return nullptr;
}

const std::string* spriteAt(const std::vector<SpriteData>& list, int index) {
    const SpriteData* entry = at(list, index);
    // An entry without a picture counts as missing, so callers have a single null case to handle.
    return entry && !entry->sprite.empty() ? &entry->sprite : nullptr;
}

const SpriteData& pick(const std::vector<SpriteData>& list, engine::Random& rng) {
    // Static, because the function returns a reference that must outlive the call.
    static const SpriteData none{};
    if (list.empty()) return none;
    // Relies on range leaving out its upper end: for three entries the index must be 0, 1 or 2.
    return list[static_cast<std::size_t>(rng.range(0, static_cast<int>(list.size())))];
}

// Reads a table into slot unless it is already there; a failure leaves the slot empty so the
// next call tries again.
template <class T, class Read>
const T* fill(std::unique_ptr<T>& slot, const std::filesystem::path& file, Read read) {
    // A filled slot is not read or replaced again, which keeps earlier pointers into the table
    // valid.
    if (slot) return slot.get();
    std::string error;
    std::optional<T> table = read(file, &error);
    if (!table) {
        // Since failures aren't remembered, a broken file is reported again whenever the table is
        // asked for.
        reportLoadFailure(file, error);
        return nullptr;
    }
    slot = std::make_unique<T>(std::move(*table));
    return slot.get();
}

}  // namespace

std::filesystem::path assetDir() {
    // The environment variable beats setAssetDir; set to an empty string it counts as not set.
    if (const char* env = std::getenv("EGGFARM_ASSETS"); env && *env) return env;
    if (!chosenAssetDir().empty()) return chosenAssetDir();
    return EGGFARM_ASSET_DIR;
}

// Affects files read from now on. Tables already cached stay as they are.
void setAssetDir(std::filesystem::path dir) {
    chosenAssetDir() = std::move(dir);
}

// ---- MergeData

const MergeData* MergeData::load() {
    return TableCache::process().merge();
}

const std::string* MergeData::getTag(int level) const {
    const ChickenKind* kind = getData(level);
    return kind ? &kind->mergeTag : nullptr;
}

// Returns -1 for an unknown tag, so the result must be checked before it is used as a level.
int MergeData::getLv(std::string_view tag) const {
    const ChickenKind* kind = getData(tag);
    return kind ? kind->mergeLv : -1;
}

// Searches by the level written in the entry, not by position, so the list need not be sorted and
// levels may have gaps.
const ChickenKind* MergeData::getData(int level) const {
    for (const auto& kind : mergeList)
        if (kind.mergeLv == level) return &kind;
    return nullptr;
}

const ChickenKind* MergeData::getData(std::string_view tag) const {
    for (const auto& kind : mergeList)
        if (kind.mergeTag == tag) return &kind;
    return nullptr;
}

// ---- TycoonData

const TycoonData* TycoonData::load() {
    return TableCache::process().tycoon();
}

const EggKind* TycoonData::getEgg(int index) const {
    return at(eggList, index);
}

const EggKind* TycoonData::getEgg(std::string_view eggTag) const {
    for (const auto& egg : eggList)
        if (egg.eggTag == eggTag) return &egg;
    return nullptr;
}

const EggKind* TycoonData::getEggRandom(int bound, engine::Random& rng) const {
    const int size = static_cast<int>(eggList.size());
    // A negative bound means the whole list. With five eggs, -1 draws from all five, 3 from the
    // first three, and 0 or 6 gives null.
    if (bound < 0) bound = size;
    // Also catches an empty list, where a negative bound has just become 0.
    if (bound == 0 || bound > size) return nullptr;
    return &eggList[static_cast<std::size_t>(rng.range(0, bound))];
}

// ---- ResourceData

const ResourceData* ResourceData::load() {
    return TableCache::process().resource();
}

const std::string* ResourceData::getChickenSprite(int index) const {
    return spriteAt(chickenUIList, index);
}
const SpriteData* ResourceData::getChickenData(int index) const {
    return at(chickenUIList, index);
}
const SpriteData* ResourceData::getChickenData(std::string_view tag) const {
    return byTag(chickenUIList, tag);
}

// The reference points into buyerList, or at pick's blank entry if the list is empty, so it can be
// held while the table lives.
const std::string& ResourceData::getBuyerSprite(engine::Random& rng) const {
    return pick(buyerList, rng).sprite;
}
const std::string& ResourceData::getBuyerVIPSprite(engine::Random& rng) const {
    return pick(buyerVIPList, rng).sprite;
}
const SpriteData& ResourceData::getBuyerVIPSpriteData(engine::Random& rng) const {
    return pick(buyerVIPList, rng);
}

const std::string* ResourceData::getBuyerSprite(int index) const {
    return spriteAt(buyerList, index);
}
const std::string* ResourceData::getBuyerVIPSprite(int index) const {
    return spriteAt(buyerVIPList, index);
}
const std::string* ResourceData::getEggSprite(int index) const {
    return spriteAt(eggImageList, index);
}

const SpriteData* ResourceData::getBuyerData(int index) const {
    return at(buyerList, index);
}
const SpriteData* ResourceData::getBuyerData(std::string_view tag) const {
    return byTag(buyerList, tag);
}
const SpriteData* ResourceData::getBuyerVIPData(int index) const {
    return at(buyerVIPList, index);
}
const SpriteData* ResourceData::getBuyerVIPData(std::string_view tag) const {
    return byTag(buyerVIPList, tag);
}
const SpriteData* ResourceData::getEggData(int index) const {
    return at(eggImageList, index);
}
const SpriteData* ResourceData::getEggData(std::string_view tag) const {
    return byTag(eggImageList, tag);
}

const std::string* ResourceData::getOneSprite(std::string_view tag) const {
    return oneSpriteDic.find(tag);
}

// ---- SkillData

const SkillData* SkillData::load() {
    return TableCache::process().skill();
}

const GiftData* GiftData::load() {
    return TableCache::process().gift();
}

const MenuData* MenuData::load() {
    return TableCache::process().menu();
}

// ---- QuestMenuData

const QuestMenuData* QuestMenuData::load() {
    return TableCache::process().quests();
}

// Compares the exact title and returns the first match, or null.
const QuestRowData* QuestMenuData::row(std::string_view title) const {
    for (const QuestRowData& r : questDataArr)
        if (r.title == title) return &r;
    return nullptr;
}

const TutorialData* TutorialData::load() {
    return TableCache::process().tutorial();
}

// The loader refuses a tutorial that names anything else, so a new operation has to be added to
// this list before a file can use it.
bool TutorialData::knownCall(std::string_view name) {
    for (const char* known : {"messageCall", "nextState", "clickLockOn", "clickLockOff",
                              "egginLockOff", "eggInAll", "buyerCall", "endTutorial"})
        if (name == known) return true;
    return false;
}

// ---- TableCache

TableCache::TableCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
TableCache::~TableCache() = default;

TableCache& TableCache::process() {
    // Deliberately never destroyed: code running during exit may still read the tables.
    static TableCache* cache = new TableCache();
    return *cache;
}

std::filesystem::path TableCache::file(const char* name) const {
    // With no folder of its own the cache asks assetDir at each call, so a folder chosen late
    // still counts for tables not yet read.
    return (dir_.empty() ? assetDir() : dir_) / "Data" / name;
}

const TycoonData* TableCache::tycoon() {
    return fill(tycoon_, file(TycoonData::fileName),
                [](const auto& f, std::string* e) { return TycoonData::loadFile(f, e); });
}

const MergeData* TableCache::merge() {
    // Tested first so that a loaded chicken table is returned without going through the eggs.
    if (merge_) return merge_.get();
    // The chickens will point into this table; both stay in the same cache, and fill does not
    // replace a loaded one.
    const TycoonData* eggs = tycoon();
    if (!eggs) {
        // Follows the egg table's own report, so the log shows both the cause and what it took
        // down with it.
        reportLoadFailure(file(MergeData::fileName),
                          "its eggs are in TycoonData, which did not load");
        return nullptr;
    }
    return fill(merge_, file(MergeData::fileName),
                [eggs](const auto& f, std::string* e) { return MergeData::loadFile(f, *eggs, e); });
}

const ResourceData* TableCache::resource() {
    return fill(resource_, file(ResourceData::fileName),
                [](const auto& f, std::string* e) { return ResourceData::loadFile(f, e); });
}

const SkillData* TableCache::skill() {
    return fill(skill_, file(SkillData::fileName),
                [](const auto& f, std::string* e) { return SkillData::loadFile(f, e); });
}

const GiftData* TableCache::gift() {
    return fill(gift_, file(GiftData::fileName),
                [](const auto& f, std::string* e) { return GiftData::loadFile(f, e); });
}

const MenuData* TableCache::menu() {
    return fill(menu_, file(MenuData::fileName),
                [](const auto& f, std::string* e) { return MenuData::loadFile(f, e); });
}

const QuestMenuData* TableCache::quests() {
    return fill(quests_, file(QuestMenuData::fileName),
                [](const auto& f, std::string* e) { return QuestMenuData::loadFile(f, e); });
}

const TutorialData* TableCache::tutorial() {
    return fill(tutorial_, file(TutorialData::fileName),
                [](const auto& f, std::string* e) { return TutorialData::loadFile(f, e); });
}

}  // namespace data
