/*
 * Checks what app::parseOptions makes of a list of command line words: options when the line is
 * good, an error text when it is not. Bad lines sit in a table, and one parameterised test runs
 * for each row, looking for that row's fragment in the error. Good lines are read back field by
 * field, after the error is found empty where several values are compared. The parser gets plain
 * vectors without a program name, so no process or engine is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* errorPart;  // what the message must mention
};

class RefusedCommandLine : public ::testing::TestWithParam<BadLine> {};

// A line that is wrongly accepted fails here too: its error is empty, and searching an empty
// string for the row's fragment gives npos.
TEST_P(RefusedCommandLine, SaysWhatIsWrong) {
    const auto r = app::parseOptions(GetParam().args);
    EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

// Each row's name becomes part of the test's name through the lambda at the end, so it must be
// unique and hold only letters, digits and underscores. Several rows sit just past a limit: 63x960
// is one short in width, 540x4097 one over in height.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCommandLine,
    ::testing::Values(
        BadLine{"NegativeFrames", {"--frames", "-1"}, "--frames"},
        BadLine{"WordFrames", {"--frames", "lots"}, "--frames"},
        BadLine{"FramesPastAnHour", {"--frames", "2147483648"}, "at most 216000"},
        BadLine{"ScreenshotWithoutName", {"--screenshot", ""}, "a file name is needed"},
        BadLine{"ScreenshotIntoTheKernel", {"--screenshot", "/proc/self/mem"}, "a system file"},
        BadLine{"ScreenshotNoFolder", {"--screenshot", "/no/such/dir/a.png"}, "there is no folder"},
        BadLine{"NowWithABadOffset", {"--now", "2026-12-22T10:00:00+25:00"}, "--now"},
        BadLine{"MissingValue", {"--save-dir"}, "needs a value"},
        BadLine{"BadDate", {"--now", "2026-13-01T00:00:00"}, "--now"},
        BadLine{"DateWithSpace", {"--now", "2026-12-22 10:00:00"}, "--now"},
        BadLine{"BadSeed", {"--seed", "x1"}, "--seed"},
        BadLine{"UnknownScene", {"--scene", "moon"}, "unknown scene"},
        BadLine{"UnknownFlag", {"--fly"}, "unknown option"},
        BadLine{"WindowNotASize", {"--window", "big"}, "--window wants"},
        BadLine{"WindowTooSmall", {"--window", "63x960"}, "between 64 and 4096"},
        BadLine{"WindowTooBig", {"--window", "20000x20000"}, "between 64 and 4096"},
        BadLine{"WindowTooTall", {"--window", "540x4097"}, "between 64 and 4096"},
        BadLine{"MissingAssets", {"--assets", "/no/such/folder"}, "no folder"},
        BadLine{"EmptySettings", {"--settings", ""}, "--settings wants"},
        BadLine{"SettingsWithoutFile", {"--settings"}, "needs a value"},
        BadLine{"SheetWithoutLink", {"--version-sheet"}, "needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Options, ReadsEveryValueItIsGiven) {
    const auto r = app::parseOptions(
        {"--headless", "--frames", "120", "--now", "2026-12-31T23:59:30", "--seed", "42", "--scene",
         "restart", "--save-dir", "/tmp/x", "--ads-fail-show", "--ads-load-delay=0.5"});
    ASSERT_EQ(r.error, "");
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // Fatal on purpose, since the next line dereferences the optional.
    ASSERT_TRUE(o.now.has_value());
    EXPECT_EQ(o.now->iso(), "2026-12-31T23:59:30");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    // Compared by index, so the check does not depend on how the options hold the scene.
    EXPECT_EQ(app::sceneIndex(o.scene), app::sceneIndex("restart"));
    EXPECT_EQ(o.saveDir, "/tmp/x");
    // The ad stand-in checks its own switches; the parser passes them on in order.
    EXPECT_EQ(o.adsFlags, (std::vector<std::string>{"--ads-fail-show", "--ads-load-delay=0.5"}));
}

TEST(Options, ReadsTheSettingsAndDeviceFlags) {
    const auto none = app::parseOptions({});
    EXPECT_FALSE(none.options.printVersion || none.options.noLinks || none.options.offline ||
                 none.options.noTutorial);
    // Not given differs from given as empty: here the optional has no value, below it holds "".
    EXPECT_FALSE(none.options.versionSheet.has_value());
    const auto r = app::parseOptions({"--settings", "/tmp/s.json", "--version-sheet", "",
                                      "--version", "--no-links", "--offline", "--no-tutorial"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.settingsFile, "/tmp/s.json");
    // An empty link is a choice: no check this run.
    EXPECT_EQ(r.options.versionSheet, std::optional<std::string>(""));
    EXPECT_TRUE(r.options.printVersion);
    EXPECT_TRUE(r.options.noLinks);
    EXPECT_TRUE(r.options.offline);
    EXPECT_TRUE(r.options.noTutorial);
}

TEST(Options, TakesTheLargestAndSmallestWindow) {
    // Both limits belong to the allowed range, on both sides of the size.
    for (const char* size : {"64x64", "4096x4096"}) {
        const auto r = app::parseOptions({"--window", size});
        EXPECT_EQ(r.error, "") << size;
    }
    EXPECT_EQ(app::parseOptions({"--window", "2160x3840"}).options.windowHeight, 3840);
}

}  // namespace
