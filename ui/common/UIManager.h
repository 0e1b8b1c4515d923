#pragma once
// The shared screen manager: holds the game's popups so any part can reach them, owns the dimmed
// background behind an open popup (which also locks the field), and plays the two button sounds.
//
// onBG and offBG do not count: two popups open one over the other share one background, and the
// first offBG hides it and unlocks the field.
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/OfflineEarnings.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/DropBoxItem.h"
#include "toolkit/singleton/Singleton.h"
#include "ui/common/UiContext.h"

namespace ui {

class BuffPopup;
class ChickenOpenPopup;
class CollectionMenu;
class DroneItemPopup;
class RandomChickenBoxPopup;
class ChickenShopMenu;
class RareRewardPopup;
class VipBuyerPopup;

class UIManager : public toolkit::SingletonSetting<UIManager>, public UsesUiContext {
  public:
    // ---- references the scene builder fills
    engine::Ref<engine::GameObject> bgImage;
    engine::Ref<VipBuyerPopup> vipPopup;
    engine::Ref<BuffPopup> autoPuteggBuffPopup;
    engine::Ref<BuffPopup> outEggChickenBuffPopup;
    engine::Ref<ui::RareRewardPopup> rareRewardPopup;
    engine::Ref<DroneItemPopup> dronePopup;
    engine::Ref<DroneItemPopup> giftPopup;
    engine::Ref<engine::GameObject> reviewCallPopup;

    VipBuyerPopup* VipPopup() const { return vipPopup.get(); }
    BuffPopup* AutoPuteggBuffPopup() const { return autoPuteggBuffPopup.get(); }
    BuffPopup* OutEggChickenBuffPopup() const { return outEggChickenBuffPopup.get(); }
    ui::RareRewardPopup* RareRewardPopup() const { return rareRewardPopup.get(); }
    DroneItemPopup* DronePopup() const { return dronePopup.get(); }
    DroneItemPopup* GiftPopup() const { return giftPopup.get(); }

    // Dims the screen and locks the field (held buttons are released first).
    void onBG();
    void offBG();
    void uiBtnSound();
    void uiBackBtnSound();
    // The store rating request; the background stays up until its own buttons close it.
    void reviewCallPopupOn();
    void reviewCallPopupOff();

    // The farm controller's offline earnings, shown on the gift popup. The controller offers them
    // during its own set-up, before the screens are up, so an early offer waits for the first
    // frame. Installed by the scene builder before anything wakes.
    void offlineGift(const farm::OfflineReward& reward);

    // ---- the chicken popups, the chicken lists and the gifts' offers
    engine::Ref<ChickenOpenPopup> chickenLvOpenPopup;
    engine::Ref<RandomChickenBoxPopup> randomChickenPopup;
    engine::Ref<ChickenShopMenu> chickenShopMenu;
    engine::Ref<CollectionMenu> collectionMenu;
    ChickenOpenPopup* ChickenLvOpenPopup() const { return chickenLvOpenPopup.get(); }
    RandomChickenBoxPopup* RandomChickenPopup() const { return randomChickenPopup.get(); }
    // What the scene builder plugs into the farm: a buff offer on its popup, a tapped drone on
    // the drone popup, a rare box on the chicken box popup.
    void buffOffer(const farm::BuffOffer& offer);
    void droneOffer(const farm::DroneOffer& offer);
    void rareBoxOffer(const farm::RareBoxOffer& offer);

    void start() override;
    void ResetInstance() override;

  private:
    void showGift(const farm::OfflineReward& reward);
    std::optional<farm::OfflineReward> pendingGift_;
    bool ready_ = false;
};

}  // namespace ui
