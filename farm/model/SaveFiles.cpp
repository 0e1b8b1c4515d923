/*
 * Builds the table that gives each saved value its type, default and allowed range, so that a
 * reader never has to check a number from disk itself. Small helpers cover the shapes that repeat
 * (a counter, a moment, a buff's seconds), and makeSchema collects their specs file by file. The
 * finished schema is made once and shared by reference through farmSaveSchema. A new key needs its
 * name in the header and a spec here.
 */
#include "farm/model/SaveFiles.h"

#include <vector>

#include "data/Tables.h"

namespace farm {

namespace {

using engine::DateTime;
using engine::SaveKeySpec;
namespace sf = savefiles;

constexpr int kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();

SaveKeySpec count(const char* file, const char* key, int max = kIntMax) {
    return SaveKeySpec::ofInt(file, key, 0, 0, max);
}

// The upper end is the last second of the last year rather than its first day, so all of that year
// counts as valid.
SaveKeySpec moment(const char* file, const char* key) {
    return SaveKeySpec::ofDateTimeNow(file, key, DateTime::fromCivil(sf::kFirstYear, 1, 1),
                                      DateTime::fromCivil(sf::kLastYear, 12, 31, 23, 59, 59));
}

SaveKeySpec buffSeconds(const char* file, const char* key) {
    return SaveKeySpec::ofFloat(file, key, 0, 0, sf::kMaxBuffSeconds);
}

engine::SaveSchema makeSchema() {
    std::vector<SaveKeySpec> s;
    {
        namespace f = sf::GameSystem;
        s.push_back(SaveKeySpec::ofBool(f::file, f::Tutorial, true));
        s.push_back(SaveKeySpec::ofBool(f::file, f::SoundBGM, false));
        s.push_back(SaveKeySpec::ofBool(f::file, f::SoundEFFECT, false));
        s.push_back(moment(f::file, f::TimeReward));
        s.push_back(buffSeconds(f::file, f::OutEggSpeedDuobleBuff));
        s.push_back(buffSeconds(f::file, f::AutoEggInputBuff));
        // The same key string is a counter in SkillUpgradeLv below. The two do not clash, because
        // a spec is tied to its file as well as its key.
        s.push_back(moment(f::file, f::RareReward));
    }
    {
        namespace f = sf::Cost;
        s.push_back(SaveKeySpec::ofLong(f::file, f::CostGold, 200, 0, kLongMax));
        s.push_back(SaveKeySpec::ofLong(f::file, f::CostRare, 0, 0, kLongMax));
        // The floor equals the default, 100, so a stored 0 or negative price cannot make chickens
        // free.
        s.push_back(SaveKeySpec::ofLong(f::file, f::ChickenCreateCost, sf::kBaseChickenGold,
                                        sf::kBaseChickenGold, kLongMax));
    }
    s.push_back(count(sf::EggCounts::file, sf::EggCounts::Egg));
    // Any key of these: one per chicken kind, by tag.
    s.push_back(count(sf::ChickenSave::file, "", sf::kMaxChickensOfAKind));
    s.push_back(count(sf::ChickenCreateCounts::file, ""));
    // Starts at 1, not 0: a reward is due at level x 100 chickens made, so level 0 would be due
    // with none made. At the cap, 21474836 x 100 = 2147483600 still fits in 32 bits.
    s.push_back(SaveKeySpec::ofInt(sf::ChickenRewardLv::file, "", 1, 1, sf::kMaxRewardLevel));
    s.push_back(count(sf::ChickenUpgradeLv::file, "", data::SkillData::chickenUpgradeMax));
    for (const char* key : sf::LogData::all)
        s.push_back(count(sf::LogData::file, key));
    s.push_back(SaveKeySpec::ofInt(sf::ChickenData::file, sf::ChickenData::ChickenLv, 1, 1,
                                   sf::kMaxChickenLevel));
    {
        namespace f = sf::SkillUpgradeLv;
        for (const char* key :
             {f::OutEggSpeedPassive, f::EggCostUpPassive, f::EggAmountUpPassive,
              f::MaxEggFieldLvPassive, f::MaxChickenFieldLvPassive, f::AutoEggInputPassive,
              f::AutoChickenMergePassive, f::AirDropPassive})
            s.push_back(count(f::file, key, sf::kMaxUpgradeLevel));
        // The cap works out as (86400 - 120) / 30 = 2876 steps of five grants, so level 14380,
        // where a buff lasts 120 + 2876 x 30 = 86400 s, exactly the day allowed by buffSeconds.
        for (const char* key : {f::AutoEggInputBuff, f::OutEggSpeedDuobleBuff, f::RareReward})
            s.push_back(count(f::file, key, sf::kMaxGrantLevel));
    }
    {
        namespace f = sf::QuestList;
        s.push_back(moment(f::file, f::QuestDateTag));
        for (const char* key :
             {f::chickenBuyCountTag, f::autoEggBuffCountTag, f::sunpungtimeBuffCountTag,
              f::eggInputCountTag, f::buyerSaleCountTag, f::playTimeCountTag, f::mergeCountTag})
            s.push_back(count(f::file, key));
        // Gold spent is kept apart from the counters above because it needs 64 bits, like the gold
        // balance itself.
        s.push_back(SaveKeySpec::ofLong(f::file, f::useGoldCountTag, 0, 0, kLongMax));
        for (const char* key :
             {f::chickenBuyLvTag, f::autoEggBuffLvTag, f::sunpungtimeBuffLvTag, f::eggInputLvTag,
              f::buyerSaleLvTag, f::useGoldLvTag, f::playTimeLvTag, f::mergeLvTag})
            s.push_back(count(f::file, key, sf::kQuestTiers));
    }
    {
        namespace f = sf::EventTag;
        for (const char* key :
             {f::quillonDL_Tag, f::FerrowDL_Tag, f::StartGift_Tag, f::NewYear2020_Tag})
            s.push_back(SaveKeySpec::ofBool(f::file, key, false));
    }
    return engine::SaveSchema(std::move(s));
}

}  // namespace

const engine::SaveSchema& farmSaveSchema() {
    // A local static is built on the first call and kept until the program ends, so the reference
    // stays valid and does not depend on the start-up order of other globals.
    static const engine::SaveSchema schema = makeSchema();
    return schema;
}

}  // namespace farm
