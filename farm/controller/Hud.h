#pragma once
// The head-up display: the gold, gem and egg-stock counters, the two field gauges, the four menu
// badges and the counters' icons that reward icons fly to. It shows what the books and the pools
// say; the farm controller tells it when (set-up, a count changed, a bigger field). The scene
// builder fills the references and hands it to the controller.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "farm/host/ModelHost.h"

namespace engine {
class Animator;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace toolkit {
class ParticleManager;
}

namespace farm {

class HudPools;
class TycoonDataManager;

class Hud : public engine::Component, public ModelUser {
  public:
    // Objects, not transforms: a transform is no engine::Object, so only its object can tell
    // when it is gone. The counters' icons, where the flying icons start or land.
    engine::Ref<engine::GameObject> coinCostTran, eggCostTran, rareCostTran;
    engine::Ref<engine::Text> goldText, rareText, eggTotalAmount;
    engine::Ref<engine::Text> eggCountText;
    engine::Ref<engine::Slider> eggCountSlider;
    engine::Ref<engine::Animator> eggCountIBg;
    engine::Ref<engine::Text> chickenCountText;
    engine::Ref<engine::Slider> chickenCountSlider;
    engine::Ref<engine::Animator> chickenCountIBg;
    engine::Ref<engine::GameObject> labAlert, upgradeAlert, collectionAlert, questAlert;
    // The field's pools, whose counts the gauges show.
    engine::Ref<HudPools> pools;
    // The scene's effects, which fly the reward icons.
    engine::Ref<toolkit::ParticleManager> effects;

    enum class Badge { Shop, Upgrade, Collection, Quest };
    enum class Counter { Gold, Gems, Eggs };

    // The three amount counters follow the ledger's change lists from now on.
    void followLedger(TycoonDataManager& ledger);
    // The five counter texts, from the books and the pools.
    void showCounters();
    // A gauge alone (set-up), or its text and gauge together (its pool's count changed).
    void showEggGauge();
    void showChickenGauge();
    void showEggCount();
    void showChickenCount();
    // Shows or hides a menu badge; touches it only when its state differs.
    void setBadge(Badge badge, bool on);
    // `count` icons fly between `target` and a counter's icon in `time` seconds (from the target
    // when isTargetStart).
    void flyIcons(Counter counter, int count, float time, engine::Transform* target,
                  bool isTargetStart);

  private:
    int eggsOnField() const;
    int chickensOnField() const;
};

}  // namespace farm
