#pragma once
// The gift drone: one object in the scene, sent out again and again. It flies across the field
// carrying gold, gems or eggs; a tap stops it and opens the drone popup, which pays the gift (or
// ten times it after a video); the emptied drone flies on, angry and faster, and is gone at the
// end of its flight. Tapping an emptied drone reaches the chicken under it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "farm/field/FieldControl.h"
#include "farm/field/FieldKit.h"
#include "farm/gifts/DroneFlight.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Gifts.h"
#include "toolkit/input/IClickSelect.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace farm {

// What a tapped drone hands to its popup.
struct DroneOffer {
    DroneKind kind = DroneKind::Gold;
    std::int32_t basic = 0, ad = 0;
    std::function<void()> basicGrant, adGrant;
    std::function<void()> resume;  // run when the popup closes, whichever way
};

class DroneItem : public engine::Component, public toolkit::IClickSelect, public ModelUser {
  public:
    static constexpr const char* kFlySound = "DR_flybasic";
    static constexpr const char* kAngrySound = "DR_flyangly";
    static constexpr int kRewardIcons = 10;  // icons flying to the counter with a taken gift
    static constexpr float kRewardFlight = 0.6f;

    // ---- set by the scene builder
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> droneObj;  // the visible drone, moved along the flight
    engine::Ref<engine::Animator> aniModel_;   // the body: flag "Idle", trigger "Angry"
    engine::Ref<engine::SpriteRenderer> parcelIcon;
    std::vector<engine::SpritePtr> parcelSprites;  // by DroneKind: what the parcel shows
    engine::Ref<engine::GameObject> parcel;
    DroneFlight flight;
    engine::Vec3 right{-1, 1, 1}, left{1, 1, 1};  // facing scales: it is drawn facing left
    // The controller's side of the field: where a taken gift's icons fly.
    engine::Ref<FieldControl> control;
    // The scene's sounds, effects and touch input (set by the scene builder).
    FieldKit kit;
    // The drone popup (set by the screens). Unset: the basic gift is paid at once.
    std::function<void(const DroneOffer&)> openPopup;

    // ---- state
    DroneKind itemKind = DroneKind::Gold;
    std::int32_t basicAmount = 0, adAmount = 0;
    bool isOnEnable = false;  // out on the field
    bool isOpen = false;      // its gift has been taken
    float flightTime = 0;     // seconds into the flight at speed 1
    float moveSpeed = 0;

    bool IsOnEnable() const { return isOnEnable; }
    // Where the visible drone is, in the world.
    engine::Vec3 dronePosition() const;

    void setPosition(engine::Vec3 position);
    void setData(DroneKind kind, std::int32_t amountBasic, std::int32_t amountAD);
    void moveStart();
    void movePause();
    void endCall();
    // Pays the gift (the basic or the video amount), then the drone flies off angry.
    void grant(std::int64_t amount);

    void clickDown(engine::Vec2 viewPos) override;
    void clickDrag(engine::Vec2) override {}
    void clickUp(engine::Vec2) override {}

    void awake() override;
    void update() override;

  protected:
    // A field actor's handle to the books travels in its kit, as its other services do.
    const engine::Ref<ModelHost>& handle() const override { return kit.books; }

  private:
    void showAt(float t);
    void setAlpha(float a);
};

// The visible drone's touch: it hands every touch to its drone.
class DroneTouch : public engine::Component, public toolkit::IClickSelect {
  public:
    engine::Ref<DroneItem> drone;
    void clickDown(engine::Vec2 viewPos) override;
    void clickDrag(engine::Vec2 viewPos) override;
    void clickUp(engine::Vec2 viewPos) override;
};

}  // namespace farm
