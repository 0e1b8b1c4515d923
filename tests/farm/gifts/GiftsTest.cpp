// The gift drone and the drop boxes in the real game scene (no screens: the drone's and the rare
// box's popups are caught by the test): their waits, the drone's flight and touch, the boxes'
// landing, opening and refusals.
#include <algorithm>
#include <vector>

#include "../controller/ControllerFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/FieldActions.h"
#include "farm/controller/HudPools.h"
#include "farm/egg/Egg.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/DropBoxItem.h"
#include "farm/gifts/GiftSpawner.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/model/SaveFiles.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/pool/PoolChild.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/sound/SoundManager.h"

namespace farmtest {
namespace {

using farm::DroneKind;
using farm::DropBoxItem;

// Boots the real game scene with waits chosen by each test, then lets drones and boxes arrive or
// creates them directly, and touches them through the camera as a player would. The popup hooks
// store each offer, and the test plays the player's part by calling its grant, choice and resume
// callbacks. Results are read from the model's books, the spawner's requests and the objects
// themselves. This range switches a kind of arrival off, as no test runs for anything near a
// million seconds.
constexpr engine::Vec2 kNever{1e6f, 1e6f};

class GiftsTest : public ControllerTest {
  protected:
    // The game with the waits the test sets; no buyer comes; the popups are caught.
    void bootGifts(engine::Vec2 droneDelay, engine::Vec2 dropDelay) {
        boot(at(2026, 12, 22), [=, this](engine::Scene& scene) {
            auto* books = scene.findByName("FarmModel")->getComponent<farm::ModelHost>();
            books->rules.droneDelayRange = droneDelay;
            books->rules.dropDelayRange = dropDelay;
            books->rules.buyerCreateTime = kNever;
            books->rules.buyerVIPCreateTime = kNever;
            auto* l = scene.findByName("GiftSpawner")->getComponent<farm::GiftSpawner>();
            l->drone->openPopup = [this](const farm::DroneOffer& o) { offers.push_back(o); };
            l->rareBoxPopup = [this](const farm::RareBoxOffer& o) { boxOffers.push_back(o); };
        });
    }
    farm::DroneItem& drone() { return *giftSpawner().drone.get(); }
    std::vector<DropBoxItem*> boxes() {
        if (!toolkit::PoolingSystemSingle<DropBoxItem>::HasInstance()) return {};
        return toolkit::PoolingSystemSingle<DropBoxItem>::Instance()->getActiveList();
    }
    static engine::Vec2 screenOf(engine::Vec3 world) {
        return engine::Camera::main()->worldToScreen(world);
    }
    void touch(engine::Vec3 world) {
        engine::Input::get().injectTouch(engine::TouchPhase::Began, screenOf(world));
        eng().step(kDt);
    }
    void lift(engine::Vec3 world) {
        engine::Input::get().injectTouch(engine::TouchPhase::Ended, screenOf(world));
        eng().step(kDt);
    }
    void tapWorld(engine::Vec3 world) {
        touch(world);
        lift(world);
    }
    void tapDrone() { tapWorld(drone().dronePosition() + engine::Vec3{0, -0.2f, 0}); }
    int lifetime(farm::Lifetime c) { return model().lifetime(c); }

    std::vector<farm::DroneOffer> offers;
    std::vector<farm::RareBoxOffer> boxOffers;
};

TEST_F(GiftsTest, TheDroneComesOnItsWaitFliesAcrossAndTheWaitStandsStillMeanwhile) {
    bootGifts({2, 2}, kNever);
    seconds(1.9f);
    EXPECT_FALSE(drone().IsOnEnable());
    seconds(0.2f);
    ASSERT_TRUE(drone().IsOnEnable());
    EXPECT_EQ(drone().adAmount, drone().basicAmount * 10);
    EXPECT_FLOAT_EQ(giftSpawner().droneDelayTemp(), 0);

    // It moves along its flight and the wait does not grow while it is out.
    const engine::Vec3 from = drone().dronePosition();
    seconds(3);
    EXPECT_GT((drone().dronePosition() - from).xy().length(), 0.3f);
    EXPECT_FLOAT_EQ(giftSpawner().droneDelayTemp(), 0);
    // The whole flight at speed 1 (14 s), then it is gone and the next wait runs.
    seconds(11.2f);
    EXPECT_FALSE(drone().IsOnEnable());
    EXPECT_FALSE(drone().droneObj->activeSelf());
    seconds(2.1f);
    EXPECT_TRUE(drone().IsOnEnable());
}

TEST_F(GiftsTest, ATappedDroneStopsPaysItsGiftAndFliesOffFaster) {
    bootGifts(kNever, kNever);
    giftSpawner().createDroneItem(DroneKind::Gold, 3000);
    seconds(2);
    const engine::Vec3 before = drone().dronePosition();
    tapDrone();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].kind, DroneKind::Gold);
    EXPECT_EQ(offers[0].basic, 3000);
    EXPECT_EQ(offers[0].ad, 30000);
    seconds(1);
    EXPECT_EQ(drone().dronePosition(), before);  // waits while the popup is open

