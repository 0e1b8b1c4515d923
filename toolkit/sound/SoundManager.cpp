/*
 * Turns a bank name and a sound tag into a playing audio source. A call finds the entry through
 * bankDic, picks or adds a source in the pool that sourceDic keeps under the entry's allTag, and
 * playSound then writes the entry's settings to it. setMute walks the same pools to reach sources
 * already playing, so both sides depend on the banks' keys being filled. Banks get registered and
 * given holder objects in AwakeAfter, and are unloaded on destruction or quit.
 */
#include "toolkit/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "toolkit/singleton/HostLifeCall.h"

namespace toolkit {

void SoundManager::AwakeAfter() {
    gameObject().setName("SoundManager");
    for (const auto& bank : banks) {
        if (!bank) continue;
        setBank(bank);
        engine::GameObject* holder = engine::GameObject::create(bank->name(), &transform());
        bank->setBankSourceTran(&holder->transform());
        // Without the flag, a bank's clips wait for the first getSoundSet or getSoundList call.
        if (isAwakeLoad) bank->init();
    }
}

void SoundManager::setBank(std::shared_ptr<SoundBank> bank) {
    if (!bank) return;
    std::string name = bank->name();
    bankDic[std::move(name)] = std::move(bank);
}

// Looking up the tag also loads the bank if needed, which fills the allTag the callers use next.
// *owner is written only on success.
SoundSet* SoundManager::findSet(std::string_view bank, std::string_view audioTag,
                                SoundBank** owner) {
    auto it = bankDic.find(bank);
    if (it == bankDic.end() || !it->second) {
        engine::log().warning("SoundManager: no sound bank \"" + std::string(bank) + "\"");
        return nullptr;
    }
    SoundSet* set = it->second->getSoundSet(audioTag);
    if (!set) {
        engine::log().warning("SoundManager: no sound \"" + std::string(audioTag) +
                              "\" in bank \"" + std::string(bank) + "\"");
        return nullptr;
    }
    if (owner) *owner = it->second.get();
    return set;
}

// A bank registered after set-up (setBank) gets its holder when it first plays.
engine::Transform* SoundManager::holderOf(SoundBank& bank) {
    if (engine::Transform* t = bank.bankSourceTran()) return t;
    engine::GameObject* holder = engine::GameObject::create(bank.name(), &transform());
    bank.setBankSourceTran(&holder->transform());
    return &holder->transform();
}

engine::AudioSource* SoundManager::callSound(std::string_view bank, std::string_view audioTag,
                                             engine::Transform* target) {
    SoundBank* owner = nullptr;
    SoundSet* set = findSet(bank, audioTag, &owner);
    if (!set) return nullptr;
    // The bank's holder is looked up, and made if need be, only when no target was given.
    engine::Transform& holder = target ? *target : *holderOf(*owner);
    engine::AudioSource* source = takeSource(*set, holder);
    if (target) forgetOnDestroy(*target, source, set->allTag);
    playSound(*set, *source);
    return source;
}

void SoundManager::callSound(std::string_view bank, std::string_view audioTag,
                             engine::AudioSource& audioSource) {
    SoundSet* set = findSet(bank, audioTag, nullptr);
    if (!set) return;
    auto& pool = sourceDic[set->allTag];
    // Keeps a source that plays the same sound again from being listed twice. Being in the pool is
    // what lets setMute reach it.
    if (std::none_of(pool.begin(), pool.end(), [&](const auto& s) { return s == &audioSource; }))
        pool.emplace_back(&audioSource);
    playSound(*set, audioSource);
}

// Reuse needs a live, idle source on this very holder and an active object. If "hen" is called
// twice on one holder while the first still plays, a second source is added; once both are idle,
// the next call takes the first again.
engine::AudioSource* SoundManager::takeSource(const SoundSet& set, engine::Transform& holder) {
    auto& pool = sourceDic[set.allTag];
    for (const auto& ref : pool) {
        engine::AudioSource* s = ref.get();
        if (!s || &s->transform() != &holder || s->isPlaying()) continue;
        if (!s->gameObject().activeInHierarchy()) continue;
        return s;
    }
    auto* made = holder.gameObject().addComponent<engine::AudioSource>();
    pool.emplace_back(made);
    return made;
}

void SoundManager::forgetOnDestroy(engine::Transform& target, engine::AudioSource* source,
                                   const std::string& allTag) {
    auto* relay = target.gameObject().getComponent<HostLifeCall>();
    if (!relay) relay = target.gameObject().addComponent<HostLifeCall>();
    // The callback needs its own id, but add returns that only after the lambda is built. The
    // shared value lets the lambda read it later.
    auto id = std::make_shared<engine::CallbackId>(0);
    // Bound to the manager: if it goes first, the callback goes with it.
    *id = relay->destructionCall.add(
        [this, relay, id, source, allTag](engine::Transform&) {
            if (auto it = sourceDic.find(allTag); it != sourceDic.end())
                std::erase_if(it->second, [&](const auto& s) { return s.get() == source; });
            relay->destructionCall.remove(*id);
        },
        this);
}

void SoundManager::playSound(const SoundSet& set, engine::AudioSource& source) {
    // A source from takeSource is idle already; one handed in by a caller may still be playing.
    if (source.isPlaying()) source.stop();
    source.setClip(set.clip);
    source.setLoop(set.isLoop);
    source.setMute(set.isMute);
    source.setPlayOnAwake(false);
    auto& rng = engine::rng();
    // Equal ends mean a fixed value: {0.8, 0.8} gives 0.8, while {0.9, 1.1} draws a new volume for
    // each play.
    source.setVolume(set.volume.x == set.volume.y ? set.volume.x
                                                  : rng.range(set.volume.x, set.volume.y));
    source.setPitch(set.pitch.x == set.pitch.y ? set.pitch.x : rng.range(set.pitch.x, set.pitch.y));
    // The channel flag is applied before play, so a sound started while its channel is muted
    // starts silent.
    source.setMute(set.soundType == SoundType::BGM ? muteBGM_ : muteEFFECT_);
    source.play();
}

void SoundManager::setMute(SoundType type, bool isMute) {
    (type == SoundType::BGM ? muteBGM_ : muteEFFECT_) = isMute;
    for (auto& [name, bank] : bankDic) {
        if (!bank) continue;
        // getSoundList loads a bank not yet in use, so its allTag keys are filled before the pool
        // lookup below.
        for (SoundSet& set : bank->getSoundList()) {
            if (set.soundType != type) continue;
            set.isMute = isMute;
            // find, unlike [], adds no empty pool for a sound that has not been played.
            auto it = sourceDic.find(set.allTag);
            if (it == sourceDic.end()) continue;
            for (const auto& ref : it->second)
                if (engine::AudioSource* s = ref.get()) s->setMute(isMute);
        }
    }
}

// Both lists are walked because a bank given to setBank may be only in bankDic, and one replaced
// under its name only in banks. For a bank in both, the second call returns at once.
void SoundManager::unloadBanks() {
    for (auto& [name, bank] : bankDic)
        if (bank) bank->unLoadSound();
    for (const auto& bank : banks)
        if (bank) bank->unLoadSound();
}

void SoundManager::onDestroy() {
    unloadBanks();
}

void SoundManager::onApplicationQuit() {
    unloadBanks();
}

}  // namespace toolkit
