/*
 * Checks how JSON settings are laid over a GameSettings and how bad ones are reported. applyFile
 * and apply change only the keys their text holds, so several sources can be stacked on one
 * object, the later winning. Since a partial text is a success for them, complete is asked
 * separately whether a value is still missing. Each of these returns false on failure and puts a
 * message naming the source, and the key where there is one, into the string passed last.
 */
#include "toolkit/settings/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using toolkit::GameSettings;

// This is the real asset file, found through a path the build defines, so editing its values can
// fail the tests below.
const std::filesystem::path kShipped =
    std::filesystem::path(EGGFARM_ASSET_DIR) / "Data" / "Settings.json";

// complete must accept the shipped file although its sheetLink is empty: an empty link means no
// sheet, not a missing value.
TEST(GameSettings, ShippedFileHoldsEveryValue) {
    GameSettings s;
    std::string why;
    ASSERT_TRUE(GameSettings::applyFile(kShipped, s, &why)) << why;
    EXPECT_TRUE(GameSettings::complete(s, kShipped.string(), &why)) << why;
    // The check functions return the reason for a refusal, so an empty string means the value is
    // good.
    EXPECT_EQ(toolkit::checkVersion(s.version), "");
    // The sheet is ours to publish: none is named until it is.
    EXPECT_EQ(s.sheetLink, "");
    EXPECT_NE(s.promotedStoreId("QuillonDL"), "");
    EXPECT_NE(s.promotedStoreId("FerrowDL"), "");
    // An unknown name gives an empty id instead of an error, which is why the two lines above
    // compare against "".
    EXPECT_EQ(s.promotedStoreId("Nothing"), "");
    EXPECT_EQ(s.newYearGiftUntil.iso(), "2020-02-01T00:00:00");
}

TEST(GameSettings, LaterFileOverridesOnlyTheKeysItHas) {
    GameSettings s;
    std::string why;
    ASSERT_TRUE(GameSettings::applyFile(kShipped, s, &why)) << why;
    // Copied before the second text is applied, so the keys it lacks can be compared with what
    // they were.
    const GameSettings shipped = s;
    // The unknown key "something else" is passed over; it doesn't make the text fail.
    ASSERT_TRUE(GameSettings::apply(
        R"({"version": "2.3.4", "sheetLink": "https://h/spreadsheets/d/K/edit#gid=0",
            "promotedApps": {"FerrowDL": "org.example.other"}, "something else": [1]})",
        "user.json", s, &why))
        << why;
    EXPECT_EQ(s.version, "2.3.4");
    EXPECT_EQ(s.sheetLink, "https://h/spreadsheets/d/K/edit#gid=0");
    EXPECT_EQ(s.promotedStoreId("FerrowDL"), "org.example.other");
    EXPECT_EQ(s.promotedStoreId("QuillonDL"), "") << "a promoted list replaces the one before";
    EXPECT_EQ(s.appId, shipped.appId);
    EXPECT_EQ(s.storeAddress, shipped.storeAddress);
    EXPECT_EQ(s.supportMail, shipped.supportMail);
}