    offers[0].basicGrant();
    EXPECT_EQ(model().gold(), 200 + 3000);
    EXPECT_EQ(lifetime(farm::Lifetime::DroneGold), 1);
    EXPECT_TRUE(drone().isOpen);
    offers[0].resume();
    EXPECT_FLOAT_EQ(drone().moveSpeed, 2.5f);
    // About 12 s of its flight were left; at 2.5 times the speed they pass in under 5 s.
    seconds(5);
    EXPECT_FALSE(drone().IsOnEnable());
}

TEST_F(GiftsTest, AVideoPaysTenTimesAndAPopupClosedWithoutAGrantLetsItBeTappedAgain) {
    bootGifts(kNever, kNever);
    giftSpawner().createDroneItem(DroneKind::Egg, 10);
    seconds(1);
    tapDrone();
    ASSERT_EQ(offers.size(), 1u);
    offers[0].resume();  // closed: nothing taken
    EXPECT_FLOAT_EQ(drone().moveSpeed, 1);
    EXPECT_FALSE(drone().isOpen);
    seconds(0.5f);
    tapDrone();
    ASSERT_EQ(offers.size(), 2u);
    offers[1].adGrant();
    offers[1].resume();
    EXPECT_EQ(model().eggs(), 100);
    EXPECT_EQ(lifetime(farm::Lifetime::DroneEgg), 1);
    EXPECT_EQ(lifetime(farm::Lifetime::DroneGold), 0);
}

TEST_F(GiftsTest, AnEmptiedDroneHandsTheTouchToTheChickenUnderIt) {
    bootGifts(kNever, kNever);
    giftSpawner().createDroneItem(DroneKind::Rare, 5);
    seconds(1);
    tapDrone();
    ASSERT_EQ(offers.size(), 1u);
    offers[0].basicGrant();
    EXPECT_EQ(model().gems(), 5);
    drone().movePause();  // held in place over the chicken for the test
    const engine::Vec3 at = drone().dronePosition();
    engine::GameObject* pivot = engine::GameObject::create("Under", *eng().scenes().activeScene());
    pivot->transform().setPosition({at.x, at.y - 0.2f, 0});
    ASSERT_TRUE(addChicken(1, &pivot->transform()));
    seconds(0.1f);

    touch({at.x, at.y - 0.2f, 0});
    auto* held =
        dynamic_cast<farm::Merge_Chicken*>(toolkit::InputClickSystem2D::Existing()->selectObj());
    EXPECT_NE(held, nullptr);
    lift({at.x, at.y - 0.2f, 0});
    EXPECT_EQ(offers.size(), 1u);
}

