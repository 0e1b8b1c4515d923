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
#include "farm/host/ModelHost.h"
#include "farm/model/FarmModel.h"
#include "toolkit/singleton/Singleton.h"

namespace engine {
class AudioSource;
class GameObject;
class InputField;
class Transform;
}  // namespace engine

namespace farm {

class BuffOffers;
class EggFloorInputReceive;
class Hud;
class OfflineEarnings;

class GameManager : public toolkit::SingletonSetting<GameManager>,
                    public FieldControl,
                    protected ModelUser {
  public:
    static constexpr bool kCreateCheck = false;
    // What the player is told when the saved game was found damaged at start.
    static constexpr const char* kSaveRestoredToast =
        "저장 파일이 손상되어 마지막 저장으로 되돌렸습니다.";
    static constexpr const char* kSaveLostToast = "저장 파일이 손상되어 처음부터 시작합니다.";
    // When a saved value was no value of its kind (text where a number belongs) and its
    // default was used.
    static constexpr const char* kSaveValueRepairedToast =
        "저장된 값 일부가 손상되어 기본값으로 되돌렸습니다.";
    // When no last-good copy could be taken (a nearly full disk): a damaged save would be lost.
    static constexpr const char* kNoBackupToast =
        "저장 파일의 백업을 만들지 못했습니다. 기기의 저장 공간을 확인해 주세요.";
    static constexpr const char* kSaveLogSetAsideToast =
        "최근 저장 기록이 손상되어 마지막으로 확인된 저장으로 불러왔습니다.";
    // The word the player types to confirm a reset of the saved game.
    static constexpr const char* kResetWord = "Llsrwj";
    // Build index of the restart scene, through which a reset passes.
    static constexpr int kRestartSceneIndex = 2;

    // ---- pieces and references the scene builder fills (before the scene wakes) ----
    engine::Ref<Hud> hud;
    engine::Ref<BuffOffers> buffs;
    engine::Ref<OfflineEarnings> offline;
    // Objects, not transforms: a transform is no engine::Object, so only its object can tell
    // when it is gone.
    engine::Ref<engine::GameObject> eggBasketTran;
    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<EggFloorInputReceive> eggFloorReceive;
    engine::Ref<engine::GameObject> tutorialObj;
    engine::Ref<engine::InputField> resetText;
    // The app's store page, which the review button hands to the device's link opener.
    std::string storePage;
    // The event menu's own save reset, run by resetSave after the farm's books.
    std::function<void()> eventMenuResetSave;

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
    engine::AudioSource* BgmSource() const;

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
    void onEggCountChanged();
    void onChickenCountChanged();
    void stampBuffTimes();
};

}  // namespace farm