TEST(GameSettings, WrongValueNamesFileAndKeyAndChangesNothing) {
    struct Case {
        const char* json;
        const char* error;  // the start of the message
    };
    // The rows cover text that isn't a JSON object, values of the wrong type and values of the
    // wrong form. 101 is valid JSON but a number, so version refuses it; 2020-02-30 is well formed
    // but no such day exists. A bad value inside promotedApps is named by its dotted path.
    const std::vector<Case> cases = {
        {"[1, 2", "user.json: (whole file): not a JSON object"},
        {"[1, 2]", "user.json: (whole file): not a JSON object"},
        {R"({"version": 101})", "user.json: version: wants a text"},
        {R"({"version": "1..0"})", "user.json: version: a version is"},
        {R"({"version": "1.0.1 "})", "user.json: version: a version is"},
        {R"({"version": ""})", "user.json: version: an empty version"},
        {R"({"appId": "com.example/../x"})", "user.json: appId: a store id is"},
        {R"({"storeAddress": "ftp://store.example.org"})", "user.json: storeAddress: an address"},
        {R"({"exportHost": "https://h/feeds?x"})", "user.json: exportHost: scheme://host"},
        {R"({"supportMail": "a b@example.org"})", "user.json: supportMail: a mail address"},
        {R"({"supportMail": "a@b@c"})", "user.json: supportMail: a mail address"},
        {R"({"supportMail": "help@example.org?cc=x"})", "user.json: supportMail: a mail address"},
        {R"({"sheetLink": "https://h/not/a/sheet#gid=0"})",
         "user.json: sheetLink: the link is not"},
        {R"({"promotedApps": ["com.x"]})", "user.json: promotedApps: wants an object"},
        {R"({"promotedApps": {"QuillonDL": 5}})",
         "user.json: promotedApps.QuillonDL: wants a text"},
        {R"({"promotedApps": {"QuillonDL": "x y"}})", "user.json: promotedApps.QuillonDL: a store"},
        {R"({"newYearGiftUntil": "2020-02-30T00:00:00"})", "user.json: newYearGiftUntil: wants"},
        {R"({"newYearGiftUntil": 2020})", "user.json: newYearGiftUntil: wants"},
    };
    GameSettings s;
    std::string why;
    ASSERT_TRUE(GameSettings::applyFile(kShipped, s, &why)) << why;
    const GameSettings before = s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this, a message left by the row before could pass for this row's.
        why.clear();
        EXPECT_FALSE(GameSettings::apply(c.json, "user.json", s, &why));
        // rfind with position 0 can match only at the start, so this is a prefix test and the rest
        // of the message stays free to change.
        EXPECT_EQ(why.rfind(c.error, 0), 0u) << why;
        EXPECT_EQ(s.version, before.version);
        EXPECT_EQ(s.supportMail, before.supportMail);
        EXPECT_EQ(s.promotedApps.size(), before.promotedApps.size());
    }
    // Partly good is not good: the good key before the bad one is not taken either.
    EXPECT_FALSE(GameSettings::apply(R"({"version": "9.9", "supportMail": 1})", "u", s, &why));
    // Would read 9.9 if keys were stored as they were parsed; values must be taken over only once
    // the whole text has passed.
    EXPECT_EQ(s.version, before.version);
}

// An unreadable file is reported without a key. In the second half version and appId are given, so
// storeAddress is the one complete names.
TEST(GameSettings, MissingFileAndMissingValuesAreNamed) {
    GameSettings s;
    std::string why;
    EXPECT_FALSE(GameSettings::applyFile("/no/such/Settings.json", s, &why));
    EXPECT_EQ(why, "/no/such/Settings.json: cannot be read");
    ASSERT_TRUE(GameSettings::apply(R"({"version": "1.0.1", "appId": "a.b"})", "S.json", s, &why));
    EXPECT_FALSE(GameSettings::complete(s, "S.json", &why));
    EXPECT_EQ(why, "S.json: storeAddress: missing");
}

// A host address may carry a port and one closing slash but no path. A version needs digits on
// both sides of each dot, so ".1" and "1." both fail.
TEST(GameSettings, AddressChecks) {
    EXPECT_EQ(toolkit::checkHostAddress("https://store.example.org"), "");
    EXPECT_EQ(toolkit::checkHostAddress("http://127.0.0.1:8080/"), "");
    EXPECT_NE(toolkit::checkHostAddress("https://"), "");
    EXPECT_NE(toolkit::checkHostAddress("https://h/p"), "");
    EXPECT_EQ(toolkit::checkMailAddress("help+farm@example.org"), "");
    EXPECT_EQ(toolkit::checkSheetLink(""), "");
    EXPECT_EQ(toolkit::checkVersion("10.0.12"), "");
    EXPECT_NE(toolkit::checkVersion(".1"), "");
    EXPECT_NE(toolkit::checkVersion("1."), "");
}

}  // namespace
