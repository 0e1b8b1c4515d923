// The design data (assets/Data/*.json): any file is a table the game can play on, or refused
// with the place that is wrong. The first byte picks the table; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "data/Tables.h"
#include "engine/core/Random.h"

namespace {

// The eggs the chicken table points into: the shipped egg table.
const data::TycoonData& shippedEggs() {
    // The static keeps the eggs at one address for the whole run, which the chicken kinds parsed
    // against them need, as they point into this table.
    static const data::TycoonData eggs = [] {
        const char* assets = std::getenv("EGGFARM_ASSETS");
        const std::string file = std::string(assets ? assets : "assets") + "/Data/TycoonData.json";
        std::string why;
        auto t = data::TycoonData::loadFile(file, &why);
        // A missing egg table is a set-up error, not a broken promise of the reader, so it stops
        // the run with its own message.
        if (!t) {
            std::fprintf(stderr, "fuzz_design_tables: %s (set EGGFARM_ASSETS)\n", why.c_str());
            std::abort();
        }
        return *t;
    }();
    return eggs;
}

// Callers pass a string that was empty before the parse, so any text in it comes from that parse.
template <class Table>
void refusedWithReason(const std::optional<Table>& t, const std::string& why) {
    FUZZ_CHECK(t || !why.empty(), "a refusal says where");
}

// After the checks on each kind, getData is tried one step outside both ends: with 40 kinds,
// levels 0 and 41. Those results are dropped, as only a crash would matter.
void chickens(std::string_view text) {
    std::string why;
    const auto t = data::MergeData::parse(text, shippedEggs(), &why);
    refusedWithReason(t, why);
    if (!t) return;
    for (const data::ChickenKind& k : t->MergeList()) {
        FUZZ_CHECK(k.renderers.size() >= data::ChickenKind::minRenderers, "a face renderer");
        FUZZ_CHECK(k.eggPrefab != nullptr, "a chicken lays an egg of the egg table");
        // Asks only that some kind answers to the tag; it is not compared with k.
        FUZZ_CHECK(t->getData(k.mergeTag) != nullptr, "a kind is found by its tag");
    }
    (void)t->getData(0);
    (void)t->getData(static_cast<int>(t->MergeList().size()) + 1);
}

void eggs(std::string_view text) {
    std::string why;
    const auto t = data::TycoonData::parse(text, &why);
    refusedWithReason(t, why);
    if (!t) return;
    // The fixed seed makes an input draw the same way on each replay, so a failure can be
    // reproduced.
    engine::Random rng(1);
    // An empty egg list is accepted, and then no random egg is promised.
    if (!t->eggList.empty()) FUZZ_CHECK(t->getEggRandom(-1, rng) != nullptr, "a random egg");
    (void)t->getEgg(-1);
    (void)t->getEgg(static_cast<int>(t->eggList.size()));
}

void pictures(std::string_view text) {
    std::string why;
    const auto t = data::ResourceData::parse(text, &why);
    refusedWithReason(t, why);
    if (!t) return;
    engine::Random rng(1);
    (void)t->getBuyerSprite(rng);
    (void)t->getBuyerVIPSprite(rng);
    (void)t->getBuyerVIPSpriteData(rng);
    // No index is promised a sprite; the loop only shows that -1 and small indices, in or out of
    // range, can be asked for.
    for (int i = -1; i <= 2; ++i) {
        (void)t->getChickenSprite(i);
        (void)t->getBuyerSprite(i);
        (void)t->getEggSprite(i);
    }
}

void upgrades(std::string_view text) {
    std::string why;
    refusedWithReason(data::SkillData::parse(text, &why), why);
}

void gifts(std::string_view text) {
    std::string why;
    const auto t = data::GiftData::parse(text, &why);
    refusedWithReason(t, why);
    if (!t) return;
    // Equal ends pass: 5 to 5 is a fixed wait, while 6 to 5 stops the run. So does a NaN at either
    // end, since comparing with it is false.
    FUZZ_CHECK(t->droneDelayRange.x <= t->droneDelayRange.y, "a drone wait range");
    FUZZ_CHECK(t->dropDelayRange.x <= t->dropDelayRange.y, "a box wait range");
}

void menus(std::string_view text) {
    std::string why;
    const auto t = data::MenuData::parse(text, &why);
    refusedWithReason(t, why);
    if (t) FUZZ_CHECK(t->shopSlotsPerItem > 0 && t->collectionSlotsPerItem > 0, "slots per item");
}

void quests(std::string_view text) {
    std::string why;
    const auto t = data::QuestMenuData::parse(text, &why);
    refusedWithReason(t, why);
    if (!t) return;
    for (const data::QuestRowData& r : t->questDataArr) {
        // Must come before the loop, which reads entries 0 to 2 of both arrays.
        FUZZ_CHECK(r.targetCountArr.size() == 3 && r.rewardCostArr.size() == 3, "three tiers");
        for (int i = 0; i < 3; ++i) {
            FUZZ_CHECK(r.targetCountArr[i] > 0 && r.rewardCostArr[i] >= 0, "tiers above 0");
            // The rise is strict: targets 10, 20, 30 pass, but 10, 10, 30 stops at i = 1. Rewards
            // need not rise.
            if (i > 0) FUZZ_CHECK(r.targetCountArr[i] > r.targetCountArr[i - 1], "rising tiers");
        }
        FUZZ_CHECK(t->row(r.title) != nullptr, "a row by its quest");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // A first byte of 9 gives 9 % 7 = 2, the pictures. The divisor has to match the number of
    // cases, or an added case 7 would never be reached.
    switch (data[0] % 7) {
        case 0:
            chickens(text);
            break;
        case 1:
            eggs(text);
            break;
        case 2:
            pictures(text);
            break;
        case 3:
            upgrades(text);
            break;
        case 4:
            gifts(text);
            break;
        case 5:
            menus(text);
            break;
        case 6:
            quests(text);
            break;
    }
    return 0;
}