// With waits of 1 second, ten seconds of tutorial would otherwise bring both kinds. They must
// arrive within 1.1 seconds of its end, which shows that the tutorial was what held them back.
TEST_F(GiftsTest, NeitherDronesNorBoxesComeDuringTheTutorial) {
    bootGifts({1, 1}, {1, 1});
    gm().setTutorial(true);
    seconds(10);
    EXPECT_FALSE(drone().IsOnEnable());
    EXPECT_TRUE(boxes().empty());
    gm().setTutorial(false);
    seconds(1.1f);
    EXPECT_TRUE(drone().IsOnEnable());
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(GiftsTest, AtMostFiveBoxesLandAndTheWaitStandsStillMeanwhile) {
    bootGifts(kNever, {1, 1});
    seconds(5.1f);
    ASSERT_EQ(boxes().size(), 5u);
    EXPECT_EQ(giftSpawner().boxesOut(), 5);
    const float temp = giftSpawner().dropDelayTemp();
    seconds(10);
    EXPECT_EQ(boxes().size(), 5u);
    EXPECT_FLOAT_EQ(giftSpawner().dropDelayTemp(), temp);
    // Every box lands inside its area around the gift centre.
    const engine::Vec3 centre = giftSpawner().createPivot->transform().position();
    for (DropBoxItem* box : boxes()) {
        const engine::Vec3 p = box->transform().position();
        EXPECT_LE(std::abs(p.x - centre.x), giftSpawner().createDropBoxRange.x);
        EXPECT_LE(std::abs(p.y - centre.y), giftSpawner().createDropBoxRange.y);
    }

    tapWorld(boxes().front()->transform().position());
    seconds(0.7f);  // the opening plays, then the box goes back to the pool
    EXPECT_EQ(giftSpawner().boxesOut(), 4);
    seconds(1.05f);
    EXPECT_EQ(boxes().size(), 5u);
}

TEST_F(GiftsTest, ABasicBoxHatchesAChickenOfItsRangeWhereItStood) {
    bootGifts(kNever, kNever);
    DropBoxItem* box = giftSpawner().createDropBoxItem({false, 0, 3});
    ASSERT_NE(box, nullptr);
    const engine::Vec3 at = box->transform().position();
    seconds(1);
    tapWorld(at);
    ASSERT_EQ(inside(spawner()).spawnRequests().size(), 1u);
    const auto& hatched = inside(spawner()).spawnRequests().back();
    EXPECT_TRUE(hatched.atPivot);
    EXPECT_GE(hatched.level, 1);
    EXPECT_LE(hatched.level, 3);
    EXPECT_EQ(model().chickensOnFarm(), 1);
    EXPECT_EQ(lifetime(farm::Lifetime::BasicBoxOpen), 1);
    EXPECT_TRUE(box->isOpening);
    // A second tap while it opens hatches nothing more.
    tapWorld(at);
    EXPECT_EQ(model().chickensOnFarm(), 1);
    EXPECT_TRUE(boxOffers.empty());
    seconds(0.7f);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

TEST_F(GiftsTest, ARareBoxOffersItsChoiceAndTheRareChoiceHatchesItsLevel) {
    bootGifts(kNever, kNever);
    DropBoxItem* box = giftSpawner().createDropBoxItem({true, 4, 2});
    seconds(1);
    tapWorld(box->transform().position());
    ASSERT_EQ(boxOffers.size(), 1u);
    EXPECT_EQ(boxOffers[0].basicLv, 2);
    EXPECT_EQ(boxOffers[0].rareLv, 4);
    EXPECT_EQ(model().chickensOnFarm(), 0);  // nothing until the player chooses
    boxOffers[0].rareChoice();
    EXPECT_EQ(model().chickenCount(tag(4)), 1);
    EXPECT_EQ(lifetime(farm::Lifetime::RareBoxOpen), 1);
    EXPECT_EQ(lifetime(farm::Lifetime::BasicBoxOpen), 0);
    boxOffers[0].basicChoice();  // the box opens once
    EXPECT_EQ(model().chickensOnFarm(), 1);
}

TEST_F(GiftsTest, OnAFullFieldATappedBoxSaysSoAndStays) {
    bootGifts(kNever, kNever);
    for (int i = 0; i < model().maxChickenField(); ++i)
        ASSERT_TRUE(addChicken(1, nullptr));
    DropBoxItem* box = giftSpawner().createDropBoxItem({false, 0, 1});
    seconds(1);
    // Clear of the chickens, so the touch has nothing to pass on to.
    box->transform().setPosition({3, 6, -0.5f});
    seconds(0.1f);
    tapWorld(box->transform().position());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"닭 보유 최대치를 늘려주세요"}));
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_FALSE(box->isOpening);
    EXPECT_EQ(lifetime(farm::Lifetime::BasicBoxOpen), 0);
}

