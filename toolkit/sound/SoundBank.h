#pragma once
// Sound banks: named lists of sounds, shipped beside their clips as <root>/Sound/<BankName>.json
// (root: the clip cache's asset root). A bank loads its clips on first use; the manager unloads
// it when it goes, and a later use loads it again.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "toolkit/sound/SoundType.h"

namespace toolkit {

// One named sound of a bank. Everything but clip and allTag comes from the bank file.
struct SoundSet {
    std::string audioTag;  // the name callers pass; the first entry of a name wins
    engine::AudioClipPtr clip;
    bool isMute = false;  // rewritten by the channel mute
    bool isLoop = false;
    bool isOption = false;
    engine::Vec2 volume{1, 1};  // x == y: a fixed volume, else a random one in [x, y]
    engine::Vec2 pitch{1, 1};
    SoundType soundType = SoundType::EFFECT;
    std::string bankName;
    std::string path;    // resource folder of the clip; empty: never loaded
    std::string allTag;  // "<bank>_<audioTag>" while loaded: the key of its source pool
};

class SoundBank {
  public:
    explicit SoundBank(std::string name, std::vector<SoundSet> soundSetList = {});

    // The bank file <root>/Sound/<name>.json, read once per process (null, logged, when it is
    // missing or unreadable).
    static std::shared_ptr<SoundBank> load(std::string_view name);
    // Uncached reads; on failure null, and *error (if given) says what is wrong where.
    static std::shared_ptr<SoundBank> parse(std::string_view json, std::string name,
                                            std::string* error = nullptr);
    static std::shared_ptr<SoundBank> loadFile(const std::filesystem::path& file,
                                               std::string* error = nullptr);
    static std::filesystem::path fileFor(std::string_view name);

    const std::string& name() const { return name_; }
    bool isInit() const { return isInit_; }

    // Loads every clip once; a missing one is logged and left empty.
    void init();
    // Forgets the clips and pool keys.
    void unLoadSound();
    // The first entry of that name (exact), loading the bank first; null when there is none.
    SoundSet* getSoundSet(std::string_view audioTag);
    std::vector<SoundSet>& getSoundList();
    // Replaces the entries and loads them at once.
    void setSoundList(std::vector<SoundSet> list);

    // The holder the bank's unattached sources sit on (null until the manager makes it).
    engine::Transform* bankSourceTran() const;
    void setBankSourceTran(engine::Transform* holder);

    std::vector<SoundSet> soundSetList;

  private:
    static std::string resourcePath(const SoundSet& set);

    std::string name_;
    bool isInit_ = false;
    engine::Ref<engine::GameObject> holder_;
};

}  // namespace toolkit
