// The buff, gem reward and gift popups: their texts, the gem way, the video way and closing.
#include <string>
#include <vector>

#include "../UiFixture.h"
#include "engine/ui/Image.h"
#include "ui/reward/BuffPopup.h"
#include "ui/reward/DroneItemPopup.h"
#include "ui/views/UiNames.h"

namespace uitest {
namespace {

namespace names = ui::names;
using ui::DroneKind;

const std::string kGiftBasic = std::string(names::kGiftPrefix) + names::kBasicButton;
const std::string kGiftAd = std::string(names::kGiftPrefix) + names::kAdButton;
const std::string kGiftClose = std::string(names::kGiftPrefix) + names::kCloseButton;

// Offers are made straight to the popups with callbacks that record into the fixture, so most
// tests here check the popup's own behaviour apart from the farm's rules. GemButtonTest is the
// exception and goes through the real buffs.
class RewardPopupTest : public UiTest {
  protected:
    ui::BuffPopup& buff() { return *uiManager().AutoPuteggBuffPopup(); }
    ui::RareRewardPopup& rare() { return *uiManager().RareRewardPopup(); }
    ui::DroneItemPopup& gift() { return *uiManager().GiftPopup(); }
    // Step 3 is arbitrary for the tests that use this; they look at how often the grant ran, which
    // the callback counts.
    void offerBuff() {
        buff().setBuffData(3, "60초 동안 자동으로\n알을 회수합니다!", [this] { ++granted; });
    }
    // Each action writes its own name, so calls shows the order of the actions as well as their
    // number.
    void offerGift(DroneKind kind, std::int64_t basic, std::int64_t ad, int times = 2) {
        gift().setData(
            kind, basic, ad, [this] { calls.push_back("basic"); },
            [this] { calls.push_back("ad"); }, [this] { calls.push_back("close"); }, "", times);
    }

