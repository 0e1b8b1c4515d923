// Reading the data tables from their JSON files. Every value is checked for its type and range,
// and a fault is reported with its place in the file ("mergeList[3].renderers[9].sprite"), so a
// designer's typo shows up at start instead of as a wrong default somewhere in play.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "data/Tables.h"

namespace data {

namespace {

// Keeps the file's key order, which the dictionaries keep too.
using Json = nlohmann::ordered_json;

// Thrown from any depth to abandon a whole parse; guarded catches it and turns it into nullopt
// plus a message.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty where stands for the root object, so the message then goes out without a leading colon.
// Being noreturn, it lets callers such as required dereference straight after their check.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw DataError(where.empty() ? what : where + ": " + what);
}

// At the root the key stands alone, so the path reads "mergeList" with no leading dot; deeper,
// "droneFlight" and "seconds" give "droneFlight.seconds".
std::string join(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}
// "mergeList" and 3 give "mergeList[3]". A literal zero has to be passed as std::size_t{0},
// because a plain 0 converts equally well to a null const char* and the call would be ambiguous.
std::string join(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// nlohmann answers "number" for whole and fractional values alike, which is why readInt prints the
// value itself when a number is of the wrong sort.
const char* typeName(const Json& j) {
    return j.type_name();
}

void requireObject(const Json& j, const std::string& where) {
    if (!j.is_object()) fail(where, std::string("expected an object, found ") + typeName(j));
}

void requireArray(const Json& j, const std::string& where) {
    if (!j.is_array()) fail(where, std::string("expected a list, found ") + typeName(j));
}

// Null means the key is absent. A key written with the value null is found and goes on to the
// reader, so to get a default the key must be left out, not set to null.
const Json* optional(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The reference points into the parsed document, which guarded keeps alive while the reader runs;
// results must copy what they keep.
const Json& required(const Json& obj, const std::string& where, const char* key) {
    const Json* j = optional(obj, key);
    if (!j) fail(join(where, key), "missing");
    return *j;
}

std::string readString(const Json& j, const std::string& where) {
    if (!j.is_string()) fail(where, std::string("expected a string, found ") + typeName(j));
    return j.get<std::string>();
}

// A value written as 3.0 is a float to nlohmann and is refused, with "found 3.0" in the message.
int readInt(const Json& j, const std::string& where) {
    if (!j.is_number_integer())
        fail(where, std::string("expected a whole number, found ") +
                        (j.is_number() ? j.dump() : typeName(j)));
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, hence
    // two range checks.
    if (j.is_number_unsigned()) {
        // Compared as 64-bit unsigned before any narrowing: read as signed, 18446744073709551615
        // would turn into -1 and slip through.
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(where, j.dump() + " does not fit in 32 bits");
        return static_cast<int>(j.get<std::uint64_t>());
    }
    // Parsed negatives arrive here; the 64-bit type lets -2147483649 be seen as too small instead
    // of wrapping around.
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail(where, j.dump() + " does not fit in 32 bits");
    return static_cast<int>(v);
}

float readFloat(const Json& j, const std::string& where) {
    // Whole numbers are welcome too, so 2 in the file reads as 2.0.
    if (!j.is_number()) fail(where, std::string("expected a number, found ") + typeName(j));
    // Narrowing comes before the finite check on purpose: 1e39 is a fine double but becomes
    // infinity as a float, and it is the float that play will use.
    const auto v = static_cast<float>(j.get<double>());
    if (!std::isfinite(v)) fail(where, j.dump() + " is out of range");
    return v;
}

bool readBool(const Json& j, const std::string& where) {
    if (!j.is_boolean()) fail(where, std::string("expected true or false, found ") + typeName(j));
    return j.get<bool>();
}

// [r, g, b, a], each 0..1.
engine::Color readColor(const Json& j, const std::string& where) {
    requireArray(j, where);
    // The length is settled before the loop, since indexing a const JSON list past its end is
    // undefined.
    if (j.size() != 4) fail(where, "expected [r, g, b, a]");
    float c[4];
    // A bad component is reported by its own index, as in "color[2]".
    for (std::size_t i = 0; i < 4; ++i)
        c[i] = readFloat(j[i], join(where, i));
    return {c[0], c[1], c[2], c[3]};
}

// [x, y] or [x, y, z].
engine::Vec3 readVec3(const Json& j, const std::string& where) {
    requireArray(j, where);
    if (j.size() != 2 && j.size() != 3) fail(where, "expected [x, y] or [x, y, z]");
    // A missing third number becomes 0, so [1, 2] reads as (1, 2, 0).
    return {readFloat(j[0], join(where, std::size_t{0})), readFloat(j[1], join(where, 1)),
            j.size() == 3 ? readFloat(j[2], join(where, 2)) : 0.0f};
}

// Turns a JSON list into a vector by calling each with the element and its path. An empty list
// gives an empty vector, so callers that need a minimum count check it themselves.
template <class Each>
auto readList(const Json& j, const std::string& where, Each each) {
    requireArray(j, where);
    // The element type is whatever each returns: readInt makes a vector of int, readChicken a
    // vector of ChickenKind.
    std::vector<decltype(each(j, where))> out;
    out.reserve(j.size());
    // The first faulty element throws out of the loop, so no shortened list ever reaches a table.
    for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(each(j[i], join(where, i)));
    return out;
}

// Optional members fall back to the value they already hold.
template <class T, class Read>
void readOptional(const Json& obj, const std::string& where, const char* key, T& out, Read read) {
    // A value that is present but wrong still fails; the default covers absence, not mistakes.
    // Callers with a computed default must store it in out before this call, as readEgg does with
    // the name.
    if (const Json* j = optional(obj, key)) out = read(*j, join(where, key));
}

std::vector<int> readIntList(const Json& j, const std::string& where) {
    return readList(j, where, readInt);
}
std::vector<float> readFloatList(const Json& j, const std::string& where) {
    return readList(j, where, readFloat);
}

// The sprite is the one member a renderer must name; colour, order and flips keep the defaults
// RendererLook starts with.
RendererLook readRenderer(const Json& j, const std::string& where) {
    requireObject(j, where);
    RendererLook r;
    r.sprite = readString(required(j, where, "sprite"), join(where, "sprite"));
    readOptional(j, where, "color", r.color, readColor);
    readOptional(j, where, "sortingOrder", r.sortingOrder, readInt);
    readOptional(j, where, "flipX", r.flipX, readBool);
    readOptional(j, where, "flipY", r.flipY, readBool);
    return r;
}

// The sprite per renderer index; when the file leaves it out, the renderers' own sprites.
std::vector<std::string> readSpriteModel(const Json& obj, const std::string& where,
                                         const std::vector<RendererLook>& renderers) {
    // The renderers must already be read when this runs, since they supply both the fallback
    // sprites and the count to check against.
    const Json* j = optional(obj, "spriteModel");
    if (!j) {
        std::vector<std::string> model;
        for (const auto& r : renderers)
            model.push_back(r.sprite);
        return model;
    }
    auto model = readList(*j, join(where, "spriteModel"), readString);
    // The two lists are matched by index, so a length mismatch would leave a renderer without its
    // sprite or a sprite without its renderer. Nine sprites for ten renderers fail here, and so
    // does an explicit empty list unless there are no renderers.
    if (model.size() != renderers.size())
        fail(join(where, "spriteModel"), "has " + std::to_string(model.size()) + " sprites for " +
                                             std::to_string(renderers.size()) + " renderers");
    return model;
}

// Needs the name alone; whatever part of the pose the file leaves out stays at the ChildPose
// default.
ChildPose readChildPose(const Json& j, const std::string& where) {
    requireObject(j, where);
    ChildPose p;
    p.name = readString(required(j, where, "name"), join(where, "name"));
    readOptional(j, where, "localPosition", p.localPosition, readVec3);
    readOptional(j, where, "localRotation", p.localRotation, readFloat);
    readOptional(j, where, "localScale", p.localScale, readVec3);
    return p;
}

EggKind readEgg(const Json& j, const std::string& where) {
    requireObject(j, where);
    EggKind egg;
    egg.eggTag = readString(required(j, where, "eggTag"), join(where, "eggTag"));
    // Set before the optional read so that an egg without a name shows its tag.
    egg.name = egg.eggTag;
    readOptional(j, where, "name", egg.name, readString);
    egg.eggAmount = readInt(required(j, where, "eggAmount"), join(where, "eggAmount"));
    // Zero and negative amounts are stopped at load; 1 is the smallest that passes.
    if (egg.eggAmount < 1) fail(join(where, "eggAmount"), "an egg must be worth at least 1");
    // Unlike a chicken, an egg may leave its renderers out. Its list is then empty and so is the
    // sprite model derived from it, unless the file lists sprites, which then fails the count
    // check.
    readOptional(j, where, "renderers", egg.renderers,
                 [](const Json& v, const std::string& w) { return readList(v, w, readRenderer); });
    egg.spriteModel = readSpriteModel(j, where, egg.renderers);
    return egg;
}

// Builds one chicken and links it to its egg in eggs, so the egg table has to be complete before
// the first chicken is read.
ChickenKind readChicken(const Json& j, const std::string& where, const TycoonData& eggs) {
    requireObject(j, where);
    ChickenKind c;
    c.mergeTag = readString(required(j, where, "mergeTag"), join(where, "mergeTag"));
    // The tag serves as the name until the optional read below replaces it.
    c.name = c.mergeTag;
    readOptional(j, where, "name", c.name, readString);
    c.mergeLv = readInt(required(j, where, "mergeLv"), join(where, "mergeLv"));
    c.mergeName = readString(required(j, where, "mergeName"), join(where, "mergeName"));
    c.eggSpawnTime = readFloat(required(j, where, "eggSpawnTime"), join(where, "eggSpawnTime"));
    // The laying timer and its progress bar divide by it.
    if (!(c.eggSpawnTime > 0)) fail(join(where, "eggSpawnTime"), "must be above 0");

    const std::string eggTag = readString(required(j, where, "eggTag"), join(where, "eggTag"));
    // The tag is resolved to a pointer into the egg list once, here. The chicken therefore depends
    // on that TycoonData staying alive with its list unchanged.
    c.eggPrefab = eggs.getEgg(eggTag);
    // An unknown tag fails the load, so a chicken from a parsed table has an egg to lay.
    if (!c.eggPrefab) fail(join(where, "eggTag"), "no egg \"" + eggTag + "\" in TycoonData");

    c.renderers = readList(required(j, where, "renderers"), join(where, "renderers"), readRenderer);
    // Checked on the renderers themselves before the sprite model is read; as readSpriteModel
    // demands equal lengths, the model then has at least minRenderers entries too.
    if (c.renderers.size() < ChickenKind::minRenderers)
        fail(join(where, "renderers"), "has " + std::to_string(c.renderers.size()) +
                                           " renderers, a chicken needs at least " +
                                           std::to_string(ChickenKind::minRenderers));
    c.spriteModel = readSpriteModel(j, where, c.renderers);
    readOptional(j, where, "childTranList", c.childTranList,
                 [](const Json& v, const std::string& w) { return readList(v, w, readChildPose); });
    return c;
}

// Every member is optional, so an empty object is a valid entry made of defaults; lists that need
// real pictures depend on the file for that.
SpriteData readSpriteData(const Json& j, const std::string& where) {
    requireObject(j, where);
    SpriteData s;
    readOptional(j, where, "sprite", s.sprite, readString);
    readOptional(j, where, "subSprite", s.subSprite, readString);
    readOptional(j, where, "color", s.color, readColor);
    readOptional(j, where, "tagName", s.tagName, readString);
    return s;
}

std::vector<SpriteData> readSpriteList(const Json& j, const std::string& where) {
    return readList(j, where, readSpriteData);
}

template <class V, class Read>
void readDict(const Json& j, const std::string& where, OrderedDict<V>& out, Read read) {
    // Rejects a list early, because its items have no keys and it.key() would throw a less helpful
    // message.
    requireObject(j, where);
    // Walks the members in file order and hands them to out in that order. The path quotes the
    // key, as in chickenUpgradeCostDic["x"][2], so it can't be mistaken for a list index.
    for (auto it = j.begin(); it != j.end(); ++it)
        out.set(it.key(), read(it.value(), where + "[\"" + it.key() + "\"]"));
}

// Turns a syntax error into a DataError, so broken JSON and bad values reach the caller by the
// same road.
Json parseText(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's text starts with "[json.exception.parse_error.101] "; the rest is the point.
        std::string what = e.what();
        // The 2 steps over the "] " itself, leaving a text that begins with "parse error at line".
        // If the prefix is not found, the text is kept whole.
        if (auto at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
        throw DataError("not valid JSON: " + what);
    }
}

// Runs a reader, turning every fault into nullopt plus a message.
template <class T, class Read>
std::optional<T> guarded(std::string_view text, std::string* error, Read read) {
    // The result is either a complete table or nullopt, since a throw discards whatever read had
    // built so far.
    try {
        const Json root = parseText(text);
        // Reported with an empty path, so a file holding a list at the top says just "expected an
        // object, found array". Past this line, readers may look up keys in root.
        requireObject(root, "");
        // root dies when this returns, so read must return owned values, not references into the
        // document.
        return read(root);
    } catch (const std::exception& e) {  // DataError, or nlohmann's own in an unforeseen case
        // A null error means the caller does not want the reason. On success the string is left as
        // it was.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Returns the whole file as text, or nullopt with the reason in error.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string* error) {
    // Binary mode hands the parser the bytes as stored, without newline translation on platforms
    // that do it.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The file system is asked after the open has failed, merely to tell a wrong path from a
        // file that exists but can't be read.
        if (error) *error = std::filesystem::exists(file) ? "cannot open the file" : "no such file";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields an empty string here, which the parser then refuses as invalid JSON.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// ---- TycoonData

std::optional<TycoonData> TycoonData::parse(std::string_view json, std::string* error) {
    return guarded<TycoonData>(json, error, [](const Json& root) {
        TycoonData t;
        // Members of the root are read with an empty where, so their paths begin with the bare
        // key.
        readOptional(root, "", "eggTagBase", t.eggTagBase, readString);
        // The key must be there, but an empty list passes; lookups in such a table find no egg.
        t.eggList = readList(required(root, "", "eggList"), "eggList", readEgg);
        return t;
    });
}

std::optional<TycoonData> TycoonData::loadFile(const std::filesystem::path& file,
                                               std::string* error) {
    auto text = readFile(file, error);
    // When the text is missing, readFile has already filled error, so it is passed on untouched.
    // The other loadFile functions follow the same pattern.
    return text ? parse(*text, error) : std::nullopt;
}

// ---- MergeData

std::optional<MergeData> MergeData::parse(std::string_view json, const TycoonData& eggs,
                                          std::string* error) {
    // Capturing by reference is fine because guarded calls the lambda before it returns. The
    // finished table is another matter: its chickens keep pointers into eggs, so eggs must outlive
    // it.
    return guarded<MergeData>(json, error, [&eggs](const Json& root) {
        MergeData m;
        readOptional(root, "", "mergeTag", m.mergeTag, readString);
        // readList passes an element and its path but knows nothing of eggs, so the inner lambda
        // adds that third argument.
        m.mergeList = readList(
            required(root, "", "mergeList"), "mergeList",
            [&eggs](const Json& j, const std::string& w) { return readChicken(j, w, eggs); });
        return m;
    });
}

std::optional<MergeData> MergeData::loadFile(const std::filesystem::path& file,
                                             const TycoonData& eggs, std::string* error) {
    auto text = readFile(file, error);
    // The caller must keep eggs alive for as long as the returned table is in use, just as with
    // parse.
    return text ? parse(*text, eggs, error) : std::nullopt;
}

// ---- ResourceData

std::optional<ResourceData> ResourceData::parse(std::string_view json, std::string* error) {
    return guarded<ResourceData>(json, error, [](const Json& root) {
        ResourceData r;
        // The egg pictures may be left out, unlike the chicken and buyer lists below, whose
        // absence is a fault.
        readOptional(root, "", "eggImageList", r.eggImageList, readSpriteList);
        readOptional(root, "", "eggBaseSprite", r.eggBaseSprite, readString);
        r.chickenUIList = readSpriteList(required(root, "", "chickenUIList"), "chickenUIList");
        r.buyerList = readSpriteList(required(root, "", "buyerList"), "buyerList");
        r.buyerVIPList = readSpriteList(required(root, "", "buyerVIPList"), "buyerVIPList");
        // Every arriving buyer draws a picture from these.
        if (r.buyerList.empty()) fail("buyerList", "needs at least one picture");
        if (r.buyerVIPList.empty()) fail("buyerVIPList", "needs at least one picture");
        readDict(required(root, "", "oneSpriteDic"), "oneSpriteDic", r.oneSpriteDic, readString);
        return r;
    });
}

std::optional<ResourceData> ResourceData::loadFile(const std::filesystem::path& file,
                                                   std::string* error) {
    auto text = readFile(file, error);
    return text ? parse(*text, error) : std::nullopt;
}

// ---- SkillData

std::optional<SkillData> SkillData::parse(std::string_view json, std::string* error) {
    return guarded<SkillData>(json, error, [](const Json& root) {
        SkillData s;
        // The five upgrades the menu sells must be there; the reserved three may be left out.
        auto floats = [&root](const char* key) {
            return readFloatList(required(root, "", key), key);
        };
        auto ints = [&root](const char* key) { return readIntList(required(root, "", key), key); };
        s.outEggSpeedData = floats("outEggSpeedData");
        s.outEggSpeedCostData = ints("outEggSpeedCostData");
        s.eggCostUpData = floats("eggCostUpData");
        s.eggCostUpCostData = ints("eggCostUpCostData");
        s.eggAmountUpData = floats("eggAmountUpData");
        s.eggAmountUpCostData = ints("eggAmountUpCostData");
        s.eggFieldMaxCostData = ints("eggFieldMaxCostData");
        s.chickenFieldMaxCostData = ints("chickenFieldMaxCostData");
        // A reserved list that is left out keeps the member's default, but one that is present is
        // checked as strictly as the rest.
        readOptional(root, "", "autoEggInputData", s.autoEggInputData, readFloatList);
        readOptional(root, "", "autoEggInputCostData", s.autoEggInputCostData, readIntList);
        readOptional(root, "", "autoChickenMergeData", s.autoChickenMergeData, readFloatList);
        readOptional(root, "", "autoChickenMergeCostData", s.autoChickenMergeCostData, readIntList);
        readOptional(root, "", "airDropData", s.airDropData, readFloatList);
        readOptional(root, "", "airDropCostData", s.airDropCostData, readIntList);
        // The values are lists, so a fault deep inside is placed by key and index, such as
        // chickenUpgradePercentDic["x"][1].
        readDict(required(root, "", "chickenUpgradePercentDic"), "chickenUpgradePercentDic",
                 s.chickenUpgradePercentDic, readFloatList);
        readDict(required(root, "", "chickenUpgradeCostDic"), "chickenUpgradeCostDic",
                 s.chickenUpgradeCostDic, readIntList);
        return s;
    });
}

std::optional<SkillData> SkillData::loadFile(const std::filesystem::path& file,
                                             std::string* error) {
    auto text = readFile(file, error);
    return text ? parse(*text, error) : std::nullopt;
}

// ---- QuestMenuData

namespace {

// Three numbers: targets rise from above 0, rewards are never negative.
std::vector<int> readTiers(const Json& row, const std::string& where, const char* key,
                           bool rising) {
    // Kept once, so faults in the count and in single entries name the same place.
    const std::string at = join(where, key);
    std::vector<int> tiers = readIntList(required(row, where, key), at);
    // The count is checked before the loop, so a parsed row can be indexed by tier without a
    // further check.
    if (tiers.size() != QuestRowData::kTiers)
        fail(at, "has " + std::to_string(tiers.size()) + " entries, a quest has 3 tiers");
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // The lowest value allowed at this tier. For targets it is 1 at first, then one more than
        // the tier before: in [10, 10, 30] the second entry needs at least 11 and fails as
        // targetCountArr[1]. Rewards have a floor of 0 throughout, so [0, 5, 0] passes.
        const int floor = !rising ? 0 : i == 0 ? 1 : tiers[i - 1] + 1;
        if (tiers[i] < floor)
            fail(join(at, i), rising ? "targets must rise from above 0" : "must not be below 0");
    }
    return tiers;
}

// The title doubles as the key for QuestMenuData::row, so changing it in the file affects code
// that looks the quest up by title.
QuestRowData readQuestRow(const Json& j, const std::string& where) {
    requireObject(j, where);
    QuestRowData r;
    r.title = readString(required(j, where, "title"), join(where, "title"));
    r.caption = readString(required(j, where, "caption"), join(where, "caption"));
    r.targetCountArr = readTiers(j, where, "targetCountArr", true);
    r.rewardCostArr = readTiers(j, where, "rewardCostArr", false);
    return r;
}

}  // namespace

std::optional<QuestMenuData> QuestMenuData::parse(std::string_view json, std::string* error) {
    return guarded<QuestMenuData>(json, error, [](const Json& root) {
        QuestMenuData q;
        // The list may be empty, but the key can't be missing.
        q.questDataArr = readList(required(root, "", "questDataArr"), "questDataArr", readQuestRow);
        return q;
    });
}

std::optional<QuestMenuData> QuestMenuData::loadFile(const std::filesystem::path& file,
                                                     std::string* error) {
    auto text = readFile(file, error);
    return text ? parse(*text, error) : std::nullopt;
}

// ---- GiftData

namespace {

// [x, y].
engine::Vec2 readVec2(const Json& j, const std::string& where) {
    requireArray(j, where);
    // Exactly two numbers: a third, which readVec3 would take as z, is refused here.
    if (j.size() != 2) fail(where, "expected [x, y]");
    return {readFloat(j[0], join(where, std::size_t{0})), readFloat(j[1], join(where, 1))};
}

// [from, to] seconds, a real wait: 0 < from <= to.
engine::Vec2 readDelay(const Json& j, const std::string& where) {
    const engine::Vec2 v = readVec2(j, where);
    // [3, 3] passes and means a fixed wait, while [0, 5] fails because the start must be above 0.
    if (!(v.x > 0 && v.x <= v.y)) fail(where, "expected 0 < from <= to");
    return v;
}

// A half-size: neither side below 0.
engine::Vec2 readRange(const Json& j, const std::string& where) {
    const engine::Vec2 v = readVec2(j, where);
    // Zero is allowed, so [0, 0] gives a range without any spread.
    if (v.x < 0 || v.y < 0) fail(where, "a half-size below 0");
    return v;
}

// Has the same shape as the other readers, so it serves required and optional members alike.
float readPositive(const Json& j, const std::string& where) {
    const float v = readFloat(j, where);
    if (!(v > 0)) fail(where, "must be above 0");
    return v;
}

GiftData::Flight readFlight(const Json& j, const std::string& where) {
    requireObject(j, where);
    GiftData::Flight f;
    // Must be above 0 because the fades are measured against it below.
    f.seconds = readPositive(required(j, where, "seconds"), join(where, "seconds"));
    readOptional(j, where, "fadeIn", f.fadeIn, readFloat);
    readOptional(j, where, "fadeOut", f.fadeOut, readFloat);
    readOptional(j, where, "takenSpeed", f.takenSpeed, readPositive);
    // Runs after the optional reads, so default fades count as well: a very short flight can fail
    // without naming any. The sum must stay strictly below the flight time; with 10 seconds, fades
    // of 4 and 5 pass but 4 and 6 do not.
    if (f.fadeIn < 0 || f.fadeOut < 0 || f.fadeIn + f.fadeOut >= f.seconds)
        fail(where, "the fades must fit inside the flight");
    f.points = readList(required(j, where, "points"), join(where, "points"), readVec2);
    // A path needs a start and an end, and a single point gives neither a direction nor a length.
    if (f.points.size() < 2) fail(join(where, "points"), "needs at least two points");
    return f;
}

// Both ends count: 1 and 8 pass, 0 and 9 fail.
int readSlots(const Json& j, const std::string& where) {
    const int v = readInt(j, where);
    if (v < 1 || v > 8) fail(where, "expected 1 to 8 kinds side by side");
    return v;
}

}  // namespace

std::optional<GiftData> GiftData::parse(std::string_view json, std::string* error) {
    return guarded<GiftData>(json, error, [](const Json& root) {
        GiftData g;
        // None of the keys read in this parser has a default, so leaving one out fails the whole
        // table.
        g.giftCentre = readVec2(required(root, "", "giftCentre"), "giftCentre");
        g.droneDelayRange = readDelay(required(root, "", "droneDelayRange"), "droneDelayRange");
        g.createDroneRange = readRange(required(root, "", "createDroneRange"), "createDroneRange");
        g.droneFlight = readFlight(required(root, "", "droneFlight"), "droneFlight");
        g.dropDelayRange = readDelay(required(root, "", "dropDelayRange"), "dropDelayRange");
        g.createDropBoxRange =
            readRange(required(root, "", "createDropBoxRange"), "createDropBoxRange");
        return g;
    });
}

std::optional<GiftData> GiftData::loadFile(const std::filesystem::path& file, std::string* error) {
    auto text = readFile(file, error);
    return text ? parse(*text, error) : std::nullopt;
}

std::optional<MenuData> MenuData::parse(std::string_view json, std::string* error) {
    return guarded<MenuData>(json, error, [](const Json& root) {
        MenuData m;
        m.shopSlotsPerItem = readSlots(required(root, "", "shopSlotsPerItem"), "shopSlotsPerItem");
        m.collectionSlotsPerItem =
            readSlots(required(root, "", "collectionSlotsPerItem"), "collectionSlotsPerItem");
        return m;
    });
}

std::optional<MenuData> MenuData::loadFile(const std::filesystem::path& file, std::string* error) {
    auto text = readFile(file, error);
    return text ? parse(*text, error) : std::nullopt;
}

// ---- TutorialData

namespace {

// An action: "messageCall" (or another operation's name), {"say": seconds}, {"wait": seconds},
// {"chickenCreate": count}, {"point": [targets]}.
TutorialData::Action readTutorialAction(const Json& j, const std::string& where) {
    using Kind = TutorialData::Action::Kind;
    TutorialData::Action a;
    // The short form is a bare operation name. It is checked against knownCall right here, so a
    // misspelt one stops the load instead of the tutorial.
    if (j.is_string()) {
        a.kind = Kind::Call;
        a.name = j.get<std::string>();
        if (!TutorialData::knownCall(a.name)) fail(where, "no operation named '" + a.name + "'");
        return a;
    }
    requireObject(j, where);
    // The code below looks at the first member alone, so a second key would be dropped without a
    // word; two actions have to be two list entries.
    if (j.size() != 1) fail(where, "expected one action");
    const std::string key = j.begin().key();
    const Json& v = j.begin().value();
    // Gives paths such as "scenes[0].actions[2].wait".
    const std::string at = join(where, key.c_str());
    if (key == "say" || key == "wait") {
        a.kind = key == "say" ? Kind::Say : Kind::Wait;
        a.seconds = readFloat(v, at);
        // Both 0 and 60 are accepted; the upper end catches a time written in milliseconds, such
        // as 1500.
        if (a.seconds < 0 || a.seconds > 60) fail(at, "expected 0 to 60 seconds");
    } else if (key == "chickenCreate") {
        a.kind = Kind::ChickenCreate;
        a.count = readInt(v, at);
        // The range is inclusive, so at least one hen is made and ten at the most.
        if (a.count < 1 || a.count > 10) fail(at, "expected 1 to 10 hens");
    } else if (key == "point") {
        a.kind = Kind::Point;
        // An empty list of targets is accepted, whereas an empty string within it is not.
        a.targets = readList(v, at, readString);
        for (std::size_t i = 0; i < a.targets.size(); ++i)
            if (a.targets[i].empty()) fail(join(at, i), "an empty target");
    } else {
        // A new kind of action needs a branch above as well as a Kind; until then the file that
        // uses it does not load.
        fail(where, "unknown action '" + key + "'");
    }
    return a;
}

TutorialData::Scene readTutorialScene(const Json& j, const std::string& where) {
    requireObject(j, where);
    TutorialData::Scene s;
    s.name = readString(required(j, where, "name"), join(where, "name"));
    // The actions keep their file order. An empty list is allowed, but the key itself must be
    // present.
    s.actions = readList(required(j, where, "actions"), join(where, "actions"), readTutorialAction);
    return s;
}

}  // namespace

std::optional<TutorialData> TutorialData::parse(std::string_view json, std::string* error) {
    return guarded<TutorialData>(json, error, [](const Json& root) {
        TutorialData t;
        t.scenes = readList(required(root, "", "scenes"), "scenes", readTutorialScene);
        // An empty list would pass readList, so the need for a first scene is stated separately.
        if (t.scenes.empty()) fail("scenes", "needs at least one scene");
        return t;
    });
}

std::optional<TutorialData> TutorialData::loadFile(const std::filesystem::path& file,
                                                   std::string* error) {
    auto text = readFile(file, error);
    return text ? parse(*text, error) : std::nullopt;
}

}  // namespace data