// The game's builder hands the scene's services and the field's pools to the spawners and the
// drone; the spawners hand them on to every box and chicken they place, a box to the chicken it
// hatches, a chicken to the eggs it lays. An actor that missed them would play no sound, show no
// effect and lay at the upgrade-less pace; one without its pools would lay no egg, make no patrol
// marker or go uncounted on the gauges, with nothing else to show for it.
TEST_F(GiftsTest, EveryActorOnTheFieldHoldsTheScenesServices) {
    bootGifts(kNever, kNever);
    farm::FieldKit scene;
    scene.sounds = toolkit::SoundManager::Existing();
    scene.effects = toolkit::ParticleManager::Existing();
    scene.input = toolkit::InputClickSystem2D::Existing();
    scene.skills = &skills();
    ASSERT_TRUE(scene.sounds && scene.effects && scene.input);
    // The pools registered for this scene are the ones every part must hold.
    const auto* chickenPool = toolkit::PoolingSystemSingle<farm::Merge_Chicken>::Instance();
    const auto* eggPool = toolkit::PoolingSystemSingle<farm::Egg>::Instance();
    const auto* boxPool = toolkit::PoolingSystemSingle<DropBoxItem>::Instance();
    const auto* markerPool = toolkit::PoolingSystemSingle<toolkit::PoolChild>::Instance();

    DropBoxItem* box = giftSpawner().createDropBoxItem({false, 0, 1});
    ASSERT_NE(box, nullptr);
    seconds(1);
    tapWorld(box->transform().position());  // hatches a chicken where it stood
    farm::Merge_Chicken* bought = spawner().CreateChicken(1, nullptr);
    ASSERT_NE(bought, nullptr);
    seconds(15);  // every chicken lays within its interval
    const auto eggs = toolkit::PoolingSystemSingle<farm::Egg>::Instance()->getActiveList();
    const auto chickens =
        toolkit::PoolingSystemSingle<farm::Merge_Chicken>::Instance()->getActiveList();
    ASSERT_EQ(chickens.size(), 2u);
    ASSERT_FALSE(eggs.empty());

    std::vector<std::pair<std::string, const farm::FieldKit*>> held = {
        {"chicken spawner", &spawner().kit},
        {"gift spawner", &giftSpawner().kit},
        {"drone", &drone().kit},
        {"box", &box->kit},
    };
    for (farm::Merge_Chicken* c : chickens)
        held.emplace_back("chicken " + c->mergeTag, &c->kit);
    for (farm::Egg* e : eggs)
        held.emplace_back("egg " + e->EggTag(), &e->kit);
    for (const auto& [what, kit] : held) {
        EXPECT_TRUE(kit->sounds == scene.sounds.get()) << what;
        EXPECT_TRUE(kit->effects == scene.effects.get()) << what;
        EXPECT_TRUE(kit->input == scene.input.get()) << what;
        EXPECT_TRUE(kit->skills == scene.skills.get()) << what;
        EXPECT_EQ(kit->pools.chickens.get(), chickenPool) << what;
        EXPECT_EQ(kit->pools.eggs.get(), eggPool) << what;
        EXPECT_EQ(kit->pools.boxes.get(), boxPool) << what;
        EXPECT_EQ(kit->pools.markers.get(), markerPool) << what;
    }

    // The controller's pieces that take, count or drop the field's actors.
    farm::GameManager& controller = gm();
    const farm::FieldActions* actions = controller.gameObject().getComponent<farm::FieldActions>();
    ASSERT_TRUE(actions && controller.pools && controller.buffs);
    const std::vector<std::pair<std::string, const farm::FieldPools*>> pieces = {
        {"controller", &controller.fieldPools},
        {"field actions", &actions->pools},
        {"display's counts", &controller.pools->field},
    };
    for (const auto& [what, pools] : pieces) {
        EXPECT_EQ(pools->chickens.get(), chickenPool) << what;
        EXPECT_EQ(pools->eggs.get(), eggPool) << what;
        EXPECT_EQ(pools->boxes.get(), boxPool) << what;
    }
    EXPECT_EQ(controller.buffs->eggs.get(), eggPool) << "buffs";
}

TEST_F(GiftsTest, BoxesAndTheDroneDoNotSurviveARestart) {
    bootGifts(kNever, kNever);
    giftSpawner().createDropBoxItem({false, 0, 1});
    giftSpawner().createDroneItem(DroneKind::Gold, 3000);
    seconds(1);
    eng().quit();
    bootGifts(kNever, kNever);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(giftSpawner().boxesOut(), 0);
    EXPECT_FALSE(drone().IsOnEnable());
}

}  // namespace
}  // namespace farmtest
