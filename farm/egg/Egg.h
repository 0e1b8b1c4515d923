#pragma once
// A laid egg: a pooled actor that lies on the field until the player swipes over it, then flies
// into the basket and adds its worth to the egg stock. The worth is fixed when it is laid.
//
// On the field its body is dynamic (damped, no gravity) so that a fresh egg rolls out from under
// the hen and comes to rest; in flight it is kinematic and code moves it.
#include <string>
#include <vector>

#include "data/Tables.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "farm/field/FieldControl.h"
#include "farm/field/FieldKit.h"
#include "farm/host/ModelHost.h"
#include "toolkit/input/IClickSelect.h"
#include "toolkit/pool/PoolChildCheck.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace farm {

class Egg : public engine::Component,
            public toolkit::IClickSelect,
            public toolkit::PoolChildCheck,
            public ModelUser {
  public:
    static constexpr float kFlightRate = 2;    // t grows by this times the frame time
    static constexpr float kFlightEnd = 0.7f;  // the egg reaches the basket's mouth
    static constexpr float kPopFrom = 0.6f;    // scale the landing pop starts at
    static constexpr float kPopTime = 0.25f;
    static constexpr float kRollSpeedMin = 0.9f, kRollSpeedMax = 1.6f;

    std::string eggTag = "BaseEgg";
    int eggAmount = 1;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRanders;
    std::vector<engine::SpritePtr> spriteModel;
    engine::Ref<engine::GameObject> model;  // what the landing pop scales
    engine::Ref<engine::Rigidbody2D> rigid2d;
    // The farm controller's side of the field and the scene's services, handed on by the
    // chicken that lays the egg.
    engine::Ref<FieldControl> control;
    FieldKit kit;
    bool quitCheck = false;
    bool isPutining = false;
    bool isPoolEnable = false;

    const std::string& EggTag() const { return eggTag; }
    int EggAmount() const { return eggAmount; }
    bool IsPutining() const { return isPutining; }
    bool IsPoolEnable() const { return isPoolEnable; }
    void setPoolEnable(bool on) { isPoolEnable = on; }
    bool poolEnable() override { return isPoolEnable; }
    std::vector<engine::SpriteRenderer*> renderers() const;

    // Dresses a pooled egg as the kind, fixes its worth, and puts it on the field.
    static void setData(Egg& targetEgg, const data::EggKind& dataEgg);
    // What one egg of this kind is worth when laid now: its base amount plus the egg-amount
    // upgrade. An egg keeps this worth from the moment it is laid.
    static int EggAmountCalc(const data::EggKind& egg);
    // A small push in a random downward direction, so a fresh egg rolls clear of the hen.
    void rollOut();
    // Starts the flight into the basket (once; not while the basket is locked).
    void putInBasket();
    // Takes the egg off the field for a flight that someone else drives (collect-all).
    void takeForFlight();

    // A touch that starts on an egg goes to the chicken under it, or else to the egg floor.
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
    engine::Routine flight();

    engine::TweenHandle pop_;
};

}  // namespace farm
