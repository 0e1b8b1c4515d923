#pragma once
// The farm controller: runs the game scene as a whole. Its pieces do the work, each placed and
// filled by the scene builder: the head-up display (Hud), the buffs' offers, starts and timers
// (BuffOffers), the offline earnings (OfflineEarnings) and the sound switches (soundswitches);
// the field's merge and collect-all (FieldActions) are bound to their buttons directly. What is
// left here: the set-up that starts them in order, the farm-wide flags the actors read, the
// stamps at focus loss and exit, the reset, the review link, the badges and flying icons the
// screens ask for, and the bought chicken's placing.
#include <string>

#include "engine/core/Object.h"
#include "farm/field/FieldControl.h"
#include "farm/field/FieldKit.h"
#include "farm/host/ModelHost.h"
#include "farm/model/FarmModel.h"
#include "toolkit/singleton/Singleton.h"

namespace engine {
class AudioSource;
class GameObject;
class InputField;
class Transform;
}  // namespace engine

namespace toolkit {
class InputClickSystem2D;
class SoundManager;
}  // namespace toolkit

namespace farm {

class BuffOffers;
class EggFloorInputReceive;
class Hud;
class HudPools;
class MergeDataManager;
class OfflineEarnings;
class TycoonDataManager;

class GameManager : public toolkit::SingletonSetting<GameManager>,
                    public FieldControl,
                    protected ModelUser {
  public:
    static constexpr bool kCreateCheck = false;

    // ---- pieces and references the scene builder fills (before the scene wakes) ----
    engine::Ref<Hud> hud;
    engine::Ref<HudPools> pools;  // the field's egg and chicken pools, as the display counts them
    FieldPools fieldPools;        // the field's pools, dropped with the scene (ResetInstance)
    engine::Ref<BuffOffers> buffs;
    engine::Ref<OfflineEarnings> offline;
    // The scene's managers it uses: the sounds and the mute switches, the touch lock for popups,
    // the ledger the display follows, the spawner that places a bought chicken.
    engine::Ref<toolkit::SoundManager> sound;
    engine::Ref<toolkit::InputClickSystem2D> input;
    engine::Ref<TycoonDataManager> ledger;
    engine::Ref<MergeDataManager> spawner;
    // Objects, not transforms: a transform is no engine::Object, so only its object can tell
    // when it is gone.
    engine::Ref<engine::GameObject> eggBasketTran;
    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<EggFloorInputReceive> eggFloorReceive;
    engine::Ref<engine::GameObject> tutorialObj;
    engine::Ref<engine::InputField> resetText;
    // The app's store page, which the review button hands to the device's link opener.
    std::string storePage;

    // ---- farm-wide flags ----
    bool isEggLock = false;       // the field holds its maximum of eggs
    bool isChickenUnlock = true;  // the field has room for another chicken
    bool isEggInLock = false;     // swiped eggs may not enter the basket
    bool isResetting = false;     // pooled actors skip their count bookkeeping

    // ---- operations ----
    void AwakeAfter() override;
    // The first frame, once every screen stands: tells the player if the saves had to be mended.
    void start() override;
    void ResetInstance() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

    void uiUpdate();

    void setLabAlert(bool on);
    void setUpgradeAlert(bool on);
    void setCollectionAlert(bool on);
    void setQuestAlert(bool on);

    void inputLockOn();
    void inputLockOff();

    void coinThrow(int count, float time, engine::Transform* targetTran, bool isTargetStart);
    void eggThrow(int count, float time, engine::Transform* targetTran, bool isTargetStart);

    void toggleMuteBGM(bool isMute);
    void toggleMuteEFFECT(bool isMute);
    void resetSave();
    void reviewCall();

    // A chicken bought with the buy button: booked by the model, then placed on the field.
    ChickenOutcome buyChicken();
    // The tutorial runs: the model's switch, which the buyers, the gifts and the actors read.
    void setTutorial(bool on);
    bool tutorialRunning() const;
    // Fast laying by hand (the bench and tests), beside the buff.
    void setOutEggChickenBuff(bool on);

  private:
    // What the field's actors read (FieldControl, through the handle the builder gives them):
    // the flags above, the basket, the floor.
    engine::Transform* basket() const override;
    EggFloorInputReceive* eggFloor() const override;
    bool resetting() const override { return isResetting; }
    bool eggFieldFull() const override { return isEggLock; }
    bool tutorialRuns() const override { return tutorialRunning(); }
    bool fastLaying() const override;
    bool basketLocked() const override { return isEggInLock; }
    void flyRewardIcons(DroneKind kind, int count, float time, engine::Transform* from) override;

    void onModelChanged(const Changes& c);
    // The pools' counts; no pools handed over (a scene without a field): none.
    int eggsOnField() const;
    int chickensOnField() const;
    void onEggCountChanged();
    void onChickenCountChanged();
    void stampBuffTimes();
};

}  // namespace farm
