#include "app/UiScene.h"

#include "app/FarmScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderAnimBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/GameManager.h"
#include "farm/controller/OfflineEarnings.h"
#include "farm/field/FieldLayout.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/GiftSpawner.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/quests/QuestManager.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/ads/AdSystem.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/input/BackBtnSystem.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/settings/GameSettings.h"
#include "toolkit/singleton/InitParent.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/util/Toasts.h"
#include "ui/buyers/BuyerRequestInfo.h"
#include "ui/buyers/VipBuyerPopup.h"
#include "ui/chickens/ChickenListItem.h"
#include "ui/chickens/ChickenOpenPopup.h"
#include "ui/chickens/ChickenShopMenu.h"
#include "ui/chickens/CollectionMenu.h"
#include "ui/chickens/RandomChickenBoxPopup.h"
#include "ui/common/AlertPopup.h"
#include "ui/common/UIManager.h"
#include "ui/common/UiContext.h"
#include "ui/menus/EventMenu.h"
#include "ui/menus/OptionMenu.h"
#include "ui/menus/QuestMenu.h"
#include "ui/menus/SkillMenu.h"
#include "ui/reward/BuffPopup.h"
#include "ui/reward/DroneItemPopup.h"
#include "ui/tutorial/Tutorial.h"
#include "ui/views/UiNames.h"
#include "ui/views/UiViews.h"
#include "ui/views/Widgets.h"