    int granted = 0;
    std::vector<std::string> calls;
};

TEST_F(RewardPopupTest, ABuffOfferShowsItsStepOnTheGauge) {
    boot();
    buff().setBuffData(2, "60초 동안 자동으로\n알을 회수합니다!", [] {});
    EXPECT_TRUE(shown(names::kAutoPuteggBuffPopup));
    // Step 2 of 5 fills the gauge to 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(buff().gaugeSlider->value(), 0.4f);
    EXPECT_EQ(buff().gaugeCountText->text(), "2/5");
    EXPECT_EQ(buff().contentText->text(), "60초 동안 자동으로\n알을 회수합니다!");

    // The gem reward popup takes its first argument as an amount, not as a step: 100 becomes "100개
    // 획득".
    rare().setBuffData(100, "광고를 보시면 300초마다\n파란보석을 드립니다!", [] {});
    EXPECT_EQ(text(names::kRareAmountText), "100개 획득");
}

// One balance on each side of the limit, with the outcome expected there.
struct GemCase {
    const char* name;
    std::int64_t gems;
    bool grants;
};

// Adds the parameter to the fixture, so that GetParam() and the popup helpers are both at hand in
// one test.
class GemButtonTest : public RewardPopupTest, public ::testing::WithParamInterface<GemCase> {};

// The farm's rule: more than 20 gems are needed and 20 are taken. Both popups with the gem way
// follow it, their gem button looks it, and a tap at 20 or fewer says why.
TEST_P(GemButtonTest, TheGemWayNeedsMoreThanItsPrice) {
    const GemCase& c = GetParam();
    boot();
    // Ties a buff to its popup and object names. Both popups are held as BuffStylePopup, which
    // lets one loop compare their gem button sprites.
    struct Way {
        farm::Buff buff;
        ui::BuffStylePopup* popup;
        const char* name;
        const char* button;
        const char* close;
    };
    // Filled after boot(), because buff() and rare() dereference popups that the UI manager must
    // already have.
    const Way ways[] = {
        {farm::Buff::AutoEggInput, &buff(), names::kAutoPuteggBuffPopup, names::kBuffGemButton,
         names::kBuffCloseButton},
        {farm::Buff::RareReward, &rare(), names::kRareRewardPopup, names::kRareGemButton,
         names::kRareCloseButton},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        farm::FarmModel& m = model();
        // Sets the exact balance anew in each round. Otherwise the second popup would start with
        // what the first left over: 1 gem after 21 - 20.
        byHand(model()).setGems(c.gems);
        gm().buffs->offer(way.buff);
        ASSERT_TRUE(shown(way.name));
        const engine::SpritePtr& face = object(way.button).getComponent<engine::Image>()->sprite();
        EXPECT_EQ(face, c.grants ? way.popup->gemReadySprite : way.popup->gemRefusedSprite);
        // The gem reward buff pays gems itself, so its payout belongs in the expected balance. It
        // is read before the tap, while it is still the amount on offer.
        const std::int64_t reward = way.buff == farm::Buff::RareReward ? m.rareRewardAmount() : 0;
        const int clicks = played("UI_menuBtn");
        tap(way.button);
        EXPECT_EQ(m.buffRunning(way.buff), c.grants);
        // With 21 gems the purchase leaves 1 plus the reward, which is 0 for the auto-collect
        // buff. With 20 it is refused and the balance stays at 20.
        EXPECT_EQ(m.gems(), c.grants ? c.gems - 20 + reward : c.gems);
        EXPECT_EQ(shown(way.name), !c.grants);
        // The click sound belongs to an accepted press; a refused one must not play it.
        EXPECT_EQ(played("UI_menuBtn"), clicks + (c.grants ? 1 : 0));
        if (!c.grants) {
            EXPECT_EQ(text(names::kAlertMessage), "보유 보석이 부족합니다.");
        }
        // A refused offer leaves its popup open, and it is closed here so that it does not stand
        // over the next one.
        if (shown(way.name)) tap(way.close);
    }
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Gems, GemButtonTest,
                         ::testing::Values(GemCase{"Twenty", 20, false},
                                           GemCase{"TwentyOne", 21, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPopupTest, TwoPressesBeforeTheVideoShowsAskForOneVideo) {
    boot();
    offerBuff();
    tap(names::kBuffAdButton);
    tap(names::kBuffAdButton);
    // AdSystem::showRewardVideo logs this line just before it shows a loaded video, so the count
    // is the number of videos started. The two taps must give one.
    EXPECT_EQ(logCount("View Ad"), 1);
    EXPECT_TRUE(buff().isRewarding);
    watchVideo();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(shown(names::kAutoPuteggBuffPopup));
    EXPECT_FALSE(shown(names::kPopupDim));
}

TEST_F(RewardPopupTest, AVideoClosedEarlyGrantsNothingAndTheNextOneDoes) {
    boot();
    offerBuff();
    tap(names::kBuffAdButton);
    // Closing makes AdSystem::handleClosed load a replacement, and the second half of the test
    // depends on it.
    closeVideoEarly();
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(shown(names::kAutoPuteggBuffPopup));
    // The flag is down again, so the popup is not left waiting for a reward that will not come.
    EXPECT_FALSE(buff().isRewarding);

    seconds(0.1f);  // the next video loads
    tap(names::kBuffAdButton);
    watchVideo();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(shown(names::kAutoPuteggBuffPopup));
}

TEST_F(RewardPopupTest, WithNoVideoReadyTheToastSaysSoAndThePopupStaysUsable) {
    // Must be set before boot(), since AdSystem applies these settings once, during its set-up.
    // With so long a delay the video is still loading when the button is tapped, which leads
    // showRewardVideo to its toast.
    adsConfig.local->loadDelay = 1000;
    boot();
    offerBuff();
    tap(names::kBuffAdButton);
    EXPECT_EQ(text(names::kAlertMessage), "광고가 준비중입니다. 잠시후 다시 시도해주세요.");
    EXPECT_TRUE(shown(names::kAutoPuteggBuffPopup));
    EXPECT_FALSE(buff().isRewarding);
    EXPECT_EQ(granted, 0);
    const int beeps = played("Sys_Beep");
    // A second press has to be answered like a first one; one more beep shows that the popup did
    // not lock itself.
    tap(names::kBuffAdButton);
    EXPECT_EQ(played("Sys_Beep"), beeps + 1);
}

TEST_F(RewardPopupTest, DuringTheTutorialOnlyTheBuffIsGrantedWithoutAVideo) {
    boot();
    // In the tutorial the buff popup grants straight away, so granted reaches 1 with no video on
    // screen.
    gm().setTutorial(true);
    offerBuff();
    tap(names::kBuffAdButton);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(shown(names::kAutoPuteggBuffPopup));
    EXPECT_FALSE(ads().showing());

    rare().setBuffData(30, "보석", [this] { ++granted; });
    tap(names::kRareAdButton);
    // The gem reward popup has no such shortcut: the count stays at 1 and a video is showing, with
    // the reward still pending.
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(ads().showing());
    EXPECT_TRUE(rare().isRewarding);
}

struct GiftCase {
    const char* name;
    DroneKind kind;
    std::int64_t basic, ad;
    const char* basicText;
    const char* adText;
};

class GiftTextTest : public RewardPopupTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftTextTest, AmountsAreWrittenForTheirKind) {
    const GiftCase& c = GetParam();
    boot();
    offerGift(c.kind, c.basic, c.ad);
    EXPECT_EQ(gift().basicAmountText->text(), c.basicText);
    EXPECT_EQ(gift().adAmountText->text(), c.adText);
    // The sprite array is indexed by the enum's value, so its order has to follow DroneKind.
    EXPECT_EQ(gift().itemImage->sprite(), gift().itemSpriteArr[static_cast<std::size_t>(c.kind)]);
}

// 24690 is 2.469만 and is written "2.46만": the digits are cut, not rounded. Exactly 10000 eggs are
// still written out, while 100000 become "10.00만". Gems are never shortened, not even 1234567890.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GiftTextTest,
    ::testing::Values(
        GiftCase{"OfflineGold", DroneKind::Gold, 12345, 24690, "1.23만개 획득", "2.46만개 획득"},
        GiftCase{"TutorialGems", DroneKind::Rare, 100, 500, "100개 획득", "500개 획득"},
        GiftCase{"ManyGems", DroneKind::Rare, 123456789, 1234567890, "123456789개 획득",
                 "1234567890개 획득"},
        GiftCase{"DroneEggs", DroneKind::Egg, 10000, 100000, "10000개 획득", "10.00만개 획득"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPopupTest, TheMultiplierAndTheMessageKeepTheirTextUnlessGiven) {
    boot();
    const std::string message = gift().contentText->text();
    offerGift(DroneKind::Rare, 100, 500, 5);
    tap(kGiftClose);
    // A multiplier of 0 counts as not given, so both texts keep the "x5" of the offer before,
    // though the gift itself is new.
    offerGift(DroneKind::Gold, 1, 2, 0);
    EXPECT_EQ(gift().rewardNumTextF->text(), "x5");
    EXPECT_EQ(gift().rewardNumTextB->text(), "x5");
    EXPECT_EQ(gift().contentText->text(), message);
}

// Every way out runs the close action once, after the grant.
TEST_F(RewardPopupTest, EachWayOutOfTheGiftPopupRunsTheCloseActionOnceAfterTheGrant) {
    // Three rounds on one popup: the basic button, a watched video, and the close button after a
    // video was broken off. The record is cleared between them so that each round is judged alone.
    boot();
    offerGift(DroneKind::Gold, 1, 2);
    tap(kGiftBasic);
    EXPECT_EQ(calls, (std::vector<std::string>{"basic", "close"}));

    calls.clear();
    offerGift(DroneKind::Gold, 1, 2);
    tap(kGiftAd);
    watchVideo();
    EXPECT_EQ(calls, (std::vector<std::string>{"ad", "close"}));

    calls.clear();
    offerGift(DroneKind::Gold, 1, 2);
    tap(kGiftAd);
    closeVideoEarly();
    // Breaking off the video is not a way out: nothing has run yet, not even the close action, and
    // the popup waits for another choice.
    EXPECT_TRUE(calls.empty());
    tap(kGiftClose);
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(shown(names::kGiftPopup));
    // Three exits were made. The lower bound leaves room for the same sound from elsewhere.
    EXPECT_GE(played("UI_backBtn"), 3);
}

}  // namespace
}  // namespace uitest
