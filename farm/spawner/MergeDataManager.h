#pragma once
// The chicken spawner: takes a chicken from the pool, dresses it as a kind of the chicken level
// table and places it on the field, with the controller's side of the field and itself as the
// chickens' flock. It shows what the books hold and books nothing itself. It also answers the
// highest level the farm has reached (kept in the farm's model) and holds the field areas in
// which chickens appear and wander.
#include <string>
#include <string_view>
#include <vector>

#include "data/Tables.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "farm/chicken/Flock.h"
#include "farm/field/FieldControl.h"
#include "farm/field/FieldKit.h"
#include "farm/field/FieldLayout.h"
#include "farm/host/ModelHost.h"
#include "toolkit/singleton/Singleton.h"

namespace farm {

class Merge_Chicken;

class MergeDataManager : public toolkit::SingletonSetting<MergeDataManager>,
                         public Flock,
                         protected ModelUser {
  public:
    // The chicken level table: the shipped one (null while it cannot be read), or a test's.
    static const data::MergeData* ChickenData();

    // Set by the scene builder: the controller's side of the field and the scene's services
    // (both handed to every chicken), the field's centre (no pivot: the origin) and the two areas
    // (half-width, half-height) for new chickens and for wander targets.
    engine::Ref<FieldControl> control;
    FieldKit kit;
    engine::Ref<engine::GameObject> createPivot;
    engine::Vec2 createRange = field::kSpawnRange;
    engine::Vec2 moveAreaRange = field::kMoveRange;

    // Called with a chicken level the farm reached for the first time (the new-level popup
    // subscribes), after the books have paid its gems.
    engine::CallbackList<int> newLevelCall;

    void AwakeAfter() override;

    // A random point of the wander area.
    engine::Vec3 createMovePoint() const override;
    // Spawning; none of them touches the ledger. A chicken of level num at the pivot's position
    // (none: a random point of the spawn area), with the spawn burst. Null for a level or tag
    // the table lacks.
    Merge_Chicken* CreateChicken(int num, engine::Transform* pivotTran);
    Merge_Chicken* CreateChicken(std::string_view chickenTag);
    // Re-creates one saved chicken at set-up: a random point, no burst.
    Merge_Chicken* CreateChickenLoad(std::string_view chickenTag);

    // The template of a level, after recording a new highest level (saved, paid with 100 gems
    // and announced through newLevelCall). Null, and nothing recorded, for a level the table
    // lacks.
    const data::ChickenKind* getChickenData(int getLv);

  private:
    friend class SpawnerTestAccess;

    // What the spawner was asked for, oldest first (the last kSpawnLog requests): what a test
    // reads when no chicken actor could be made.
    struct SpawnRequest {
        std::string tag;  // empty when asked by a level the table lacks
        int level = 0;
        bool fromLoad = false;
        bool atPivot = false;
    };
    static constexpr std::size_t kSpawnLog = 64;

    // A random point of the area where new chickens appear.
    engine::Vec3 createSpawnPoint() const;
    // A developer grant with no button in the game (tests reach it): one chicken of each level
    // 1..40 the table has, placed at random and never booked.
    void allChicken();

    engine::Vec3 pivotPosition() const;
    void record(std::string tag, int level, bool fromLoad, bool atPivot);
    Merge_Chicken* spawn(const data::ChickenKind* kind, const engine::Vec3& at, bool burst);

    std::vector<SpawnRequest> spawnRequests_;
};

}  // namespace farm
