#pragma once
// A chicken on the field: a pooled actor dressed as one chicken kind by the spawner. It idles,
// plays little idle actions, walks or runs to random points of the field, and lays an egg when
// its laying timer runs out or the player taps it. Dragged onto an equal chicken it merges into
// one of the next level.
//
// The model's animations call back by name through the animation-event relay on the model:
// "outEgg" when the egg drops (end of the laying clips), "idleKindEnd" at the end of each idle
// action, "mergeCallAni" at the end of the merge clip.
#include <string>
#include <vector>

#include "data/Tables.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "farm/chicken/ChickenState.h"
#include "farm/chicken/Flock.h"
#include "farm/chicken/MergeBase.h"
#include "farm/field/FieldControl.h"
#include "farm/field/FieldKit.h"
#include "farm/host/ModelHost.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace farm {

class LayingBar;

class Merge_Chicken : public MergeBase, public ModelUser {
  public:
    static constexpr int kFaceRenderer = 9;
    static constexpr int kPropRenderer = 10;
    static constexpr float kArriveDistance = 0.2f;
    static constexpr float kFastLayingRate = 10;  // timer speed while the fast-laying buff runs
    static constexpr int kHeldSortingLift = 100;  // a held chicken draws over the others
    // A merge whose clip never reports back still finishes after this long.
    static constexpr float kMergeWaitMax = 3;
    static constexpr const char* kPatrolName = "Chicken_Patrol";

    // ---- set up by the chicken's template (ChickenPrefab) ----
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRanders;
    // The model's part nodes, as the kind's childTranList names them: Model, Pivot, one per layer.
    std::vector<engine::Ref<engine::GameObject>> childTranList;
    engine::Ref<engine::Animator> modelAni;
    engine::Ref<engine::GameObject> eggSpawnPivot;
    engine::Ref<LayingBar> slider;
    float moveSpeed = 1.2f;  // world units per second; running is twice as fast
    engine::Vec2 idleTimeRange{0.2f, 7};
    engine::Vec3 rightMoveScale{-1, 1, 1};  // the model is drawn facing left
    engine::Vec3 leftMoveScale{1, 1, 1};

    // ---- handed by the spawner that places the chicken (and by a merge to the chicken it
    // makes): the controller's side of the field, the scene's services, and the flock (joinFlock)
    engine::Ref<FieldControl> control;
    FieldKit kit;

    // ---- the kind, copied by the spawner ----
    std::vector<engine::SpritePtr> spriteModel;
    std::vector<int> sortingOrderArr;
    float eggSpawnTime = 10;
    const data::EggKind* eggPrefab = nullptr;

    // ---- state ----
    ChickenState nowState = ChickenState::Idle;
    float idleTime = 0, idleTemp = 0;
    bool isIdleActionChange = false;
    float eggSpawnTemp = 10;   // seconds left until the next laying
    bool isEggPause = false;   // finger on the chicken, or merging
    bool isEggOuting = false;  // a laying has started and the egg is not out yet
    bool isMergeWait = false;
    bool isMerging = false;
    bool quitCheck = false;

    Merge_Chicken();

    bool IsMerging() const { return isMerging; }
    const data::EggKind* EggPrefab() const { return eggPrefab; }
    engine::Collider2D* collRigid() const { return collRigid_.get(); }
    engine::GameObject* patrolObj() const { return patrol_.get(); }
    engine::Transform* patrolTran() const;
    // The renderers as plain pointers, for the sprite swapper.
    std::vector<engine::SpriteRenderer*> renderers() const;
    // Finds the touch collider (on this object) and the body collider (on the model's parent);
    // the spawner dresses a copy before its first activation, so before awake.
    void bindParts();
    void setCollidersEnabled(bool on);
    // Joins the chickens of a spawner: wanders in its area and hears its selection list.
    void joinFlock(Flock& flock);
    Flock* flock() const { return flock_.get(); }

    // Copies a kind onto a pooled chicken and switches it on (it then counts as on the field).
    static void setData(Merge_Chicken& thisChicken, const data::ChickenKind& dataChicken);

    void changeState(ChickenState nextState);
    void resetState();
    void sortingReset();
    void idleKindEnd();
    void outEgg();
    void mergeCallAni();

    void mergeCall(MergeBase& thisMerge, MergeBase& targetMerge) override;
    bool checkMaxLv() override;
    void clickDown(engine::Vec2 viewPos) override;
    void clickDrag(engine::Vec2 viewPos) override;
    void clickUp(engine::Vec2 viewPos) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onApplicationQuit() override;

  protected:
    // A field actor's handle to the books travels in its kit, as its other services do.
    const engine::Ref<ModelHost>& handle() const override { return kit.books; }

  private:
    void actOnState(float dt);
    void moveTowardsPatrol(float speed, float dt);
    void selectHighlight(Merge_Chicken& picked, bool on);
    void restoreLayer(int index);
    void setAnimBool(const char* name, bool on);
    void setAnimInt(const char* name, int value);
    void setAnimTrigger(const char* name);
    void clearAnimTriggers();
    // The model plays its clips; otherwise the clip events are run at once.
    bool animated() const;
    void startFastLaying();
    engine::Routine mergeWait(engine::Ref<Merge_Chicken> target, const data::ChickenKind* next);

    engine::Ref<engine::Collider2D> collRigid_;
    engine::Ref<engine::GameObject> patrol_;
    // The flock the chicken joined (its spawner); its selection list is heard since then.
    engine::Ref<Flock> flock_;
    void tellSelection(Merge_Chicken& picked, bool on);
};

}  // namespace farm
