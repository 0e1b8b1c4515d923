/*
 * Reads named sound lists from JSON and ties their entries to audio clips. A load by name goes
 * through a process-wide cache, then from file to text to parsed entries; the field readers report
 * a malformed value by throwing, and parse turns that into a null result with a message. Clips
 * come later, through init, which getSoundSet and getSoundList run first, so a bank can be held
 * without its clips. The isInit_ flag stops init from repeating its work until unLoadSound or
 * setSoundList lowers it.
 */
#include "toolkit/sound/SoundBank.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioClips.h"
#include "engine/core/Engine.h"

namespace toolkit {

namespace {

using Json = nlohmann::json;

struct BankError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The place is built up as a dotted path on the way down, so a bad volume in the third entry reads
// "soundSetList[2].volume.x: expected a number".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw BankError(where + ": " + what);
}

// The result points into obj, so it is good only while the parsed document lives. A key written
// with a JSON null is still found, and then fails the caller's type check.
const Json* field(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// An absent key leaves out as it was, which is how the defaults of SoundSet survive; the other
// readers keep the same rule.
void readString(const Json& obj, const std::string& where, const char* key, std::string& out) {
    const Json* j = field(obj, key);
    if (!j) return;
    if (!j->is_string()) fail(where + "." + key, "expected a string");
    out = j->get<std::string>();
}

void readBool(const Json& obj, const std::string& where, const char* key, bool& out) {
    const Json* j = field(obj, key);
    if (!j) return;
    if (!j->is_boolean()) fail(where + "." + key, "expected true or false");
    out = j->get<bool>();
}

// A range written {"x": 0.9, "y": 1.1}.
void readRange(const Json& obj, const std::string& where, const char* key, engine::Vec2& out) {
    const Json* j = field(obj, key);
    if (!j) return;
    const std::string at = where + "." + key;
    if (!j->is_object()) fail(at, "expected {\"x\": .., \"y\": ..}");
    // Once the key is present both halves are required: {"x": 0.9} alone fails at ".y".
    for (auto [name, slot] : {std::pair{"x", &out.x}, std::pair{"y", &out.y}}) {
        const Json* v = field(*j, name);
        if (!v || !v->is_number()) fail(at + "." + name, "expected a number");
        *slot = v->get<float>();
    }
}

// "EFFECT" / "BGM", or the enumeration's number.
void readType(const Json& obj, const std::string& where, SoundType& out) {
    const Json* j = field(obj, "soundType");
    if (!j) return;
    const std::string at = where + ".soundType";
    if (j->is_string()) {
        const std::string s = j->get<std::string>();
        if (s == "EFFECT")
            out = SoundType::EFFECT;
        else if (s == "BGM")
            out = SoundType::BGM;
        else
            fail(at, "unknown channel \"" + s + "\"");
    } else if (j->is_number_integer()) {
        // Only whole numbers get here; 1.0 is a floating-point value in JSON and ends in the last
        // branch.
        const int v = j->get<int>();
        // Checked before the cast, because static_cast would take 2 and give a value that matches
        // neither channel.
        if (v != 0 && v != 1) fail(at, "unknown channel " + std::to_string(v));
        out = static_cast<SoundType>(v);
    } else {
        fail(at, "expected \"EFFECT\" or \"BGM\"");
    }
}

// A missing list gives an empty bank, not an error. One bad entry rejects the whole bank, since
// the throw leaves before the list is returned.
std::vector<SoundSet> readList(const Json& root) {
    if (!root.is_object()) fail("bank", "expected an object");
    const Json* list = field(root, "soundSetList");
    if (!list) return {};
    if (!list->is_array()) fail("soundSetList", "expected a list");
    std::vector<SoundSet> out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string where = "soundSetList[" + std::to_string(i) + "]";
        if (!e.is_object()) fail(where, "expected an object");
        SoundSet s;
        readString(e, where, "audioTag", s.audioTag);
        readString(e, where, "path", s.path);
        readBool(e, where, "isMute", s.isMute);
        readBool(e, where, "isLoop", s.isLoop);
        readBool(e, where, "isOption", s.isOption);
        readRange(e, where, "volume", s.volume);
        readRange(e, where, "pitch", s.pitch);
        readType(e, where, s.soundType);
        readString(e, where, "bankName", s.bankName);
        out.push_back(std::move(s));
    }
    return out;
}

// Holds a share of each loaded bank for the rest of the process, so callers asking for the same
// name get the same object and see each other's changes. The std::less<> comparator lets find take
// a string_view without building a string.
std::map<std::string, std::shared_ptr<SoundBank>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<SoundBank>, std::less<>> banks;
    return banks;
}

}  // namespace

