#pragma once
// The design data the game ships: chicken kinds, eggs, pictures, the upgrade table and the
// daily quests' tiers.
// Loaded once from assets/Data/*.json on first use and kept for the life of the process.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Dictionaries.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteLook.h"

namespace engine {
class Random;
}

namespace data {

class TycoonData;

// Where the data files are looked for (each table in assetDir()/Data): $EGGFARM_ASSETS if set,
// else the folder given to setAssetDir(), else the source tree's assets/ folder.
std::filesystem::path assetDir();
void setAssetDir(std::filesystem::path dir);  // tests and --assets; an empty path clears it

// Base of every data asset.
struct DataSystemBase {
    virtual ~DataSystemBase() = default;
};

// How one layer of an actor is drawn.
using RendererLook = engine::SpriteLook;

struct ChildPose {
    std::string name;
    engine::Vec3 localPosition;
    float localRotation = 0;  // degrees about the screen's depth axis
    engine::Vec3 localScale{1, 1, 1};
};

// An egg template.
struct EggKind {
    std::string name;  // the template object's name
    std::string eggTag = "BaseEgg";
    int eggAmount = 1;  // base number of eggs one laid egg is worth
    std::vector<RendererLook> renderers;
    std::vector<std::string> spriteModel;  // sprite per renderer index
};

// A chicken template: one entry of the chicken level table.
struct ChickenKind {
    // The chicken puts renderer 9 (its face) back at every Idle, so a kind needs at least ten.
    static constexpr std::size_t minRenderers = 10;

    std::string name;  // the template object's name
    std::string mergeTag;
    int mergeLv = 0;
    std::string mergeName;  // shown to the player (Korean)
    float eggSpawnTime = 10;
    const EggKind* eggPrefab = nullptr;
    std::vector<RendererLook> renderers;  // spriteRanders, at least ten
    std::vector<std::string> spriteModel;
    std::vector<ChildPose> childTranList;
};

struct SpriteData {
    std::string sprite;
    engine::Color color;
    std::string tagName = "tag";
    std::string subSprite;
};

// "Data\MergeDataChicken": the chicken level table.
class MergeData : public DataSystemBase {
  public:
    static constexpr const char* fileName = "MergeDataChicken.json";

    std::string mergeTag;
    std::vector<ChickenKind> mergeList;

    static const MergeData* load();  // cached; null if the file is missing or unreadable
    // Uncached reads. Each kind's eggPrefab points into eggs, which must outlive the result.
    // On failure: nullopt, and *error (if given) says what is wrong where.
    static std::optional<MergeData> parse(std::string_view json, const TycoonData& eggs,
                                          std::string* error = nullptr);
    static std::optional<MergeData> loadFile(const std::filesystem::path& file,
                                             const TycoonData& eggs, std::string* error = nullptr);

    const std::string* getTag(int level) const;  // null on a miss
    int getLv(std::string_view tag) const;       // -1 on a miss
    const ChickenKind* getData(int level) const;
    const ChickenKind* getData(std::string_view tag) const;
    const std::vector<ChickenKind>& MergeList() const { return mergeList; }
};

// "Data\TycoonData": the egg table.
class TycoonData : public DataSystemBase {
  public:
    static constexpr const char* fileName = "TycoonData.json";

    std::string eggTagBase = "Egg";
    std::vector<EggKind> eggList;

    static const TycoonData* load();
    static std::optional<TycoonData> parse(std::string_view json, std::string* error = nullptr);
    static std::optional<TycoonData> loadFile(const std::filesystem::path& file,
                                              std::string* error = nullptr);
    const std::string& EggTag() const { return eggTagBase; }
    const EggKind* getEgg(int index) const;
    const EggKind* getEgg(std::string_view eggTag) const;
    // bound < 0 means the list length.
    const EggKind* getEggRandom(int bound, engine::Random& rng) const;
};

// "Data\ResourceSprite": pictures for menus, buyers and boxes.
class ResourceData : public DataSystemBase {
  public:
    static constexpr const char* fileName = "ResourceSprite.json";

