/*
 * Checks sound playback through a manager with a list of banks, then the loading and parsing of
 * banks by themselves. The fixture registers clips, builds a bank and gives it to a manager;
 * callSound then finds the entry by bank name and tag, loads the bank if needed and plays through
 * a source from that sound's pool. Time moves only by stepping frames, so whether a source is busy
 * follows from clip length and simulated seconds. Results are read from the returned sources and
 * from the bank, which the fixture shares with the manager. The last tests read banks from JSON
 * text and asset files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "toolkit/singleton/HostLifeCall.h"
#include "toolkit/sound/SoundManager.h"

namespace toolkit_test {
namespace {

using engine::AudioSource;
using engine::GameObject;
using toolkit::SoundBank;
using toolkit::SoundManager;
using toolkit::SoundSet;
using toolkit::SoundType;

// A silent clip of exactly `seconds` (1000 frames a second).
engine::AudioClipPtr clipOf(double seconds, std::string name) {
    // Rounding avoids losing a frame to floating-point error: 0.25 s gives 250 frames and 0.1 s
    // gives 100. The sample vector is zero-filled, hence the silence.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 1000));
    return std::make_shared<const engine::AudioClip>(std::move(name), 1000, 1,
                                                     std::vector<std::int16_t>(frames));
}

// The fixed folder and the tag together form the clip's key, so entry("Pop") resolves to the
// "Test/Pop" that the fixture registers.
SoundSet entry(std::string tag, SoundType type = SoundType::EFFECT, bool loop = false) {
    SoundSet s;
    s.audioTag = std::move(tag);
    s.path = "Test";
    s.soundType = type;
    s.isLoop = loop;
    return s;
}

// A manager with one bank of code-made clips: "Pop" (0.25 s), "Hum" (1 s, looping) and the
// music "Tune" (2 s, looping).
class SoundTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& clips = engine::AudioClips::get();
        clips.add("Test/Pop", clipOf(0.25, "Pop"));
        clips.add("Test/Hum", clipOf(1.0, "Hum"));
        clips.add("Test/Tune", clipOf(2.0, "Tune"));
        // The bank is held by the fixture as well as the manager, so tests can still inspect it
        // after the manager has been destroyed.
        bank = std::make_shared<SoundBank>(
            "Bank", std::vector<SoundSet>{entry("Pop"), entry("Hum", SoundType::EFFECT, true),
                                          entry("Tune", SoundType::BGM, true)});
        mgr = makeManager({bank});
    }

    // Placed inactive, dressed, then switched on, as a scene builder would.
    SoundManager* makeManager(std::vector<std::shared_ptr<SoundBank>> banks,
                              bool awakeLoad = false) {
        auto* go = GameObject::create("Sound");
        go->setActive(false);
        auto* m = go->addComponent<SoundManager>();
        m->banks = std::move(banks);
        m->isAwakeLoad = awakeLoad;
        // Switching on runs the manager's set-up, which makes the bank holders and, with
        // awakeLoad, loads the banks. The two fields must therefore be filled in before this line.
        go->setActive(true);
        return m;
    }
    // Rounds to whole frames of 1/60 s: 0.5 becomes 30 frames and 0.1 becomes 6.
    void seconds(float s) { eng().stepFrames(static_cast<int>(std::lround(s * 60)), 1.0f / 60); }
    // Pools are keyed by bank name, underscore and tag, so "Pop" looks up "Bank_Pop". A missing
    // key counts as 0, and using find keeps the query from adding an empty pool.
    std::size_t poolSize(const std::string& tag) const {
        auto it = mgr->sourceDic.find("Bank_" + tag);
        return it == mgr->sourceDic.end() ? 0 : it->second.size();
    }
    // The bank's own object below the manager, on which sounds play when the caller names no
    // target. It is asked for afresh on each use, since the manager makes it during set-up.
    engine::Transform* holder() const { return bank->bankSourceTran(); }

    std::shared_ptr<SoundBank> bank;
    SoundManager* mgr = nullptr;
};

TEST_F(SoundTest, SetUpNamesTheManagerAndMakesAHolderPerBankAndLoadsLazily) {
    EXPECT_EQ(mgr->gameObject().name(), "SoundManager");
    ASSERT_NE(holder(), nullptr);
    EXPECT_EQ(holder()->gameObject().name(), "Bank");
    EXPECT_EQ(holder()->parent(), &mgr->transform());
    // Set-up makes the holder but loads nothing. The first callSound loads the bank, which also
    // gives the entry its combined allTag.
    EXPECT_FALSE(bank->isInit());
    ASSERT_NE(mgr->callSound("Bank", "Pop"), nullptr);
    EXPECT_TRUE(bank->isInit());
    EXPECT_EQ(bank->getSoundSet("Pop")->allTag, "Bank_Pop");

    auto other = std::make_shared<SoundBank>("Early", std::vector<SoundSet>{entry("Pop")});
    makeManager({other}, true);
    // With awakeLoad the bank is loaded as soon as the manager wakes, without any sound being
    // called.
    EXPECT_TRUE(other->isInit());
}

TEST_F(SoundTest, BusySourcesGetCompanionsAndFinishedOnesAreReused) {
    AudioSource* a = mgr->callSound("Bank", "Pop");
    // No frame passes between the two calls, so the first source is still busy and a second one is
    // added on the same holder.
    AudioSource* b = mgr->callSound("Bank", "Pop");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(&a->transform(), holder());
    EXPECT_EQ(&b->transform(), holder());
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());

    seconds(0.5f);
    ASSERT_FALSE(a->isPlaying() || b->isPlaying());
    // Both 0.25 s clips have ended after 0.5 s. The earlier source is taken again, so the pool
    // stays at 2 instead of growing to 3.
    EXPECT_EQ(mgr->callSound("Bank", "Pop"), a);
    EXPECT_EQ(poolSize("Pop"), 2u);
    // b is idle, but another sound has a pool of its own.
    EXPECT_NE(mgr->callSound("Bank", "Hum"), b);
}

TEST_F(SoundTest, SourcesOnAnInactiveObjectAreNeverReused) {
    auto* hen = GameObject::create("Hen");
    AudioSource* first = mgr->callSound("Bank", "Pop", &hen->transform());
    seconds(0.5f);
    ASSERT_FALSE(first->isPlaying());

    hen->setActive(false);
    // first is idle and on the requested target, but its object is inactive, so it is passed over
    // and the pool grows to 2. It becomes usable again once the hen is switched on.
    AudioSource* second = mgr->callSound("Bank", "Pop", &hen->transform());
    EXPECT_NE(second, first);
    EXPECT_EQ(poolSize("Pop"), 2u);

    hen->setActive(true);
    EXPECT_EQ(mgr->callSound("Bank", "Pop", &hen->transform()), first);
    // Idle sources on the hen are not on the bank's holder.
    EXPECT_EQ(&mgr->callSound("Bank", "Pop")->transform(), holder());
}

TEST_F(SoundTest, OwnSourceIsListedOnceAndRestarted) {
    auto* drone = GameObject::create("Drone");
    auto* own = drone->addComponent<AudioSource>();
    mgr->callSound("Bank", "Hum", *own);
    seconds(0.5f);
    ASSERT_TRUE(own->isPlaying());
    // Half a second into a 1 s clip, the position is well away from both ends, so the exact 0
    // after the next call can only come from a restart and not from looping.
    EXPECT_GT(own->time(), 0.4);

    mgr->callSound("Bank", "Hum", *own);
    EXPECT_TRUE(own->isPlaying());
    EXPECT_TRUE(own->loop());
    EXPECT_EQ(own->time(), 0.0);  // started over
    // Handing in the same source twice must not list it twice in the pool.
    EXPECT_EQ(poolSize("Hum"), 1u);
}

TEST_F(SoundTest, MuteActsAtOnceOnItsChannelOnlyAndOnLaterSounds) {
    // The music gets a source of its own so that both channels have a sound running when just one
    // of them is muted.
    auto* music = GameObject::create("Music")->addComponent<AudioSource>();
    mgr->callSound("Bank", "Tune", *music);
    AudioSource* hum = mgr->callSound("Bank", "Hum");

    mgr->setMute(SoundType::EFFECT, true);
    EXPECT_TRUE(mgr->MuteEFFECT());
    EXPECT_FALSE(mgr->MuteBGM());
    EXPECT_TRUE(hum->mute());
    EXPECT_TRUE(hum->isPlaying());  // a muted sound runs on silently
    EXPECT_FALSE(music->mute());
    // Muting a channel reaches the sources already playing and also writes the flag into the
    // bank's entries of that type.
    EXPECT_TRUE(bank->getSoundSet("Hum")->isMute);
    EXPECT_TRUE(mgr->callSound("Bank", "Pop")->mute());

    mgr->setMute(SoundType::BGM, true);
    EXPECT_TRUE(music->mute());
    // The channel decides over the entry's own flag.
    bank->getSoundSet("Pop")->isMute = false;
    // While the channel is muted, an entry flag of false does not let the sound through; once the
    // channel is open again, a flag of true does not silence it either.
    EXPECT_TRUE(mgr->callSound("Bank", "Pop")->mute());
    mgr->setMute(SoundType::EFFECT, false);
    EXPECT_FALSE(hum->mute());
    bank->getSoundSet("Pop")->isMute = true;
    EXPECT_FALSE(mgr->callSound("Bank", "Pop")->mute());
    EXPECT_TRUE(music->mute());
}

TEST_F(SoundTest, MuteLoadsABankThatWasNotLoadedYet) {
    mgr->setMute(SoundType::EFFECT, true);
    // The mute flag is written into bank entries, so setMute loads the bank first. Pop is an
    // EFFECT entry and changes; Tune is BGM and keeps its flag.
    EXPECT_TRUE(bank->isInit());
    EXPECT_TRUE(bank->getSoundSet("Pop")->isMute);
    EXPECT_FALSE(bank->getSoundSet("Tune")->isMute);
}

TEST_F(SoundTest, VolumeAndPitchAreFixedOrDrawnFromTheirRange) {
    const struct {
        const char* name;
        // x is the lower and y the upper bound of each range; equal bounds stand for a fixed
        // value.
        engine::Vec2 volume, pitch;
    } cases[] = {
        {"fixed", {0.7f, 0.7f}, {1.2f, 1.2f}},
        {"ranged", {0.8f, 1.0f}, {0.9f, 1.1f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundSet* pop = bank->getSoundSet("Pop");
        pop->volume = c.volume;
        pop->pitch = c.pitch;
        std::vector<float> volumes, pitches;
        // No frame is stepped in this loop, so earlier sources stay busy and each call gets a new
        // one. Forty draws make it practically impossible for a real range to give the same value
        // throughout.
        for (int i = 0; i < 40; ++i) {
            AudioSource* s = mgr->callSound("Bank", "Pop");
            volumes.push_back(s->volume());
            pitches.push_back(s->pitch());
        }
        for (float v : volumes) {
            EXPECT_GE(v, c.volume.x);
            EXPECT_LE(v, c.volume.y);
        }
        for (float p : pitches) {
            EXPECT_GE(p, c.pitch.x);
            EXPECT_LE(p, c.pitch.y);
        }
        // Taken from the volume alone but also applied to the pitch, so a case added to the table
        // must have both fixed or both ranged.
        const bool fixed = c.volume.x == c.volume.y;
        const auto [vmin, vmax] = std::minmax_element(volumes.begin(), volumes.end());
        const auto [pmin, pmax] = std::minmax_element(pitches.begin(), pitches.end());
        EXPECT_EQ(*vmin == *vmax, fixed);  // a range really is drawn from
        EXPECT_EQ(*pmin == *pmax, fixed);
        if (fixed) {
            // The exact comparison expects that equal bounds give back the bound itself, with no
            // rounding error from a draw.
            EXPECT_EQ(*vmin, c.volume.x);
            EXPECT_EQ(*pmin, c.pitch.x);
        }
    }
}

TEST_F(SoundTest, DestroyedTargetsLeaveThePools) {
    auto* hen = GameObject::create("Hen");
    auto* rooster = GameObject::create("Rooster");
    AudioSource* a = mgr->callSound("Bank", "Pop", &hen->transform());
    AudioSource* b = mgr->callSound("Bank", "Pop", &hen->transform());
    ASSERT_NE(a, b);
    // Two sources sit on the hen, yet it carries a single HostLifeCall: the component is added
    // once per object, not once per source.
    EXPECT_EQ(hen->getComponents<toolkit::HostLifeCall>().size(), 1u);
    AudioSource* r = mgr->callSound("Bank", "Pop", &rooster->transform());
    EXPECT_EQ(poolSize("Pop"), 3u);

    GameObject::destroy(hen);
    seconds(0.5f);
    // Both sources on the hen are gone, so 3 becomes 1. The same 0.5 s lets the rooster's 0.25 s
    // clip run out, which is why r is idle and gets reused below.
    EXPECT_EQ(poolSize("Pop"), 1u);
    EXPECT_EQ(mgr->callSound("Bank", "Pop", &rooster->transform()), r);
}

TEST_F(SoundTest, UnknownNamesAndMissingClips) {
    EXPECT_EQ(mgr->callSound("Nope", "Pop"), nullptr);
    EXPECT_TRUE(log().contains("no sound bank \"Nope\""));
    EXPECT_EQ(mgr->callSound("Bank", "pop"), nullptr);  // names are case-sensitive
    EXPECT_TRUE(log().contains("no sound \"pop\" in bank \"Bank\""));

    auto gaps = std::make_shared<SoundBank>("Gaps", std::vector<SoundSet>{entry("Missing")});
    // Adds a bank to a manager that is already running; its holder is then expected below the
    // manager, as for banks present at set-up.
    mgr->setBank(gaps);
    // An unknown bank or tag gives null, but a known entry whose clip cannot be found still gives
    // a source, and the gap is logged once.
    AudioSource* s = mgr->callSound("Gaps", "Missing");
    // The message joins folder and tag with a backslash, whereas clips are registered with a
    // forward slash.
    EXPECT_EQ(log().count("사운드가 없습니다 : Test\\Missing"), 1);
    ASSERT_NE(s, nullptr);  // plays silence
    EXPECT_FALSE(s->isPlaying());
    ASSERT_NE(gaps->bankSourceTran(), nullptr);
    EXPECT_EQ(gaps->bankSourceTran()->parent(), &mgr->transform());
}

TEST_F(SoundTest, BanksUnloadWhenTheManagerGoesAndOnQuit) {
    mgr->callSound("Bank", "Pop");
    GameObject::destroy(&mgr->gameObject());
    seconds(0.1f);
    // mgr must not be used from here on, as its object has been destroyed. Unloading also sets the
    // entry's clip back to null, so the bank does not keep the audio data alive.
    EXPECT_FALSE(bank->isInit());
    EXPECT_EQ(bank->soundSetList[0].clip, nullptr);
    EXPECT_EQ(bank->soundSetList[0].allTag, "");

    SoundManager* again = makeManager({bank});
    ASSERT_NE(again->callSound("Bank", "Pop"), nullptr);  // loads again
    EXPECT_TRUE(bank->isInit());
    // Quitting has to unload the bank too, although this manager was never destroyed explicitly.
    eng().quit();
    EXPECT_FALSE(bank->isInit());
}

// ---- banks

using SoundBankTest = EngineTest;

TEST_F(SoundBankTest, FirstEntryOfANameWinsAndAnEmptyPathIsNeverLoaded) {
    engine::AudioClips::get().add("Test/Pop", clipOf(0.25, "Pop"));
    SoundSet unpathed = entry("Pop");
    unpathed.path.clear();
    SoundSet second = entry("Pop");
    second.isLoop = true;
    SoundBank bank("Bank", {unpathed, second});
    // The lookup itself loads the bank. That is why the second entry has its clip further down,
    // although it is hidden behind the first and never returned.
    SoundSet* found = bank.getSoundSet("Pop");
    ASSERT_NE(found, nullptr);
    // isLoop tells the two entries apart: only the second one loops, so false means the first was
    // returned. Its clip stays null even though "Test/Pop" is registered.
    EXPECT_FALSE(found->isLoop);
    EXPECT_EQ(found->clip, nullptr);
    EXPECT_EQ(found->allTag, "");
    EXPECT_NE(bank.soundSetList[1].clip, nullptr);

    // Replaced and loaded at once; a backslash in the folder is a folder separator.
    engine::AudioClips::get().add("Test/Deep/Click", clipOf(0.1, "Click"));
    SoundSet deep = entry("Click");
    // Folder and tag resolve to the key "Test/Deep/Click" once the backslash is read as a
    // separator.
    deep.path = "Test\\Deep";
    bank.setSoundList({deep});
    EXPECT_TRUE(bank.isInit());
    EXPECT_NE(bank.soundSetList[0].clip, nullptr);
}

TEST_F(SoundBankTest, ParseReadsEveryFieldAndNamesTheFaultyOne) {
    std::string error;
    auto bank = SoundBank::parse(R"({"soundSetList": [
        {"audioTag": "Tune", "path": "Sound", "soundType": "BGM", "isLoop": true, "isMute": true,
         "isOption": true, "volume": {"x": 0.5, "y": 0.6}, "pitch": {"x": 0.9, "y": 1.1},
         "bankName": "B"},
        {"audioTag": "Pop", "soundType": 0}]})",
                                 "B", &error);
    ASSERT_NE(bank, nullptr) << error;
    ASSERT_EQ(bank->soundSetList.size(), 2u);
    const SoundSet& t = bank->soundSetList[0];
    EXPECT_EQ(t.soundType, SoundType::BGM);
    EXPECT_TRUE(t.isLoop && t.isMute && t.isOption);
    EXPECT_EQ(t.volume, (engine::Vec2{0.5f, 0.6f}));
    EXPECT_EQ(t.pitch, (engine::Vec2{0.9f, 1.1f}));
    EXPECT_EQ(t.bankName, "B");
    // The type may be given by name, as in the first entry, or by number, as here, where 0 is
    // EFFECT. Keys that are left out fall back to defaults, such as 1 to 1 for the volume.
    EXPECT_EQ(bank->soundSetList[1].soundType, SoundType::EFFECT);
    EXPECT_EQ(bank->soundSetList[1].volume, (engine::Vec2{1, 1}));

    // where is the path to the faulty value that the error text must contain, with entries counted
    // from 0: a bad type in the second entry is "soundSetList[1].soundType", and a volume holding
    // only x names the absent y.
    const struct {
        const char* json;
        const char* where;
    } bad[] = {
        {R"({"soundSetList": {}})", "soundSetList"},
        {R"({"soundSetList": [{"audioTag": 3}]})", "soundSetList[0].audioTag"},
        {R"({"soundSetList": [{}, {"soundType": "MUSIC"}]})", "soundSetList[1].soundType"},
        {R"({"soundSetList": [{"volume": {"x": 1}}]})", "soundSetList[0].volume.y"},
        {R"({"soundSetList": [)", ""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.json);
        // Cleared so that text from the previous case cannot satisfy the search for this one.
        error.clear();
        EXPECT_EQ(SoundBank::parse(b.json, "B", &error), nullptr);
        EXPECT_NE(error.find(b.where), std::string::npos) << error;
    }
}

// The shipped banks: every sound the game plays exists, on its channel, with a clip on disk.
TEST_F(SoundBankTest, ShippedBanksHoldEverySoundWithItsClip) {
    // The clips here come from disk instead of being registered by code, so the root has to be set
    // before a bank is loaded.
    engine::AudioClips::get().setAssetRoot(EGGFARM_ASSET_DIR);
    const struct {
        const char* bank;
        std::vector<std::string> tags;
    } shipped[] = {
        {"SoundBank",
         {"Bgm_basic", "UI_menuBtn", "UI_backBtn", "Sys_Beep", "BUYER_sale", "CK_idle", "CK_egg",
          "CK_merge", "BOX_create", "DR_flybasic", "DR_flyangly"}},
        {"MasterBank", {"TEST1", "Sound2"}},
    };
    for (const auto& s : shipped) {
        SCOPED_TRACE(s.bank);
        std::string error;
        auto bank = SoundBank::loadFile(SoundBank::fileFor(s.bank), &error);
        ASSERT_NE(bank, nullptr) << error;
        EXPECT_EQ(bank->name(), s.bank);
        for (const std::string& tag : s.tags) {
            SCOPED_TRACE(tag);
            SoundSet* set = bank->getSoundSet(tag);
            ASSERT_NE(set, nullptr);
            EXPECT_NE(set->clip, nullptr);
            EXPECT_EQ(set->soundType, tag == "Bgm_basic" ? SoundType::BGM : SoundType::EFFECT);
            // The bounds must be in order, because x is used as the lower and y as the upper end
            // of the range.
            EXPECT_LE(set->volume.x, set->volume.y);
            EXPECT_LE(set->pitch.x, set->pitch.y);
        }
        // Each listed tag was found above, so an equal count also shows that the file holds no
        // entry that the list leaves out. A new sound in a shipped bank therefore has to be added
        // to the list too.
        EXPECT_EQ(bank->soundSetList.size(), s.tags.size());
    }
    EXPECT_FALSE(log().contains("사운드가 없습니다"));
    // The entry is read within the same statement because what load returns is a temporary, which
    // lives until the end of the full expression.
    EXPECT_TRUE(SoundBank::load("SoundBank")->getSoundSet("Bgm_basic")->isLoop);
    EXPECT_TRUE(SoundBank::load("SoundBank")->getSoundSet("DR_flybasic")->isLoop);
}

}  // namespace
}  // namespace toolkit_test
