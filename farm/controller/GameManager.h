#pragma once
// The farm controller: runs the game scene as a whole. Keeps the head-up display in step with
// the ledger and the pools, holds the farm-wide flags the actors read, stamps the leaving time
// and the running buffs, pays the offline earnings, keeps the mute switches, resets the saved
// game, and hosts chicken creation, the automatic merge and collect-all.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "farm/field/FieldControl.h"
#include "farm/host/ModelHost.h"
#include "farm/model/FarmModel.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/singleton/Singleton.h"

namespace engine {
class AudioSource;
class Animator;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace toolkit {
class OnClickButtonSystem;
}

namespace farm {

class EggFloorInputReceive;

class GameManager : public toolkit::SingletonSetting<GameManager>,
                    public FieldControl,
                    protected ModelUser {
  public:
    static constexpr bool kCreateCheck = false;
    static constexpr const char* GameSystemTag = savefiles::GameSystem::file;
    // Keys of the GameSystem file.
    static constexpr const char* kTutorialKey = savefiles::GameSystem::Tutorial;
    static constexpr const char* kSoundBgmKey = savefiles::GameSystem::SoundBGM;
    static constexpr const char* kSoundEffectKey = savefiles::GameSystem::SoundEFFECT;
    static constexpr const char* kTimeRewardKey = savefiles::GameSystem::TimeReward;
    static constexpr const char* kOutEggBuffKey = savefiles::GameSystem::OutEggSpeedDuobleBuff;
    static constexpr const char* kPutEggBuffKey = savefiles::GameSystem::AutoEggInputBuff;
    static constexpr const char* kRareRewardKey = savefiles::GameSystem::RareReward;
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

    // What the offline-earnings popup is given: the amounts and the three button actions.
    struct OfflineReward {
        double minutes = 0;
        std::int64_t amount = 0;    // the basic button's gold
        std::int64_t adAmount = 0;  // the advertisement button's gold (twice as much)
        std::function<void()> basic, ad;
        std::function<void()> close;  // stamps the time and ends the wait; run on every way out
        const char* content =
            "농장을 방치하는 사이에\n꼬꼬회사가 다녀갔습니다.\n광고를 보시면 더 드립니다.";
        int multiplier = 2;
    };
    // Set by the scene builder (before the scene wakes) where the screens that serve them stand.
    // The gift popup: shows the offer. Unset: the amount is logged and the wait ends at once.
    std::function<void(const OfflineReward&)> offlineRewardPopup;
    // The timed buffs: resume the buffs whose remaining times set-up has just read.
    std::function<void(GameManager&)> resumeBuffs;
    // The event menu's own save reset, run by resetSave after the farm's books.
    std::function<void()> eventMenuResetSave;

    // ---- timed buffs (GameManagerBuffs.cpp) ----
    // What a buff offer hands to its popup: the gauge step (the gems for the gem reward), the
    // text, and the two ways to take it.
    struct BuffOffer {
        Buff buff = Buff::AutoEggInput;
        int sliderValue = 0;
        std::string content;
        std::function<void()> adCall;             // after a video (in the tutorial, at once)
        std::function<bool(int price)> gemCall;   // paid with gems; false when refused
        std::function<bool(int price)> gemReady;  // the model would take the gems now
    };
    // Set by the scene builder where the offer popups stand. Unset: the offer is logged only.
    std::function<void(const BuffOffer&)> buffOfferPopup;
    // The plates behind the three timer texts, shown while their buff runs.
    engine::Ref<engine::GameObject> putEggTimePlate, outEggChickenTimePlate, rareRewardTimePlate;

    // ---- references the scene builder fills ----
    // Objects, not transforms: a transform is no engine::Object, so only its object can tell
    // when it is gone.
    engine::Ref<engine::GameObject> coinCostTran, eggCostTran, rareCostTran;
    engine::Ref<engine::GameObject> eggBasketTran;
    engine::Ref<engine::Text> goldText, rareText, eggTotalAmount;
    engine::Ref<engine::Text> eggCountText;
    engine::Ref<engine::Slider> eggCountSlider;
    engine::Ref<engine::Animator> eggCountIBg;
    engine::Ref<engine::Text> chickenCountText;
    engine::Ref<engine::Slider> chickenCountSlider;
    engine::Ref<engine::Animator> chickenCountIBg;
    engine::Ref<toolkit::OnClickButtonSystem> autoMergeBtn;
    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<engine::GameObject> labAlert, upgradeAlert, collectionAlert, questAlert;
    engine::Ref<EggFloorInputReceive> eggFloorReceive;
    engine::Ref<engine::GameObject> tutorialObj;
    engine::Ref<engine::Image> putEggImage;
    engine::Ref<engine::Text> putEggTimeText;
    engine::Ref<engine::GameObject> djChickenObj;
    engine::Ref<engine::Image> outEggChickenImage;
    engine::Ref<engine::Text> outEggChickenTimeText;
    engine::Ref<engine::GameObject> outEggChickenEffect;
    engine::Ref<engine::Image> rareRewardImage;
    engine::Ref<engine::Text> rareRewardTimeText;
    engine::Ref<engine::InputField> resetText;
    // The app's store page, which the review button hands to the device's link opener.
    std::string storePage;

    // ---- farm-wide flags ----
    bool isEggLock = false;       // the field holds its maximum of eggs
    bool isChickenUnlock = true;  // the field has room for another chicken
    bool isTutorial = false;
    bool isEggInLock = false;    // swiped eggs may not enter the basket
    bool isLoginReward = false;  // the offline-earnings popup waits
    bool isResetting = false;    // pooled actors skip their count bookkeeping
    // The buffs' seconds left as set-up read them from the save (resumeSavedBuffs hands them to
    // the model, which counts them down from then on).
    float putEggBuffTime = 0;
    float outEggChickenBuffTime = 0;
    float rareRewardTime = 0;

    // ---- operations ----
    void AwakeAfter() override;
    // The first frame, once every screen stands: tells the player if the saves had to be mended.
    void start() override;
    void ResetInstance() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

    void uiUpdate();
    bool IsChickenBtnUnLock();
    // What runs, as the farm's model says: the automatic collection, fast laying (the buff, or
    // switched on by setOutEggChickenBuff), the gem reward.
    bool IsOnPutEggBuff() const;
    bool IsOnOutEggChickenBuff() const;
    bool IsRareReward() const;
    engine::AudioSource* BgmSource() const;

    void setLabAlert(bool on);
    void setUpgradeAlert(bool on);
    void setCollectionAlert(bool on);
    void setQuestAlert(bool on);

    void inputLockOn();
    void inputLockOff();

    void coinThrow(int count, float time, engine::Transform* targetTran, bool isTargetStart);
    void eggThrow(int count, float time, engine::Transform* targetTran, bool isTargetStart);
    void rareThrow(int count, float time, engine::Transform* targetTran, bool isTargetStart);

    void toggleMuteBGM(bool isMute);
    void toggleMuteEFFECT(bool isMute);
    void resetSave();
    void reviewCall();

    // Offline earnings: run at set-up and when focus returns; the model's offer, shown.
    void checkinReward();

    // A chicken bought with the buy button: booked by the model, then placed on the field.
    ChickenOutcome buyChicken();
    // A chicken from a drop box or the tutorial (num: its level; 0 or less: a drawn kind),
    // booked and then placed at the pivot (none: a random point).
    bool createChicken(int num, engine::Transform* pivotTran);
    // The flags the farm's buyers follow too.
    void setTutorial(bool on);
    void setOutEggChickenBuff(bool on);
    void autoMerge();
    void putEggAll();

    // ---- timed buffs (GameManagerBuffs.cpp) ----
    // The three buttons: each opens its offer unless its buff runs.
    void putEggBuff();
    void outEggChickenBuff();
    void rareReward();
    // The offers' reward actions: start the buff, paid with gemPrice gems (0: a video).
    bool putEggBuffCall(int gemPrice = 0);
    bool outEggChickenBuffCall(int gemPrice = 0);
    bool rareRewardCall(int gemPrice = 0);
    // The end of the one-off fast-laying effect.
    void sunpungEffectEnd();
    // What the scene builder sets as resumeBuffs: the saved buffs go on, without new grants.
    void resumeSavedBuffs();
    // The buffs' part of the model's frame (ModelHost): collect the eggs they ask for, show the
    // timers.
    void followBuffs(const BuffStep& step);
    // "02:05" for 125.7 seconds.
    static std::string buffTimeText(float seconds);
    // The offer texts, filled with the duration ("120", "150.5").
    static std::string autoEggBuffText(float seconds);
    static std::string outEggBuffText(float seconds);
    // The gem reward's, with its real cool-down ("300").
    static std::string rareRewardText();

  private:
    // What the field's actors read (FieldControl, through the handle the builder gives them):
    // the flags above, the basket, the floor.
    engine::Transform* basket() const override;
    EggFloorInputReceive* eggFloor() const override;
    bool resetting() const override { return isResetting; }
    bool eggFieldFull() const override { return isEggLock; }
    bool tutorialRuns() const override { return isTutorial; }
    bool fastLaying() const override;
    bool basketLocked() const override { return isEggInLock; }
    void flyRewardIcons(DroneKind kind, int count, float time, engine::Transform* from) override;

    void onModelChanged(const Changes& c);
    void onEggCountChanged();
    void onChickenCountChanged();
    void applyGauge(engine::Slider* slider, engine::Animator* bg, int active, int max);
    void readBuffTimes();
    void stampBuffTimes();
    void stampTimeReward();
    engine::Routine putEggAllRoutine();
    void offerBuff(Buff b);
    bool startBuff(Buff b, int gemPrice);
    void showBuffs();
};

}  // namespace farm