    std::vector<SpriteData> eggImageList;
    std::string eggBaseSprite;
    std::vector<SpriteData> chickenUIList;
    std::vector<SpriteData> buyerList;
    std::vector<SpriteData> buyerVIPList;
    StringSpriteDictionary oneSpriteDic;

    static const ResourceData* load();
    static std::optional<ResourceData> parse(std::string_view json, std::string* error = nullptr);
    static std::optional<ResourceData> loadFile(const std::filesystem::path& file,
                                                std::string* error = nullptr);

    // Index lookups give null past either end; the sprite lookups also for an empty picture.
    // The random picks need a non-empty list (loading refuses empty buyer lists).
    const std::string* getChickenSprite(int index) const;
    const SpriteData* getChickenData(int index) const;
    const SpriteData* getChickenData(std::string_view tag) const;
    const std::string& getBuyerSprite(engine::Random& rng) const;
    const std::string& getBuyerVIPSprite(engine::Random& rng) const;
    const SpriteData& getBuyerVIPSpriteData(engine::Random& rng) const;
    const std::string* getBuyerSprite(int index) const;
    const std::string* getBuyerVIPSprite(int index) const;
    const std::string* getEggSprite(int index) const;
    const SpriteData* getBuyerData(int index) const;
    const SpriteData* getBuyerData(std::string_view tag) const;
    const SpriteData* getBuyerVIPData(int index) const;
    const SpriteData* getBuyerVIPData(std::string_view tag) const;
    const SpriteData* getEggData(int index) const;
    const SpriteData* getEggData(std::string_view tag) const;
    const std::string& EggBaseSprite() const { return eggBaseSprite; }
    const std::string* getOneSprite(std::string_view tag) const;
};

// "Data\SkillData": the upgrade table.
class SkillData : public DataSystemBase {
  public:
    static constexpr const char* fileName = "SkillData.json";

    std::vector<float> outEggSpeedData;
    std::vector<int> outEggSpeedCostData;
    std::vector<float> eggCostUpData;
    std::vector<int> eggCostUpCostData;
    std::vector<float> eggAmountUpData;
    std::vector<int> eggAmountUpCostData;
    std::vector<int> eggFieldMaxCostData;
    std::vector<int> chickenFieldMaxCostData;
    std::vector<float> autoEggInputData;
    std::vector<int> autoEggInputCostData;
    std::vector<float> autoChickenMergeData;
    std::vector<int> autoChickenMergeCostData;
    std::vector<float> airDropData;
    std::vector<int> airDropCostData;
    StringFloatListDictionary chickenUpgradePercentDic;
    StringIntListDictionary chickenUpgradeCostDic;
    static constexpr int chickenUpgradeMax = 20;

    static const SkillData* load();
    static std::optional<SkillData> parse(std::string_view json, std::string* error = nullptr);
    static std::optional<SkillData> loadFile(const std::filesystem::path& file,
                                             std::string* error = nullptr);
};

// "Data\GiftData": the gift drone and the drop boxes, in world units and seconds.
class GiftData : public DataSystemBase {
  public:
    static constexpr const char* fileName = "GiftData.json";

    struct Flight {
        float seconds = 14;   // the whole flight at speed 1
        float fadeIn = 0.6f;  // seconds of fading in at the start and out at the end
        float fadeOut = 1;
        float takenSpeed = 2.5f;           // the speed once the gift has been taken
        std::vector<engine::Vec2> points;  // relative to the start, drawn facing left
    };

    engine::Vec2 giftCentre;  // where drones start and boxes land, around
    engine::Vec2 droneDelayRange{60, 180};
    engine::Vec2 createDroneRange;  // half-width, half-height of the start area
    Flight droneFlight;
    engine::Vec2 dropDelayRange{40, 100};
    engine::Vec2 createDropBoxRange;  // half-width, half-height of the landing area

    static const GiftData* load();
    static std::optional<GiftData> parse(std::string_view json, std::string* error = nullptr);
    static std::optional<GiftData> loadFile(const std::filesystem::path& file,
                                            std::string* error = nullptr);
};

// "Data\MenuData": how the chicken lists lay out their kinds.
class MenuData : public DataSystemBase {
  public:
    static constexpr const char* fileName = "MenuData.json";

