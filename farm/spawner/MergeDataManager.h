#pragma once
// The chicken spawner's books: the chicken level table, the highest level the farm has reached,
// and the field areas in which chickens appear and wander.
//
// The chicken actor itself arrives with the next milestone. Until then the CreateChicken calls
// place nothing: they only record and log each request, so the ledger's loading and the
// developer grants already run through their final call sites.
#include <string>
#include <string_view>
#include <vector>

#include "data/Tables.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class MergeDataManager : public toolkit::SingletonSetting<MergeDataManager> {
  public:
    static constexpr const char* chickenDataTag = "ChickenData";
    static constexpr const char* chickenLvTag = "ChickenLv";

    // The chicken level table: the shipped one (null while it cannot be read), or a test's.
    static const data::MergeData* ChickenData();
    static void setChickenDataForTests(const data::MergeData* table) { testTable_ = table; }

    // Editor-set: touch layers of the farm actors, the field's centre and the two areas
    // (half-width, half-height) for new chickens and for wander targets. No pivot: the origin.
    int mergeLayer = 0;
    engine::Ref<engine::GameObject> createPivot;
    engine::Vec2 createRange;
    engine::Vec2 moveAreaRange;

    int MergeLayer() const { return mergeLayer; }
    int HighLvChicken() const { return highLvChicken; }

    void AwakeAfter() override;

    // A random point of the wander area.
    engine::Vec3 createMovePoint() const;
    // A random point of the area where new chickens appear.
    engine::Vec3 createSpawnPoint() const;

    // Spawning (placeholders, see above). None of them touches the ledger.
    void CreateChicken(int num, engine::Transform* pivotTran);
    void CreateChicken(std::string_view chickenTag);
    // Re-creates one saved chicken at set-up (no spawn effect).
    void CreateChickenLoad(std::string_view chickenTag);

    // What the placeholders were asked for, oldest first.
    struct SpawnRequest {
        std::string tag;  // empty when asked by a level the table lacks
        int level = 0;
        bool fromLoad = false;
        bool atPivot = false;
    };
    const std::vector<SpawnRequest>& spawnRequests() const { return spawnRequests_; }

    // The template of a level, after recording a new highest level (saved, paid with 100 gems
    // and announced through the chicken-unlocked popup). Null, and nothing recorded, for a level
    // the table lacks.
    const data::ChickenKind* getChickenData(int getLv);

    static void resetSave();

  private:
    engine::Vec3 pivotPosition() const;
    void record(std::string tag, int level, bool fromLoad, bool atPivot);

    int highLvChicken = 1;
    std::vector<SpawnRequest> spawnRequests_;

    inline static const data::MergeData* testTable_ = nullptr;
};

}  // namespace farm
