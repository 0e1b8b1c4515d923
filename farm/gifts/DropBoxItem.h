#pragma once
// A drop box on the field: a pooled actor that lands at a random point and waits to be tapped.
// A basic box hatches a random chicken at once; a rare box offers the choice between that and a
// chicken of its rare level after a video. An opened box plays its opening and goes back to the
// pool. Boxes are not saved: none survives a restart.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "farm/field/FieldControl.h"
#include "farm/field/FieldKit.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Gifts.h"
#include "toolkit/input/IClickSelect.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace farm {

struct ChickenOutcome;
class MergeDataManager;

// What a rare box hands to the chicken box popup.
struct RareBoxOffer {
    int basicLv = 1, rareLv = 0;
    std::function<void()> basicChoice, rareChoice;
};

class DropBoxItem : public engine::Component, public toolkit::IClickSelect, public ModelUser {
  public:
    static constexpr const char* kLandSound = "BOX_create";
    static constexpr const char* kFullToast = "닭 보유 최대치를 늘려주세요";

    // ---- set by the scene builder
    engine::Ref<engine::SpriteRenderer> boxSprite;
    engine::Ref<engine::Animator> ani_;  // "Open" plays the opening, which ends in openAniEnd
    // ---- handed by the gift spawner when the box lands
    // The chicken box popup for rare boxes (set by the scene). Unset: a rare box opens as a
    // basic one.
    std::function<void(const RareBoxOffer&)> openPopup;
    // The controller's side of the field, and the spawner that places the hatched chicken.
    engine::Ref<FieldControl> control;
    // The scene's sounds and touch input, handed on by the gift spawner.
    FieldKit kit;
    engine::Ref<MergeDataManager> chickens;

    // ---- state
    bool isRareBox = false;
    int rareChickenLv = 0;   // the rare choice's level (0 for a basic box)
    int basicChickenLv = 1;  // the random choice's highest level
    bool isOpening = false;
    bool quitCheck = false;

    // Stores the content and dresses the box as a basic or a rare one.
    void setData(bool isRare, int rareLv, int basicLv);
    DropBoxContent content() const { return {isRareBox, rareChickenLv, basicChickenLv}; }
    // A chicken of 1..basicLv at the box; a chicken of the rare level. Each plays the opening.
    void basicChoice();
    void rareChoice();
    void openAniEnd();

    void clickDown(engine::Vec2 viewPos) override;
    void clickDrag(engine::Vec2) override {}
    void clickUp(engine::Vec2) override {}

    DropBoxItem();
    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override;

  protected:
    // A field actor's handle to the books travels in its kit, as its other services do.
    const engine::Ref<ModelHost>& handle() const override { return kit.books; }

  private:
    void open(const ChickenOutcome& hatched);
};

}  // namespace farm
