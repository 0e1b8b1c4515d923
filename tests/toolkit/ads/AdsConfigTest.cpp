/*
 * Checks how the ads settings are read from JSON: the shipped file, an awkward text parsed in
 * memory, and the file the game names at run time. parse() fills a config and returns whether the
 * text was usable, loadFile() builds one from a path, and get() serves the one chosen through
 * setSettingsFile(). That choice is shared by the whole process, so the test that uses it clears
 * it before and after.
 */
#include "toolkit/ads/AdsConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempPath.h"

namespace {

using toolkit::AdsConfig;
using toolkit::ApplicationType;

// Keeps the order of iteration, so comparing the result checks the order of the tags as well as
// their presence.
std::vector<std::string> tags(const toolkit::AdSet& set) {
    std::vector<std::string> out;
    for (const auto& [tag, unit] : set.unitID_Dic)
        out.push_back(tag);
    return out;
}

// The popups' reward tags must all be configured, on both platforms.
TEST(AdsConfigTest, ShippedSettingsListEveryRewardTag) {
    const AdsConfig c =
        AdsConfig::loadFile(std::filesystem::path(EGGFARM_ASSET_DIR) / "Data" / "Settings.json");
    const std::vector<std::string> expected = {
        "VipSale", "AutoEggBuff", "OutEggBuff", "RareReward", "Drone", "Gift", "RandomChickenBox"};
    // Asserted rather than expected, because the next lines index both entries.
    ASSERT_EQ(c.adSetList.size(), 2u);
    EXPECT_EQ(c.adSetList[0].appType, ApplicationType::Android);
    EXPECT_EQ(c.adSetList[1].appType, ApplicationType::IOS);
    for (const auto& set : c.adSetList) {
        EXPECT_EQ(tags(set), expected);
        EXPECT_FALSE(set.appId.empty());
        for (const auto& [tag, unit] : set.unitID_Dic)
            EXPECT_FALSE(unit.empty()) << tag;
    }
    EXPECT_FALSE(c.AdBannerID.empty());
    EXPECT_FALSE(c.testAppId.empty());
    EXPECT_FALSE(c.testRewardUnitId.empty());
    ASSERT_TRUE(c.local.has_value());
    // The stand-in says what the game gives it: the engine has no words of its own.
    EXPECT_EQ(c.local->texts.banner, "광고");
    EXPECT_EQ(c.local->texts.title, "광고");
    EXPECT_EQ(c.local->texts.close, "닫기");
    EXPECT_NE(c.local->texts.countdown.find("{0}"), std::string::npos);
}

TEST(AdsConfigTest, KeepsTheFileOrderAndSkipsWhatItCannotRead) {
    AdsConfig c;
    // Bad entries are dropped one at a time: "Bad" has a number for a unit and goes, while its
    // neighbours stay. The platform may be a name or a number, 0 being Android. Zeta stands before
    // Alpha so that sorting the tags would fail the test.
    ASSERT_TRUE(AdsConfig::parse(R"({"storeAddress": "x", "ads": {
        "admobSetList": [
            {"appType": "IOS", "appId": "i", "unitID_Dic": {"Zeta": "z", "Alpha": "a"}},
            {"appType": "Windows", "appId": "w"},
            {"appType": 0, "appId": "g", "unitID_Dic": {"Zeta": "z", "Bad": 5, "Alpha": "a"}}],
        "isTest": "yes", "deviceId": "dev",
        "local": {"loadDelay": 0, "failShow": true, "texts": {"close": "X", "title": 3}}}})",
                                 c));
    ASSERT_EQ(c.adSetList.size(), 2u);  // the unknown platform is left out
    EXPECT_EQ(tags(c.adSetList[0]), (std::vector<std::string>{"Zeta", "Alpha"}));
    EXPECT_EQ(c.adSetList[1].appType, ApplicationType::Android);
    EXPECT_EQ(tags(c.adSetList[1]), (std::vector<std::string>{"Zeta", "Alpha"}));
    // The text "yes" is not a boolean, so the default stays.
    EXPECT_FALSE(c.isTest);
    EXPECT_EQ(c.deviceId, "dev");
    ASSERT_TRUE(c.local.has_value());
    // A zero that is given counts as a value, whereas the missing videoLength falls back to 5.
    EXPECT_EQ(c.local->loadDelay, 0.0f);
    EXPECT_TRUE(c.local->failShow);
    EXPECT_EQ(c.local->videoLength, 5.0f);
    EXPECT_EQ(c.local->texts.close, "X");
    EXPECT_EQ(c.local->texts.title, "");         // not a text: the default stays
    EXPECT_EQ(c.local->texts.countdown, "{0}");  // not given

    AdsConfig none;
    // An object without an "ads" part still parses and gives an empty config; a top-level array is
    // refused.
    EXPECT_TRUE(AdsConfig::parse(R"({"appId": "x"})", none));
    EXPECT_TRUE(none.adSetList.empty());
    EXPECT_FALSE(none.local.has_value());
    EXPECT_FALSE(AdsConfig::parse("[1, 2]", none));
}

// The toolkit reads the settings file the game names, and nothing before it is named.
TEST(AdsConfigTest, GetReadsTheSettingsFileTheGameNames) {
    const std::filesystem::path file = eggtest::tempPath("ads-settings.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(file) << R"({"ads": {"AdBannerID": "banner-1"}})";

    AdsConfig::setSettingsFile({});
    EXPECT_TRUE(AdsConfig::get().AdBannerID.empty());
    AdsConfig::setSettingsFile(file);
    EXPECT_EQ(AdsConfig::get().AdBannerID, "banner-1");
    // Naming the same file again keeps what was read; another file is read afresh.
    std::ofstream(file) << R"({"ads": {"AdBannerID": "banner-2"}})";
    AdsConfig::setSettingsFile(file);
    EXPECT_EQ(AdsConfig::get().AdBannerID, "banner-1");
    AdsConfig::setSettingsFile(std::filesystem::path(EGGFARM_ASSET_DIR) / "Data" / "Settings.json");
    EXPECT_FALSE(AdsConfig::get().adSetList.empty());

    // Unsets the shared file, so a later test in this process does not start from it.
    AdsConfig::setSettingsFile({});
    std::filesystem::remove(file);
}

}  // namespace
