// The reset of the saved game through the restart scene, and a plain restart of the game.
#include <string>

#include "ControllerFixture.h"
#include "engine/ui/InputField.h"
#include "toolkit/sound/SoundManager.h"

namespace farmtest {
namespace {

namespace names = app::farm_names;
using farm::GameManager;

// Plays a farm away from its starting values, then tries to reset it by typing a word into the
// reset panel. play() changes the books first, so a wipe shows as a return to the starting values
// and a refused word shows as no change at all. Both helpers work on the running scene, so a test
// has to call boot() before them. The last test leaves the panel alone: it quits the engine and
// boots again on the same save, to show that saved chickens come back.
class ResetTest : public ControllerTest {
  protected:
    // A farm with something in every book: a chicken, spent gold, quest and lifetime counts.
    void play() {
        byHand(model()).setGold(5000);
        // ASSERT macros return from the function they stand in, which is why play() has to return
        // void.
        ASSERT_TRUE(addChicken(2, nullptr));
        byHand(model()).setChickenPrice(300);
        byHand(model()).addEggs(7);
        byHand(model()).raiseUpgrade(farm::Upgrade::OutEggSpeed, 1);
        byHand(model()).setQuestCount(farm::Quest::ChickenBuy, 2);
        byHand(model()).addLifetime(farm::Lifetime::AddChickenBtn);
        ASSERT_TRUE(model().takeEventGift(farm::EventGift::StartGift, true).ok());
        gm().toggleMuteBGM(true);
    }
    void typeAndConfirm(const char* word) {
        object(names::kResetPanel).setActive(true);
        component<engine::InputField>(names::kResetInput).setText(word);
        tap(names::kResetConfirmButton);
    }
    int sceneIndex() { return eng().scenes().activeScene()->buildIndex(); }
};

TEST_F(ResetTest, TheWordDeletesTheSaveAndPassesThroughTheRestartSceneToANewGame) {
    boot();
    play();
    // Without this check, the loop below would also pass if the file had never been written.
    ASSERT_TRUE(saves().hasFile("EventTag"));
    typeAndConfirm("Llsrwj");
    EXPECT_EQ(log().count("Llsrwj"), 1);
    // The restart scene is already active when the confirm tap returns. The file checks belong
    // here, before the next step starts the game scene again.
    EXPECT_EQ(sceneIndex(), 2);
    // The event menu's gifts go with the farm's books, in the same wipe.
    for (const char* file : {"ChickenSave", "SkillUpgradeLv", "LogData", "GameSystem", "EventTag"})
        EXPECT_FALSE(saves().hasFile(file)) << file;

    eng().step(kDt);
    ASSERT_EQ(sceneIndex(), 1);
    EXPECT_FALSE(gm().isResetting);
    EXPECT_EQ(model().gold(), 200);
    EXPECT_EQ(model().chickenPrice(), 100);
    EXPECT_EQ(ledger().TotalEggAmount(), 0);
    EXPECT_EQ(model().chickenCount(tag(2)), 0);
    EXPECT_EQ(model().level(farm::Upgrade::OutEggSpeed), 0);
    EXPECT_EQ(model().questCount(farm::Quest::ChickenBuy), 0);
    EXPECT_EQ(model().lifetime(farm::Lifetime::AddChickenBtn), 0);
    EXPECT_FALSE(model().eventTaken(farm::EventGift::StartGift));
    EXPECT_FALSE(toolkit::SoundManager::Existing()->MuteBGM());
    EXPECT_EQ(gm().pools->chickenCount(), 0);
    // The count is padded to two digits and followed by the field limit, which is 5 on a new farm.
    EXPECT_EQ(text(names::kChickenCountText), "00/05");
    EXPECT_EQ(text(names::kGoldText), "200");
}

TEST_F(ResetTest, AnyOtherWordChangesNothing) {
    boot();
    play();
    typeAndConfirm("llsrwj");
    EXPECT_EQ(log().count("llsrwj"), 1);
    // The accepted word needs one step to get through the restart scene, so half a second is ample
    // for a wrong reset to show.
    seconds(0.5f);
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_FALSE(gm().isResetting);
    // Read from the save itself, since the model could still hold the chicken after its file was
    // gone.
    EXPECT_EQ(saves().getInt("ChickenSave", tag(2), 0), 1);
    EXPECT_EQ(model().gold(), 5000);
}

TEST_F(ResetTest, ARestartRecreatesTheSavedChickens) {
    boot();
    ASSERT_TRUE(addChicken(1, nullptr));
    ASSERT_TRUE(addChicken(2, nullptr));
    ASSERT_EQ(gm().pools->chickenCount(), 2) << "the spawner placed no chicken actors";
    EXPECT_EQ(text(names::kChickenCountText), "02/05");

    eng().quit();
    boot(at(2026, 12, 22, 11));
    // Actors and book counts are checked apart: the counts may load correctly while no chicken is
    // placed on the field.
    EXPECT_EQ(gm().pools->chickenCount(), 2);
    EXPECT_EQ(model().chickenCount(tag(1)), 1);
    EXPECT_EQ(model().chickenCount(tag(2)), 1);
    EXPECT_EQ(text(names::kChickenCountText), "02/05");
}

}  // namespace
}  // namespace farmtest
