#pragma once
// What the screens use of the scene: the screen manager, the farm's managers, the toolkit's
// sounds, effects, touch input and ads, and the pools of the field and of the lists' rows. The UI
// builder makes one once the farm's managers are
// placed and hands it to every screen part (wireScreens); a list hands it on to the rows it makes.
// A part keeps it as handles and never looks a manager up; an empty handle (a scene without that
// manager, a scene being torn down) skips what it would have done.
#include "engine/core/Object.h"
#include "farm/field/FieldKit.h"
#include "toolkit/pool/PoolRef.h"

namespace engine {
class Scene;
}
namespace farm {
class GameManager;
class MergeDataManager;
class QuestManager;
class SkillManager;
class TycoonDataManager;
}  // namespace farm
namespace toolkit {
class AdSystem;
class BackBtnSystem;
class InputClickSystem2D;
class ParticleManager;
class SoundManager;
}  // namespace toolkit

namespace ui {

class BuyerRequestInfo;
class ChickenListItem;
class UIManager;

struct UiContext {
    engine::Ref<UIManager> screens;
    engine::Ref<farm::GameManager> controller;
    engine::Ref<farm::TycoonDataManager> ledger;
    engine::Ref<farm::SkillManager> skills;
    engine::Ref<farm::QuestManager> quests;
    engine::Ref<farm::MergeDataManager> chickens;
    engine::Ref<toolkit::SoundManager> sounds;
    engine::Ref<toolkit::ParticleManager> effects;
    engine::Ref<toolkit::InputClickSystem2D> input;
    engine::Ref<toolkit::AdSystem> ads;
    // The back key, for the panels of parts made at run time (the buyer rows' detail view).
    engine::Ref<toolkit::BackBtnSystem> backKey;
    // The field's pools (the tutorial lays, counts and points at eggs and chickens).
    farm::FieldPools field;
    // The rows of the chicken shop and collection, dropped with the screen manager, and of the
    // buyer list, dropped with the list.
    toolkit::PoolRef<ChickenListItem> chickenRows;
    toolkit::PoolRef<BuyerRequestInfo> buyerRows;

    // One of the interface's sounds from the game's bank.
    void playSound(const char* audioTag) const;
};

// A screen part that uses the context; it is handed over before the scene wakes.
class UsesUiContext {
  public:
    virtual ~UsesUiContext() = default;
    void setUiContext(const UiContext& context) { ui_ = context; }
    const UiContext& uiContext() const { return ui_; }

  protected:
    const UiContext& ctx() const { return ui_; }

  private:
    UiContext ui_;
};

// Hands the context to every part of the scene that uses one, inactive ones too.
void wireScreens(engine::Scene& scene, const UiContext& context);

}  // namespace ui