    int shopSlotsPerItem = 1;        // kinds side by side in one item of the shop
    int collectionSlotsPerItem = 3;  // and of the collection

    static const MenuData* load();
    static std::optional<MenuData> parse(std::string_view json, std::string* error = nullptr);
    static std::optional<MenuData> loadFile(const std::filesystem::path& file,
                                            std::string* error = nullptr);
};

// One row of the quest menu: which quest it follows, what the player reads, and its three tiers.
struct QuestRowData {
    static constexpr int kTiers = 3;
    std::string title;                // the quest id ("ChickenBuy", "UseGold", ...)
    std::string caption;              // shown to the player (Korean)
    std::vector<int> targetCountArr;  // the day's count at which tier 1, 2, 3 can be claimed
    std::vector<int> rewardCostArr;   // gems paid for tier 1, 2, 3
};

// "Data\QuestData": the quest menu's rows, in the order shown.
class QuestMenuData : public DataSystemBase {
  public:
    static constexpr const char* fileName = "QuestData.json";

    std::vector<QuestRowData> questDataArr;

    static const QuestMenuData* load();
    // Each row needs three rising targets above 0 and three rewards of at least 0.
    static std::optional<QuestMenuData> parse(std::string_view json, std::string* error = nullptr);
    static std::optional<QuestMenuData> loadFile(const std::filesystem::path& file,
                                                 std::string* error = nullptr);
    const QuestRowData* row(std::string_view title) const;  // null on a miss
};

// "Data\TutorialData": the tutorial's timeline. Scene 0 plays when the tutorial starts; scene
// k + 1 plays once the step the player was asked to do is done. A scene is a list of actions, run
// in order; the operations are the tutorial's (messageCall, nextState, clickLockOn, ...).
class TutorialData : public DataSystemBase {
  public:
    static constexpr const char* fileName = "TutorialData.json";

    struct Action {
        enum class Kind {
            Say,            // the next line, then `seconds` of reading time
            Wait,           // `seconds`
            Call,           // one of the tutorial's operations, by `name`
            ChickenCreate,  // `count` gift hens
            Point,          // the hand points at the first target of `targets` that stands now
        };
        Kind kind = Kind::Wait;
        float seconds = 0;
        std::string name;
        int count = 0;
        std::vector<std::string> targets;  // button names, "@chicken", "@egg", "@pair"; none: off
    };
    struct Scene {
        std::string name;
        std::vector<Action> actions;
    };
    std::vector<Scene> scenes;

    // The operations a Call may name.
    static bool knownCall(std::string_view name);

    static const TutorialData* load();
    static std::optional<TutorialData> parse(std::string_view json, std::string* error = nullptr);
    static std::optional<TutorialData> loadFile(const std::filesystem::path& file,
                                                std::string* error = nullptr);
};

// Keeps each table once it has loaded; a failed load is tried again on the next call. The
// load() functions share one cache for the whole process, whose tables are never released.
class TableCache {
  public:
    // Tables are read from dir/Data; an empty dir means assetDir() at each attempt.
    explicit TableCache(std::filesystem::path dir = {});
    ~TableCache();
    TableCache(const TableCache&) = delete;
    TableCache& operator=(const TableCache&) = delete;

    static TableCache& process();

    const TycoonData* tycoon();
    const MergeData* merge();  // needs tycoon() for the eggs
    const ResourceData* resource();
    const SkillData* skill();
    const GiftData* gift();
    const MenuData* menu();
    const QuestMenuData* quests();
    const TutorialData* tutorial();

  private:
    std::filesystem::path dir_;
    std::unique_ptr<TycoonData> tycoon_;
    std::unique_ptr<MergeData> merge_;
    std::unique_ptr<ResourceData> resource_;
    std::unique_ptr<SkillData> skill_;
    std::unique_ptr<GiftData> gift_;
    std::unique_ptr<MenuData> menu_;
    std::unique_ptr<QuestMenuData> quests_;
    std::unique_ptr<TutorialData> tutorial_;
    std::filesystem::path file(const char* name) const;
};

}  // namespace data