SoundBank::SoundBank(std::string name, std::vector<SoundSet> list)
    : soundSetList(std::move(list)), name_(std::move(name)) {}

std::filesystem::path SoundBank::fileFor(std::string_view name) {
    // Beside the bank's clips, under the root the app gives the clip cache.
    return engine::AudioClips::get().assetRoot() / "Sound" / (std::string(name) + ".json");
}

std::shared_ptr<SoundBank> SoundBank::load(std::string_view name) {
    auto& banks = cache();
    if (auto it = banks.find(name); it != banks.end()) return it->second;
    std::string error;
    auto bank = loadFile(fileFor(name), &error);
    if (!bank) {
        engine::log().error("Sound bank '" + std::string(name) + "' not loaded: " + error);
        return nullptr;
    }
    // Only a success is stored, so a name that failed is read from disk again on the next call.
    banks.emplace(std::string(name), bank);
    return bank;
}

// Catching std::exception covers both the JSON library's syntax errors and the BankError thrown by
// the readers.
std::shared_ptr<SoundBank> SoundBank::parse(std::string_view json, std::string name,
                                            std::string* error) {
    try {
        return std::make_shared<SoundBank>(std::move(name), readList(Json::parse(json)));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

std::shared_ptr<SoundBank> SoundBank::loadFile(const std::filesystem::path& file,
                                               std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The bank is named after the file without its extension: Farm.json gives "Farm", the same
    // plain name that load was asked for.
    auto bank = parse(text.str(), file.stem().string(), error);
    // On failure parse has already filled *error, so the file name is put in front of that text.
    if (!bank && error) *error = file.string() + ": " + *error;
    return bank;
}

// Bank entries name a clip as "<path>\<audioTag>"; the resource loader wants '/'.
std::string SoundBank::resourcePath(const SoundSet& set) {
    // Path "Farm\Egg" with tag "hen" ends as "Farm/Egg/hen".
    std::string p = set.path + "/" + set.audioTag;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

void SoundBank::init() {
    if (isInit_) return;
    auto& clips = engine::AudioClips::get();
    for (SoundSet& set : soundSetList) {
        // An entry without a path is left alone entirely, so it gets no pool key here either.
        if (set.path.empty()) continue;
        set.clip = clips.load(resourcePath(set));
        if (!set.clip)
            engine::log().warning("사운드가 없습니다 : " + set.path + "\\" + set.audioTag);
        // Set even when the clip is missing. Tag "hen" in bank "Farm" gives "Farm_hen", the key
        // SoundManager files its sources under.
        set.allTag = name_ + "_" + set.audioTag;
    }
    isInit_ = true;
}

// The entries themselves stay, so a later init can fetch the clips again from the same paths.
void SoundBank::unLoadSound() {
    if (!isInit_) return;
    for (SoundSet& set : soundSetList) {
        set.clip.reset();
        set.allTag.clear();
    }
    isInit_ = false;
}

// The pointer leads into soundSetList, so replacing or resizing that list leaves it dangling.
SoundSet* SoundBank::getSoundSet(std::string_view audioTag) {
    init();
    for (SoundSet& set : soundSetList) {
        if (set.audioTag != audioTag) continue;
        // The loader remembers misses, so asking again for a missing clip costs nothing.
        if (!set.clip && !set.path.empty())
            set.clip = engine::AudioClips::get().load(resourcePath(set));
        return &set;
    }
    return nullptr;
}

std::vector<SoundSet>& SoundBank::getSoundList() {
    init();
    return soundSetList;
}

void SoundBank::setSoundList(std::vector<SoundSet> list) {
    soundSetList = std::move(list);
    // Lowered first, or init would return at once and the new entries would have no clips or keys.
    isInit_ = false;
    init();
}

// Null tells SoundManager::holderOf to make a new holder.
engine::Transform* SoundBank::bankSourceTran() const {
    engine::GameObject* go = holder_.get();
    return go ? &go->transform() : nullptr;
}

void SoundBank::setBankSourceTran(engine::Transform* holder) {
    holder_ = holder ? &holder->gameObject() : nullptr;
}

}  // namespace toolkit
