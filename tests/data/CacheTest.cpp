// Where the tables are found, and that each loads once and is tried again after a failure.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/DataFixtures.h"
#include "data/Tables.h"

namespace {

using namespace datatest;
namespace fs = std::filesystem;

// A fresh asset folder with an empty Data/ in it.
class TempAssets : public ::testing::Test {
  protected:
    // The process id keeps parallel runs apart and the counter keeps fixtures within one run
    // apart, so no test finds files left by another.
    void SetUp() override {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("eggfarm-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Creates both levels at once. write() opens files inside Data/ and does not create the
        // folder itself.
        fs::create_directories(root / "Data");
    }
    void TearDown() override { fs::remove_all(root); }

    // The stream is a temporary that closes at the end of the statement, so the whole text is in
    // the file before a cache looks at it. An earlier text of that file is replaced.
    void write(const char* file, const std::string& text) {
        std::ofstream(root / "Data" / file, std::ios::binary | std::ios::trunc) << text;
    }
    // The tables fit together: the hen's "EggB" is a tag in eggsJson(), so the merge table can
    // resolve its egg.
    void writeAllValid() {
        write(data::TycoonData::fileName, eggsJson().dump());
        write(data::MergeData::fileName, mergeJson({{"Hen", 1, "EggB"}}).dump());
        write(data::ResourceData::fileName, resourceJson().dump());
        write(data::SkillData::fileName, skillJson().dump());
    }

    fs::path root;
};

TEST_F(TempAssets, MissingThenPresentThenKept) {
    data::TableCache cache(root);
    // Failed loads are reported on stderr. Each capture has to be ended by GetCapturedStderr()
    // before another one may start.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.tycoon(), nullptr);
    EXPECT_EQ(cache.resource(), nullptr);
    EXPECT_EQ(cache.skill(), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("TycoonData.json: no such file\n"), std::string::npos) << log;
    EXPECT_NE(log.find("SkillData.json: no such file\n"), std::string::npos) << log;

    // The same cache now has to succeed, which shows that the earlier misses were not remembered.
    writeAllValid();
    const data::TycoonData* eggs = cache.tycoon();
    const data::ResourceData* pics = cache.resource();
    const data::SkillData* skill = cache.skill();
    ASSERT_NE(eggs, nullptr);
    ASSERT_NE(pics, nullptr);
    ASSERT_NE(skill, nullptr);

    // Once loaded, the files are not read again.
    write(data::TycoonData::fileName, "{");
    // One file is now broken and another gone, so a second read of either would fail instead of
    // giving back the old pointer.
    fs::remove(root / "Data" / data::SkillData::fileName);
    EXPECT_EQ(cache.tycoon(), eggs);
    EXPECT_EQ(cache.resource(), pics);
    EXPECT_EQ(cache.skill(), skill);
    // Reading through the old pointer checks the contents too: all three rows are there, the
    // repeated "EggA" included.
    EXPECT_EQ(eggs->eggList.size(), 3u);
}

TEST_F(TempAssets, MalformedIsRefusedAndTriedAgain) {
    data::TableCache cache(root);
    writeAllValid();
    // The text stops inside the array, so neither the array nor the object is closed.
    write(data::ResourceData::fileName, R"({"chickenUIList": [)");
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.resource(), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ResourceSprite.json: not valid JSON"), std::string::npos) << log;
    // One newline means that one failed load reports exactly one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

    write(data::ResourceData::fileName, resourceJson().dump());
    ASSERT_NE(cache.resource(), nullptr);
    EXPECT_EQ(cache.resource()->buyerList.size(), 3u);
}

TEST_F(TempAssets, ChickensWaitForTheirEggs) {
    data::TableCache cache(root);
    // Only the chicken file exists at first. Its "EggB" cannot be resolved without the egg table.
    write(data::MergeData::fileName, mergeJson({{"Hen", 1, "EggB"}}).dump());
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.merge(), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("MergeDataChicken.json"), std::string::npos) << log;

    // The chicken file is left as it was. Nothing here has called tycoon() yet, so merge() has to
    // get the egg table loaded itself.
    write(data::TycoonData::fileName, eggsJson().dump());
    const data::MergeData* table = cache.merge();
    ASSERT_NE(table, nullptr);
    // The chicken's egg is the cached egg table's entry, valid as long as the cache.
    EXPECT_EQ(table->mergeList.at(0).eggPrefab, &cache.tycoon()->eggList[1]);
}

TEST_F(TempAssets, AChickenWithAnUnknownEggIsNotLoaded) {
    data::TableCache cache(root);
    writeAllValid();
    // Replaces the valid chicken file with one whose egg tag is not in eggsJson(), while the egg
    // table itself stays loadable.
    write(data::MergeData::fileName, mergeJson({{"Hen", 1, "EggQ"}}).dump());
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.merge(), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("mergeList[0].eggTag: no egg \"EggQ\""), std::string::npos) << log;
}

// Keeps $EGGFARM_ASSETS and the chosen folder as they were.
class AssetDirTest : public TempAssets {
  protected:
    // The base runs first to make the folder. The variable is saved before it is unset, so a value
    // from the developer's shell cannot decide the results.
    void SetUp() override {
        TempAssets::SetUp();
        if (const char* env = std::getenv("EGGFARM_ASSETS")) savedEnv = env;
        ::unsetenv("EGGFARM_ASSETS");
    }
    void TearDown() override {
        if (savedEnv)
            ::setenv("EGGFARM_ASSETS", savedEnv->c_str(), 1);
        else
            ::unsetenv("EGGFARM_ASSETS");
        // The chosen folder outlasts a single test, and the precedence test starts by expecting
        // that none is chosen.
        data::setAssetDir({});
        TempAssets::TearDown();
    }
    // Empty when the variable was not set at all, which TearDown restores differently from a
    // variable set to an empty string.
    std::optional<std::string> savedEnv;
};

TEST_F(AssetDirTest, EnvironmentThenChosenFolderThenSourceTree) {
    // With no variable and no chosen folder, the path fixed at compile time is used.
    EXPECT_EQ(data::assetDir(), fs::path(EGGFARM_ASSET_DIR));
    data::setAssetDir("/chosen");
    EXPECT_EQ(data::assetDir(), fs::path("/chosen"));
    ::setenv("EGGFARM_ASSETS", "/from/env", 1);
    // "/chosen" is still set here, so this shows that the environment wins over it.
    EXPECT_EQ(data::assetDir(), fs::path("/from/env"));
    ::setenv("EGGFARM_ASSETS", "", 1);  // set but empty counts as unset
    EXPECT_EQ(data::assetDir(), fs::path("/chosen"));
}

TEST_F(AssetDirTest, ACacheWithoutAFolderFollowsAssetDir) {
    writeAllValid();
    data::TableCache cache;
    // The cache already exists and this folder does not, so the load can only fail if the folder
    // is looked up at load time, not at construction.
    data::setAssetDir(root / "elsewhere");
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.skill(), nullptr);
    testing::internal::GetCapturedStderr();
    data::setAssetDir(root);
    EXPECT_NE(cache.skill(), nullptr);
}

}  // namespace
