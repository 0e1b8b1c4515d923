// The gifts' and buffs' popups in the real game scene: a buff offer taken with gems or a video,
// a tapped drone's popup, a rare box's popup, and the new-level popup with its rating request.
#include <string>
#include <vector>

#include "../UiFixture.h"
#include "app/FarmScene.h"
#include "engine/render/Camera.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/DropBoxItem.h"
#include "farm/gifts/GiftSpawner.h"
#include "farm/ledger/TycoonDataManager.h"
#include "ui/chickens/RandomChickenBoxPopup.h"
#include "ui/views/UiNames.h"

namespace uitest {
namespace {

namespace names = ui::names;
namespace farm_names = app::farm_names;
using farm::Buff;

// The drone popup and the gift popup use the same button suffixes under different prefixes, so a
// full object name has to be joined from both parts.
const std::string kDroneBasic = std::string(names::kDronePrefix) + names::kBasicButton;
const std::string kDroneAd = std::string(names::kDronePrefix) + names::kAdButton;
const std::string kDroneClose = std::string(names::kDronePrefix) + names::kCloseButton;

// Reaches things in the world by real taps on the screen rather than by calling their handlers.
// The helpers look up the camera and the drone at the moment of the call, so boot() must have run
// before them.
class GiftPopupsTest : public UiTest {
  protected:
    void tapWorld(engine::Vec3 world) { tapAt(engine::Camera::main()->worldToScreen(world)); }
    // Dereferences the spawner's current drone without a check, so createDroneItem has to come
    // first.
    farm::DroneItem& drone() { return *giftSpawner().drone.get(); }
    // Reads the position anew at each call, so the tap follows a drone that has moved on, and aims
    // 0.2 below that position.
    void tapDrone() { tapWorld(drone().dronePosition() + engine::Vec3{0, -0.2f, 0}); }
};

// The gem way through the real farm: 100 gems less the price of 20 leave 80, and the buff starts
// at once with its full 120 seconds.
TEST_F(GiftPopupsTest, FastLayingPaidWithGemsLeavesEightyGemsAndRuns) {
    boot();
    model().grantGems(100);
    tap(farm_names::kFastLayingBuffButton);
    ASSERT_TRUE(shown(names::kOutEggChickenBuffPopup));
    EXPECT_EQ(text(names::kBuffGaugeText), "0/5");
    tap(names::kBuffGemButton);
    EXPECT_FALSE(shown(names::kOutEggChickenBuffPopup));
    EXPECT_EQ(model().gems(), 80);
    EXPECT_TRUE(model().buffRunning(Buff::OutEggSpeedDouble));
    // The tolerance allows for the little time that may pass between the grant and this read.
    EXPECT_NEAR(model().buffLeft(Buff::OutEggSpeedDouble), 120, 0.05f);
    // The gauge read "0/5" before the purchase; this one grant moves the level from 0 to 1.
    EXPECT_EQ(model().grantLevel(Buff::OutEggSpeedDouble), 1);
    EXPECT_EQ(model().questCount(farm::Quest::SunpungtimeBuff), 1);
    EXPECT_EQ(model().lifetime(farm::Lifetime::SunpungBuff), 1);
    EXPECT_TRUE(model().fastLaying());  // the chickens lay ten times as fast
    // The button opens nothing while its buff runs.
    tap(farm_names::kFastLayingBuffButton);
    EXPECT_FALSE(shown(names::kOutEggChickenBuffPopup));
}

// The same offer is used twice: a video closed early must leave both the popup and the buff as
// they were, so that the second press can still earn it.
TEST_F(GiftPopupsTest, AVideoStartsTheAutoCollectBuffWithoutGemsAndAnEarlyCloseNothing) {
    boot();
    tap(farm_names::kAutoEggBuffButton);
    ASSERT_TRUE(shown(names::kAutoPuteggBuffPopup));
    tap(names::kBuffAdButton);
    closeVideoEarly();
    EXPECT_TRUE(shown(names::kAutoPuteggBuffPopup));
    EXPECT_FALSE(model().buffRunning(Buff::AutoEggInput));
    tap(names::kBuffAdButton);
    watchVideo();
    EXPECT_FALSE(shown(names::kAutoPuteggBuffPopup));
    EXPECT_TRUE(model().buffRunning(Buff::AutoEggInput));
    // No gems were granted at the start and the balance is still 0, so the video way neither needs
    // the gem price nor takes it.
    EXPECT_EQ(model().gems(), 0);
    EXPECT_EQ(model().questCount(farm::Quest::AutoEggBuff), 1);
}

// The basic gift is 3000 and the video pays ten times that, 30000. Amounts are written in units of
// 만 (10,000) once they are large enough, so 3000 stays plain and 30000 reads "3.00만".
TEST_F(GiftPopupsTest, ATappedDroneOpensItsPopupWhichPaysTheGiftOrTenTimesAfterAVideo) {
    boot();
    giftSpawner().createDroneItem(farm::DroneKind::Gold, 3000);
    EXPECT_EQ(played("DR_flybasic"), 1);
    seconds(1);
    tapDrone();
    ASSERT_TRUE(shown(names::kDronePopup));
    EXPECT_EQ(text(std::string(names::kDronePrefix) + names::kBasicAmountText), "3000개 획득");
    EXPECT_EQ(text(std::string(names::kDronePrefix) + names::kAdAmountText), "3.00만개 획득");
    // The drone stands still while its popup is open. Taking the gift sends it off at 2.5, while
    // closing the popup without taking it gives back speed 1, as the next test shows.
    EXPECT_FLOAT_EQ(drone().moveSpeed, 0);
    tap(kDroneAd);
    watchVideo();
    EXPECT_FALSE(shown(names::kDronePopup));
    // The 200 is gold the farm holds apart from the gift. Only the video's 30000 is added, not the
    // basic 3000 as well.
    EXPECT_EQ(model().gold(), 200 + 30000);
    EXPECT_EQ(model().lifetime(farm::Lifetime::DroneGold), 1);
    EXPECT_TRUE(drone().isOpen);
    EXPECT_FLOAT_EQ(drone().moveSpeed, 2.5f);
    EXPECT_EQ(played("DR_flyangly"), 1);
}

// Closing is not taking: isOpen stays false, so the same drone can be tapped again and still pays.
TEST_F(GiftPopupsTest, ADronePopupClosedWithoutTakingLetsTheDroneFlyOnFull) {
    boot();
    giftSpawner().createDroneItem(farm::DroneKind::Rare, 7);
    seconds(1);
    tapDrone();
    ASSERT_TRUE(shown(names::kDronePopup));
    tap(kDroneClose);
    EXPECT_FALSE(shown(names::kDronePopup));
    EXPECT_FLOAT_EQ(drone().moveSpeed, 1);
    EXPECT_FALSE(drone().isOpen);
    // The drone flies on for half a second, and the second tapDrone has to find it at its new
    // place.
    seconds(0.5f);
    tapDrone();
    ASSERT_TRUE(shown(names::kDronePopup));
    tap(kDroneBasic);
    // Exactly 7 also shows that the first, closed popup paid nothing.
    EXPECT_EQ(model().gems(), 7);
    EXPECT_EQ(model().lifetime(farm::Lifetime::DroneRare), 1);
}

// The box made from {true, 4, 2} offers "1~2" on its basic side and level 4 on its rare side. The
// rare side costs a video, and one closed early must hatch nothing and keep the popup open.
TEST_F(GiftPopupsTest, ARareBoxGivesItsRareLevelAfterAWatchedVideoAndOneVideoAtATime) {
    boot();
    farm::DropBoxItem* box = giftSpawner().createDropBoxItem({true, 4, 2});
    EXPECT_EQ(played("BOX_create"), 1);
    seconds(1);
    tapWorld(box->transform().position());
    ASSERT_TRUE(shown(names::kRandomChickenPopup));
    EXPECT_EQ(text(names::kBoxBasicLvText), "1~2");
    EXPECT_EQ(text(names::kBoxRareLvText), "4");

    // Two quick presses ask for one video: the second finds one under way.
    const int clicks = played("UI_menuBtn");
    // The handler is called directly, twice with no frame between, to get closer presses than taps
    // on the screen would give. The click sound counts the accepted presses, so it may rise by one
    // only.
    uiManager().RandomChickenPopup()->rareBtn();
    uiManager().RandomChickenPopup()->rareBtn();
    EXPECT_EQ(played("UI_menuBtn"), clicks + 1);
    // The direct calls step no frame themselves, so one is run before the video is closed.
    eng().stepFrames(1, kDt);
    closeVideoEarly();
    EXPECT_TRUE(shown(names::kRandomChickenPopup));
    EXPECT_EQ(model().chickensOnFarm(), 0);
    tap(names::kBoxRareButton);
    watchVideo();
    EXPECT_FALSE(shown(names::kRandomChickenPopup));
    EXPECT_EQ(model().chickenCount(tag(4)), 1);
    EXPECT_EQ(model().lifetime(farm::Lifetime::RareBoxOpen), 1);
}

TEST_F(GiftPopupsTest, ARareBoxsBasicButtonHatchesAChickenOfItsRangeAtOnce) {
    boot();
    farm::DropBoxItem* box = giftSpawner().createDropBoxItem({true, 4, 2});
    seconds(1);
    tapWorld(box->transform().position());
    tap(names::kBoxBasicButton);
    EXPECT_FALSE(shown(names::kRandomChickenPopup));
    // The hatched level may be 1 or 2, so the test checks the sum of both counts: exactly one
    // chicken, whichever level came up.
    EXPECT_EQ(model().chickenCount(tag(1)) + model().chickenCount(tag(2)), 1);
    EXPECT_EQ(model().lifetime(farm::Lifetime::BasicBoxOpen), 1);
}

// Ten kinds, so that level 9 can be reached.
struct TenKinds {
    std::vector<data::EggKind> eggs;
    data::MergeData table;
    TenKinds() {
        // Each kind keeps a pointer to its egg inside this vector. Without the reserve, a growing
        // vector would move the eggs and leave the earlier pointers dangling.
        eggs.reserve(10);
        for (int i = 0; i < 10; ++i) {
            data::EggKind egg;
            egg.eggTag = egg.name = "Egg" + std::to_string(i + 1);
            egg.eggAmount = i + 1;
            eggs.push_back(egg);
            // Name, merge level and egg amount all follow i + 1, so kind 3 is "닭3" and lays 3
            // eggs. The popup texts expected below come from this.
            data::ChickenKind kind;
            kind.mergeTag = kind.name = "Kind" + std::to_string(i + 1);
            kind.mergeName = "닭" + std::to_string(i + 1);
            kind.mergeLv = i + 1;
            kind.eggPrefab = &eggs.back();
            table.mergeList.push_back(kind);
        }
    }
};

TEST_F(GiftPopupsTest, ANewLevelShowsItsChickenAndLevelNineAsksForARating) {
    TenKinds ten;
    // Handed over before boot(), which builds the scene that uses the table.
    chickenTable_ = &ten.table;
    boot();
    model().setHighLevel(3);
    // The popup is looked for after one more frame, not straight after the level is set.
    eng().stepFrames(1, kDt);
    ASSERT_TRUE(shown(names::kChickenOpenPopup));
    EXPECT_EQ(text(names::kChickenOpenName), "닭3");
    EXPECT_EQ(text(names::kChickenOpenEggs), "낳는 알 갯수 : 3개");
    tap(names::kChickenOpenOkButton);
    EXPECT_FALSE(shown(names::kChickenOpenPopup));
    EXPECT_FALSE(shown(names::kPopupDim));
    // Level 3 closes down to the bare game, with neither dim nor request. This is the contrast to
    // level 9, where the OK button leads on to the rating popup.
    EXPECT_FALSE(shown(names::kReviewPopup));

    model().setHighLevel(9);
    eng().stepFrames(1, kDt);
    ASSERT_TRUE(shown(names::kChickenOpenPopup));
    tap(names::kChickenOpenOkButton);
    EXPECT_FALSE(shown(names::kChickenOpenPopup));
    EXPECT_TRUE(shown(names::kReviewPopup));
    EXPECT_TRUE(shown(names::kPopupDim));  // the background stays up under the request
}

}  // namespace
}  // namespace uitest
