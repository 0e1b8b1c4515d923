#pragma once
// Plays every sound of the game. Callers name a bank and a sound; the manager takes an idle
// source from that sound's pool (or adds one), applies the entry's loop, volume and pitch and
// the channel's mute, and plays. Without a target the source sits on the bank's holder object
// under the manager; with one it sits on the target, so the sound follows it and ends with it.
//
// Never made on demand: the scene holds one, with its banks set before it wakes.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "toolkit/singleton/Singleton.h"
#include "toolkit/sound/SoundBank.h"
#include "toolkit/sound/SoundType.h"

namespace toolkit {

class SoundManager : public SingletonSetting<SoundManager> {
  public:
    static constexpr bool kCreateCheck = false;

    std::vector<std::shared_ptr<SoundBank>> banks;  // set before it wakes
    bool isAwakeLoad = false;                       // load every bank's clips at set-up

    std::map<std::string, std::shared_ptr<SoundBank>, std::less<>> bankDic;
    // Source pools by SoundSet::allTag. They only grow; a source destroyed with its object
    // reads empty and is skipped.
    std::map<std::string, std::vector<engine::Ref<engine::AudioSource>>, std::less<>> sourceDic;

    bool MuteBGM() const { return muteBGM_; }
    bool MuteEFFECT() const { return muteEFFECT_; }

    // Plays on a pooled source on the target (or on the bank's holder); null when the bank or
    // the sound does not exist.
    engine::AudioSource* callSound(std::string_view bank, std::string_view audioTag,
                                   engine::Transform* target = nullptr);
    // Plays through a source the caller owns (the music, a drone); it joins the sound's pool.
    void callSound(std::string_view bank, std::string_view audioTag,
                   engine::AudioSource& audioSource);

    // Sets the channel's flag and (un)mutes every pooled source of that channel at once.
    void setMute(SoundType type, bool isMute);
    // Registers the bank under its name, replacing one of the same name.
    void setBank(std::shared_ptr<SoundBank> bank);

    // Its own set-up: no duplicate rule.
    void AwakeAfter() override;
    // Unloads the banks instead of clearing the registration.
    void onDestroy() override;
    void onApplicationQuit() override;

  private:
    SoundSet* findSet(std::string_view bank, std::string_view audioTag, SoundBank** owner);
    engine::Transform* holderOf(SoundBank& bank);
    engine::AudioSource* takeSource(const SoundSet& set, engine::Transform& holder);
    void forgetOnDestroy(engine::Transform& target, engine::AudioSource* source,
                         const std::string& allTag);
    void playSound(const SoundSet& set, engine::AudioSource& source);
    void unloadBanks();

    bool muteBGM_ = false;
    bool muteEFFECT_ = false;
};

}  // namespace toolkit
