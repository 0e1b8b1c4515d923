// The dimmed background that locks the field, the toast, the offline earnings reaching the gift
// popup, and the order of the interface's layers.
#include <string>
#include <vector>

#include "../UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderService.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/egg/Egg.h"
#include "farm/gifts/DropBoxItem.h"
#include "farm/host/ModelHost.h"
#include "farm/model/SaveFiles.h"
#include "farm/quests/QuestManager.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/ads/AdSystem.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/input/BackBtnSystem.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/input/OnClickButtonSystem.h"
#include "toolkit/net/StoreLinks.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/settings/GameSettings.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/util/Toasts.h"
#include "ui/buyers/BuyerListTop.h"
#include "ui/buyers/BuyerRequestInfo.h"
#include "ui/chickens/ChickenListItem.h"
#include "ui/common/AlertPopup.h"
#include "ui/common/UiContext.h"
#include "ui/reward/BuffPopup.h"
#include "ui/reward/DroneItemPopup.h"
#include "ui/views/UiNames.h"

namespace uitest {
namespace {

namespace names = ui::names;

class SharedUiTest : public UiTest {
  protected:
    toolkit::InputClickSystem2D& input() { return *toolkit::InputClickSystem2D::Existing(); }
    // A point on the open field, clear of the list, the bars and every popup panel.
    static constexpr engine::Vec2 kFieldPoint{600, 330};
    // The eggs asked for on the first buyer row, as it shows them.
    std::string row0Amount() {
        engine::GameObject* row =
            eng().scenes().findObject(ui::BuyerListTop::kRowNamePrefix + std::string("0"));
        auto* info = row ? row->getComponent<ui::BuyerRequestInfo>() : nullptr;
        return info ? info->stateText->text() : "<no row>";
    }
};

// The UI builder hands every screen part the scene's managers once; the buyer list hands them
// on to each row it makes at run time; every panel gets the back key and the toast its toasts.
// A part that missed one would stay silent or dead on its buttons, with no error to show.
TEST_F(SharedUiTest, EveryScreenPartHoldsTheScenesManagers) {
    boot();
    model().createBuyerNow(true);  // a row made after the scene woke
    seconds(0.1f);
    engine::Scene& scene = *eng().scenes().activeScene();
    ui::UiContext expected;
    expected.screens = &uiManager();
    expected.controller = farm::GameManager::Existing();
    expected.ledger = &ledger();
    expected.skills = farm::SkillManager::Existing();
    expected.quests = farm::QuestManager::Existing();
    expected.chickens = farm::MergeDataManager::Existing();
    expected.sounds = toolkit::SoundManager::Existing();
    expected.effects = toolkit::ParticleManager::Existing();
    expected.input = toolkit::InputClickSystem2D::Existing();
    expected.ads = toolkit::AdSystem::Existing();
    auto* back = toolkit::BackBtnSystem::Existing();
    ASSERT_NE(back, nullptr);
    // The pools registered for this scene: the field's and the rows'.
    const auto* chickenPool = toolkit::PoolingSystemSingle<farm::Merge_Chicken>::Instance();
    const auto* eggPool = toolkit::PoolingSystemSingle<farm::Egg>::Instance();
    const auto* boxPool = toolkit::PoolingSystemSingle<farm::DropBoxItem>::Instance();
    const auto* chickenRows = toolkit::PoolingSystemSingle<ui::ChickenListItem>::Instance();
    const auto* buyerRows = toolkit::PoolingSystemSingle<ui::BuyerRequestInfo>::Instance();

    const farm::ModelHost* books = farm::ModelHost::Existing();
    ASSERT_NE(books, nullptr);

    int parts = 0, rows = 0, panels = 0, readers = 0;
    scene.forEachObject([&](engine::GameObject& go) {
        for (const ui::UsesUiContext* part : go.getComponents<ui::UsesUiContext>()) {
            ++parts;
            if (dynamic_cast<const ui::BuyerRequestInfo*>(part)) ++rows;
            const ui::UiContext& c = part->uiContext();
            const std::string& what = go.name();
            EXPECT_TRUE(c.screens == expected.screens.get()) << what;
            EXPECT_TRUE(c.controller == expected.controller.get()) << what;
            EXPECT_TRUE(c.ledger == expected.ledger.get()) << what;
            EXPECT_TRUE(c.skills == expected.skills.get()) << what;
            EXPECT_TRUE(c.quests == expected.quests.get()) << what;
            EXPECT_TRUE(c.chickens == expected.chickens.get()) << what;
            EXPECT_TRUE(c.sounds == expected.sounds.get()) << what;
            EXPECT_TRUE(c.effects == expected.effects.get()) << what;
            EXPECT_TRUE(c.input == expected.input.get()) << what;
            EXPECT_TRUE(c.ads == expected.ads.get()) << what;
            EXPECT_TRUE(c.backKey == back) << what;
            EXPECT_EQ(c.field.chickens.get(), chickenPool) << what;
            EXPECT_EQ(c.field.eggs.get(), eggPool) << what;
            EXPECT_EQ(c.field.boxes.get(), boxPool) << what;
            EXPECT_EQ(c.chickenRows.get(), chickenRows) << what;
            EXPECT_EQ(c.buyerRows.get(), buyerRows) << what;
        }
        // The screens that read the books (menus, popups, the tutorial) hold the scene's host.
        for (const farm::ModelUser* part : go.getComponents<farm::ModelUser>()) {
            ++readers;
            EXPECT_EQ(part->modelHost(), books) << go.name();
        }
        for (const toolkit::BackBtnUI* panel : go.getComponents<toolkit::BackBtnUI>()) {
            ++panels;
            EXPECT_TRUE(panel->system == back) << go.name();
        }
    });
    EXPECT_GT(parts, 10);
    EXPECT_EQ(rows, 1);
    EXPECT_GT(panels, 5);
    EXPECT_GT(readers, 10);
    auto* toast = eng().scenes().findObjectOfType<ui::AlertPopup>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->toasts == toolkit::Toasts::Existing());
}

TEST_F(SharedUiTest, WhileAPopupIsOpenTheFieldHearsNoTouchUntilItCloses) {
    boot();
    int picks = 0;
    input().inputDownCall.add([&] { ++picks; });
    tapAt(kFieldPoint);
    ASSERT_EQ(picks, 1);

    uiManager().AutoPuteggBuffPopup()->setBuffData(1, "버프", [] {});
    EXPECT_TRUE(shown(names::kPopupDim));
    EXPECT_TRUE(input().isInputLock);
    tapAt(kFieldPoint);
    EXPECT_EQ(picks, 1);
    // The buy button under the dim is covered too.
    const std::int64_t gold = model().gold();
    tap(app::farm_names::kBuyChickenButton);
    EXPECT_EQ(model().gold(), gold);

    tap(names::kBuffCloseButton);
    EXPECT_FALSE(shown(names::kAutoPuteggBuffPopup));
    EXPECT_FALSE(shown(names::kPopupDim));
    EXPECT_FALSE(input().isInputLock);
    tapAt(kFieldPoint);
    EXPECT_EQ(picks, 2);
}

TEST_F(SharedUiTest, OpeningAPopupStopsAHeldButtonRepeating) {
    boot();
    byHand(model()).setGold(0);  // every repeat of the buy button toasts
    engine::GameObject& buy = object(app::farm_names::kBuyChickenButton);
    engine::Input::get().injectTouch(engine::TouchPhase::Began, centreOf(buy));
    seconds(1.5f);
    auto* hold = buy.getComponent<toolkit::OnClickButtonSystem>();
    ASSERT_NE(hold, nullptr);
    ASSERT_TRUE(hold->isCreating);
    const int beeps = played("Sys_Beep");
    ASSERT_GE(beeps, 2);

    uiManager().RareRewardPopup()->setBuffData(10, "보석", [] {});
    EXPECT_FALSE(hold->isCreating);
    seconds(2);
    EXPECT_EQ(played("Sys_Beep"), beeps);
    engine::Input::get().injectTouch(engine::TouchPhase::Ended, centreOf(buy));
    eng().step(kDt);
}

TEST_F(SharedUiTest, TwoPopupsShareOneBackgroundAndTheFirstCloseLiftsIt) {
    boot();
    uiManager().AutoPuteggBuffPopup()->setBuffData(1, "a", [] {});
    uiManager().GiftPopup()->setData(ui::DroneKind::Gold, 1, 2, {}, {}, {}, "", 0);
    // The popup opened last is closed first. Open popups are not counted: this one close takes
    // away the dim and the lock while the buff popup is still showing.
    tap(std::string(names::kGiftPrefix) + names::kCloseButton);
    EXPECT_TRUE(shown(names::kAutoPuteggBuffPopup));
    EXPECT_FALSE(shown(names::kPopupDim));
    EXPECT_FALSE(toolkit::InputClickSystem2D::Existing()->isInputLock);
}

TEST_F(SharedUiTest, ASecondToastReplacesTheFirstWithASecondBeep) {
    boot();
    auto& alert = *ui::AlertPopup::Existing();
    toolkit::showToast("보유 골드가 부족합니다");
    seconds(0.5f);
    EXPECT_TRUE(shown("Toast"));
    toolkit::showToast("닭 보유 최대치를 늘려주세요");
    EXPECT_EQ(text(names::kAlertMessage), "닭 보유 최대치를 늘려주세요");
    EXPECT_EQ(played("Sys_Beep"), 2);
    eng().step(kDt);
    // The animation starts over: the second toast gets its full time on screen.
    EXPECT_EQ(alert.ani_->currentStateName(), "Show");
    EXPECT_LT(alert.ani_->normalizedTime(), 0.1);
    seconds(1.8f);
    EXPECT_TRUE(shown("Toast"));
    seconds(1);
    EXPECT_FALSE(shown("Toast"));
}

TEST_F(SharedUiTest, TheScenesToastsReachTheAlertPopupWhileTheSceneLives) {
    boot();
    toolkit::showToast("네트워크 이상이거나 광고가 로드되지 않았습니다.");
    EXPECT_EQ(text(names::kAlertMessage), "네트워크 이상이거나 광고가 로드되지 않았습니다.");
    toolkit::showToast("보유 골드가 부족합니다");
    EXPECT_EQ(text(names::kAlertMessage), "보유 골드가 부족합니다");
    eng().quit();
    EXPECT_EQ(toolkit::Toasts::Existing(), nullptr);
}

TEST_F(SharedUiTest, OfflineEarningsOpenTheGiftPopupAtStartAndItsButtonsSettleThem) {
    // Left at ten, back ten minutes later: the controller offers the earnings in its set-up.
    boot(at(2026, 12, 22, 10));
    eng().quit();
    boot(at(2026, 12, 22, 10, 10));
    ASSERT_TRUE(shown(names::kGiftPopup));
    EXPECT_TRUE(shown(names::kPopupDim));
    EXPECT_TRUE(gm().offline->isLoginReward);
    // No chickens: nothing earned, but the offer still comes.
    EXPECT_EQ(text(std::string(names::kGiftPrefix) + names::kBasicAmountText), "0개 획득");
    EXPECT_EQ(text(std::string(names::kGiftPrefix) + names::kTimesTextFront), "x2");
    EXPECT_EQ(text(std::string(names::kGiftPrefix) + names::kContentText),
              "농장을 방치하는 사이에\n꼬꼬회사가 다녀갔습니다.\n광고를 보시면 더 드립니다.");

    tap(std::string(names::kGiftPrefix) + names::kBasicButton);
    EXPECT_FALSE(shown(names::kGiftPopup));
    EXPECT_FALSE(shown(names::kPopupDim));
    EXPECT_FALSE(gm().offline->isLoginReward);
    const engine::DateTime stamped = saves().getDateTime(
        farm::savefiles::GameSystem::file, farm::savefiles::GameSystem::TimeReward, at(2000, 1, 1));
    const double ago = eng().clock().now().secondsSince(stamped);
    EXPECT_GE(ago, 0);
    EXPECT_LT(ago, 1);
}

TEST_F(SharedUiTest, TheRatingRequestKeepsTheBackgroundUpUntilItsOwnButtonsClose) {
    boot();
    uiManager().reviewCallPopupOn();
    EXPECT_TRUE(shown(names::kReviewPopup));
    EXPECT_TRUE(shown(names::kPopupDim));
    tap(names::kReviewButton);
    const toolkit::GameSettings& run = toolkit::GameSettings::get();
    EXPECT_EQ(openedLinks(),
              std::vector<std::string>{toolkit::storePageAddress(run.storeAddress, run.appId)});
    EXPECT_FALSE(shown(names::kReviewPopup));
    EXPECT_FALSE(shown(names::kPopupDim));
}

// Back to front: the buyer list, the effects ("+N" over an egg on its way to the basket, coins
// flying off a sale), the popups, the toast. A "+N" never covers a popup's title.
TEST_F(SharedUiTest, EffectsDrawOverTheBuyerListAndUnderThePopupsAndTheToast) {
    boot();
    model().createBuyer(12);
    uiManager().GiftPopup()->setData(ui::DroneKind::Gold, 1, 2, {}, {}, {}, "", 0);
    toolkit::ParticleManager::Instance()->eggTextParticleCall({0, 0, 0}, "+7");
    toolkit::showToast("보유 골드가 부족합니다");
    seconds(0.3f);  // the toast fades in

    const engine::DrawList& list = engine::RenderService::get().buildDrawList();
    auto firstText = [&](const std::string& wanted) {
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            const engine::DrawCommand& c = list.commands[i];
            if (c.text >= 0 && list.texts[std::size_t(c.text)].text == wanted)
                return static_cast<long>(i);
        }
        ADD_FAILURE() << "no text '" << wanted << "' drawn";
        return -1L;
    };
    const long buyer = firstText(row0Amount());
    const long effect = firstText("+7");
    const long popupTitle = firstText("선물 도착");
    const long toast = firstText("보유 골드가 부족합니다");
    EXPECT_LT(buyer, effect);
    EXPECT_LT(effect, popupTitle);
    EXPECT_LT(popupTitle, toast);
}

}  // namespace
}  // namespace uitest