namespace app {

namespace {

// Back to front: the head-up display (0), the buyer list (10), the effects (100: coins fly over
// the list, "+N" texts rise over the field), the popups and menus over the dim (120), the toast
// (150). The ad provider's own views stand above every one of these.
constexpr int kBuyerListOrder = 10;
constexpr int kScreensOrder = 120;
constexpr int kTutorialOrder = 140;  // the tutorial's cover and hand stand over the popups
constexpr int kToastOrder = 150;
static_assert(kBuyerListOrder < toolkit::ParticleManager::kCanvasSortingOrder &&
                  toolkit::ParticleManager::kCanvasSortingOrder < kScreensOrder,
              "effects fly over the buyer list and under the popups");

bool holdsAdBridge(engine::Scene& scene) {
    bool found = false;
    scene.forEachObject([&](engine::GameObject& go) {
        found = found || go.getComponent<toolkit::AdSystem>() != nullptr;
    });
    return found;
}

// The upgrade and quest menus over the dim, and their buttons in the head-up display's menu
// column (the slots the farm scene placed, with their badges).
void placeMenus(engine::Scene& scene, engine::RectTransform* root) {
    namespace views = ui::views;
    ui::SkillMenu* upgrades = views::buildSkillMenu(root);
    ui::QuestMenu* quests = views::buildQuestMenu(root);
    ui::OptionMenu* options = views::buildOptionMenu(root);
    // Its reset button opens the farm's confirmation panel, where the player types the word.
    options->openReset =
        [panel = engine::Ref<engine::GameObject>(scene.findByName(farm_names::kResetPanel))] {
            if (engine::GameObject* go = panel.get()) go->setActive(true);
        };
    auto open = [](ui::MenuPopup* menu) {
        return [ref = engine::Ref<ui::MenuPopup>(menu)] {
            if (ui::MenuPopup* m = ref.get()) m->openMenu();
        };
    };
    const struct {
        const char* slot;
        const char* name;
        const char* icon;
        const char* text;
        ui::MenuPopup* menu;
    } buttons[] = {
        {"UpgradeMenuSlot", ui::names::kUpgradeMenuButton, "Ui/icon_upgrade", "업그레이드",
         upgrades},
        {"QuestMenuSlot", ui::names::kQuestMenuButton, "Ui/icon_quest", "퀘스트", quests},
        {farm_names::kOptionMenuSlot, ui::names::kOptionMenuButton, "Ui/icon_option", "설정",
         options},
    };
    for (const auto& b : buttons) {
        engine::GameObject* slot = scene.findByName(b.slot);
        if (!slot) continue;
        views::buildMenuButton(engine::RectTransform::of(*slot), b.name, b.icon, b.text)
            ->onClick.add(open(b.menu), b.menu);
    }

    // The event menu, with the settings it reads; its button stands at the foot of the buyer
    // list's side, over the bottom bar, since the right column is full.
    ui::EventMenu* events = views::buildEventMenu(root);
    const toolkit::GameSettings& settings = toolkit::GameSettings::get();
    events->newYearUntil = settings.newYearGiftUntil;
    events->storeAddress = settings.storeAddress;
    for (const toolkit::PromotedApp& app : settings.promotedApps)
        events->promotedApps.emplace_back(app.tag, app.storeId);
    if (engine::GameObject* column = scene.findByName("MenuColumn")) {
        auto* hud = engine::RectTransform::of(column->transform().parent()->gameObject());
        auto* slot = views::widget(ui::names::kEventMenuSlot, hud, {0, 0},
                                   {farm::field::kBuyerListLeft + farm::field::kBuyerListWidth / 2,
                                    farm::field::kBottomPanelsHeight + 80},
                                   {130, 130});
        views::buildMenuButton(slot, ui::names::kEventMenuButton, "Ui/icon_event", "이벤트")
            ->onClick.add(open(events), events);
    }
}

// The first T the farm's builder placed in the scene (null: none).
template <class T>
T* placed(engine::Scene& scene) {
    T* found = nullptr;
    scene.forEachObject([&](engine::GameObject& go) {
        if (!found) found = go.getComponent<T>();
    });
    return found;
}

farm::GameManager* findController(engine::Scene& scene) {
    return placed<farm::GameManager>(scene);
}

farm::GiftSpawner* findGiftSpawner(engine::Scene& scene) {
    return placed<farm::GiftSpawner>(scene);
}

// What the screens use of the scene, found once here (the farm's builder placed the managers).
ui::UiContext screensContext(engine::Scene& scene, ui::UIManager& manager) {
    ui::UiContext c;
    c.screens = &manager;
    c.controller = findController(scene);
    c.ledger = placed<farm::TycoonDataManager>(scene);
    c.skills = placed<farm::SkillManager>(scene);
    c.quests = placed<farm::QuestManager>(scene);
    c.chickens = placed<farm::MergeDataManager>(scene);
    c.sounds = placed<toolkit::SoundManager>(scene);
    c.effects = placed<toolkit::ParticleManager>(scene);
    c.input = placed<toolkit::InputClickSystem2D>(scene);
    c.ads = placed<toolkit::AdSystem>(scene);
    c.backKey = placed<toolkit::BackBtnSystem>(scene);
    // The field's pools as the farm's builder took them; the rows' pools taken once, here.
    if (const farm::MergeDataManager* spawner = c.chickens.get()) c.field = spawner->kit.pools;
    c.chickenRows = toolkit::PoolRef(toolkit::PoolingSystemSingle<ui::ChickenListItem>::Instance());
    c.buyerRows = toolkit::PoolRef(toolkit::PoolingSystemSingle<ui::BuyerRequestInfo>::Instance());
    return c;
}

// The chicken shop and the collection with their menu buttons, the new-level and chicken box
// popups, and the farm's offers (buffs, drones, rare boxes) plugged into their popups.
void buildChickenScreens(engine::Scene& scene, engine::RectTransform* root,
                         ui::UIManager& manager) {
    namespace views = ui::views;
    manager.chickenShopMenu = views::buildChickenShopMenu(root);
    manager.collectionMenu = views::buildCollectionMenu(root);
    views::buildChickenMenuButtons(scene, manager.chickenShopMenu.get(),
                                   manager.collectionMenu.get());
    manager.chickenLvOpenPopup = views::buildChickenOpenPopup(root);
    manager.randomChickenPopup = views::buildRandomChickenBoxPopup(root);

    const engine::Ref<ui::UIManager> screens(&manager);
    if (farm::GameManager* gm = findController(scene); gm && gm->buffs)
        gm->buffs->popup = [screens](const farm::BuffOffer& offer) {
            if (ui::UIManager* m = screens.get()) m->buffOffer(offer);
        };
    if (farm::GiftSpawner* gifts = findGiftSpawner(scene)) {
        gifts->rareBoxPopup = [screens](const farm::RareBoxOffer& offer) {
            if (ui::UIManager* m = screens.get()) m->rareBoxOffer(offer);
        };
        if (farm::DroneItem* drone = gifts->drone.get())
            drone->openPopup = [screens](const farm::DroneOffer& offer) {
                if (ui::UIManager* m = screens.get()) m->droneOffer(offer);
            };
    }
}

}  // namespace

void buildFarmUi(engine::Scene& scene) {
    using engine::GameObject;
    using engine::RectTransform;
    namespace views = ui::views;

    // The toast fades through the widgets' colours; headless runs never draw, so the bindings
    // are not there unless asked for.
    engine::registerRenderAnimBindings();

    if (!holdsAdBridge(scene))
        GameObject::create("AdSystem", scene)->addComponent<toolkit::AdSystem>();

    GameObject* screens = GameObject::create(ui::names::kUiCanvas, scene);
    screens->addComponent<engine::Canvas>()->setSortingOrder(kScreensOrder);
    auto* manager = screens->addComponent<ui::UIManager>();
    const ui::UiContext context = screensContext(scene, *manager);

    // The controller offers the offline earnings in its own set-up, before these screens wake:
    // the manager keeps an early offer until its first frame.
    if (farm::GameManager* gm = findController(scene); gm && gm->offline)
        gm->offline->popup =
            [menus = engine::Ref<ui::UIManager>(manager)](const farm::OfflineReward& reward) {
                if (ui::UIManager* m = menus.get()) m->offlineGift(reward);
            };
    RectTransform* root = RectTransform::of(*screens);

    // The popups over the dim; the buyer list under it, on its own canvas below the effects.
    manager->bgImage = views::buildDim(root);
    buildChickenScreens(scene, root, *manager);
    manager->autoPuteggBuffPopup = views::buildAutoPuteggBuffPopup(root);
    manager->outEggChickenBuffPopup = views::buildOutEggChickenBuffPopup(root);
    manager->rareRewardPopup = views::buildRareRewardPopup(root);
    manager->dronePopup = views::buildDronePopup(root);
    manager->giftPopup = views::buildGiftPopup(root);
    manager->vipPopup = views::buildVipBuyerPopup(root);
    manager->reviewCallPopup = views::buildReviewPopup(root, context);
    placeMenus(scene, root);
    // After the manager, so every init finds it registered.
    screens->addComponent<toolkit::InitParent>();

    // Made after the screens, so its set-up too finds the manager.
    GameObject* buyers = GameObject::create(ui::names::kBuyerCanvas, scene);
    buyers->addComponent<engine::Canvas>()->setSortingOrder(kBuyerListOrder);
    RectTransform* buyerRoot = RectTransform::of(*buyers);
    views::buildBuyerList(buyerRoot);
    views::buildBuyerDetail(buyerRoot);
    buyers->addComponent<toolkit::InitParent>();

    // The tutorial: its collaborators handed over once, here; the controller shows it on a save
    // whose tutorial is still to play.
    ui::Tutorial* tutorial = views::buildTutorial(scene, kTutorialOrder);
    tutorial->timeline = data::TutorialData::load();
    tutorial->screens = manager;
    tutorial->chickenPopup = manager->chickenLvOpenPopup;
    if (farm::GameManager* gm = findController(scene)) {
        tutorial->controller = gm;
        gm->tutorialObj = &tutorial->gameObject();
    }

    GameObject* alert = GameObject::create(ui::names::kAlertCanvas, scene);
    alert->addComponent<engine::Canvas>()->setSortingOrder(kToastOrder);
    // The scene's toasts, made here for the toast popup to show (it subscribes at its set-up).
    auto* toasts = GameObject::create("Toasts", scene)->addComponent<toolkit::Toasts>();
    views::buildToast(RectTransform::of(*alert))->toasts = toasts;

    // Every screen part gets the scene's collaborators once, here, before anything wakes; every
    // panel the back key closes, the scene's back key.
    ui::wireScreens(scene, context);
    if (auto* back = placed<toolkit::BackBtnSystem>(scene)) toolkit::wireBackKey(scene, *back);
}

}  // namespace app
