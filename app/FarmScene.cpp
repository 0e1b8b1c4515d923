#include "app/FarmScene.h"

#include <algorithm>
#include <memory>

#include "data/Tables.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/controller/BtnCreateChicken.h"
#include "farm/controller/BuffOffers.h"
#include "farm/controller/FieldActions.h"
#include "farm/controller/GameManager.h"
#include "farm/controller/Hud.h"
#include "farm/controller/HudPools.h"
#include "farm/controller/OfflineEarnings.h"
#include "farm/controller/SunpungEffect.h"
#include "farm/egg/Egg.h"
#include "farm/egg/EggFence.h"
#include "farm/egg/EggFloorInputReceive.h"
#include "farm/field/FieldLayout.h"
#include "farm/field/Layers.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/DropBoxItem.h"
#include "farm/gifts/GiftPrefabs.h"
#include "farm/gifts/GiftSpawner.h"
#include "farm/host/ModelHost.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/model/ShippedRules.h"
#include "farm/quests/QuestManager.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/ads/AdSystem.h"
#include "toolkit/ads/AdsConfig.h"
#include "toolkit/fx/ArrivalCounter.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/input/BackBtnSystem.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/input/OnClickButtonSystem.h"
#include "toolkit/net/StoreLinks.h"
#include "toolkit/pool/PoolChild.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/settings/GameSettings.h"
#include "toolkit/sound/SoundBank.h"
#include "toolkit/sound/SoundManager.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::TextAlign;
using engine::Vec2;
using engine::Vec3;
namespace names = farm_names;

// The screen is 10.8 x 19.2 world units around the origin.
constexpr float kHalfHeight = 9.6f;
constexpr Vec2 kWorldView{10.8f, 19.2f};
// Bar heights in canvas units; the field's actors keep clear of them (FieldLayout.h).
constexpr float kTopBarHeight = 150;
constexpr float kBottomBarHeight = 240;
// The advertising banner's strip at the very bottom; the bottom bar stands on it.
constexpr float kBannerHeight = 150;

// The DJ chicken stands by the basket while the fast-laying buff runs; the burst fills the field.
constexpr Vec3 kDjChickenAt{2.3f, -4.5f, 0};
constexpr Vec3 kFeverAt{0.3f, 1.5f, -2};

constexpr Color kBrown{0.36f, 0.24f, 0.13f, 1};
constexpr Color kCream{1, 0.97f, 0.9f, 1};

template <class T, class... Args>
T* place(engine::Scene& scene, const char* name, Args&&... args) {
    return GameObject::create(name, scene)->addComponent<T>(std::forward<Args>(args)...);
}

// A widget at an anchor of its parent (canvas units, y up).
RectTransform* widget(const char* name, RectTransform* parent, Vec2 anchor, Vec2 position,
                      Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto* rt = RectTransform::create(name, parent);
    rt->set(anchor, anchor, pivot, position, size);
    return rt;
}

Image* image(RectTransform* rt, const char* sprite, bool catchesTouches = false) {
    auto* img = rt->gameObject().addComponent<Image>(Sprite::load(sprite));
    img->setPreserveAspect(true);
    img->setRaycastTarget(catchesTouches);
    return img;
}

Text* label(RectTransform* rt, const char* text, float size, Color color = kBrown,
            TextAlign align = TextAlign::MiddleCenter) {
    auto* t = rt->gameObject().addComponent<Text>(text, size);
    t->setColor(color);
    t->setAlignment(align);
    t->setWrap(false);
    t->setBold(true);
    t->setShrinkToFit(true);  // a long amount is drawn smaller rather than out of its box
    return t;
}

// The shared folders the game reads from; tests and tools may run from anywhere.
void pointAtAssets() {
    const auto dir = data::assetDir();
    if (Sprite::assetDir() != dir) Sprite::setAssetDir(dir);
    engine::AnimatorControllers::get().setAssetRoot(dir);
    engine::AudioClips::get().setAssetRoot(dir);
    toolkit::AdsConfig::setSettingsFile(dir / "Data" / "Settings.json");
}

// ---- managers

farm::GameManager* placeManagers(engine::Scene& scene) {
    // The sound manager first: the farm controller's set-up applies the mute switches and
    // starts the music through it, and it reads no other manager.
    auto* sound = place<toolkit::SoundManager>(scene, "SoundManager");
    for (const char* bank : {"SoundBank", "MasterBank"})
        if (auto loaded = toolkit::SoundBank::load(bank)) sound->banks.push_back(loaded);
    // The music source too: a source plays only once it is awake, and the controller starts it.
    auto* music = place<engine::AudioSource>(scene, names::kBgmSource);

    // The farm's books first: every manager below is a face over them.
    auto* books = place<farm::ModelHost>(scene, "FarmModel");
    // The buyers' and gifts' waits the game is played (and simulated) with.
    books->rules = farm::shippedRules();

    // Upgrades, spawner, ledger (re-creates the saved chickens), quests, then the controller,
    // which reads them all.
    auto* skills = place<farm::SkillManager>(scene, "SkillManager");
    auto* chickens = place<farm::MergeDataManager>(scene, "MergeDataManager");
    auto* ledger = place<farm::TycoonDataManager>(scene, "TycoonDataManager");
    ledger->spawner = chickens;
    auto* gifts = place<farm::GiftSpawner>(scene, "GiftSpawner");
    place<farm::QuestManager>(scene, "QuestManager");
    auto* gm = place<farm::GameManager>(scene, names::kGameManager);
    // The controller's pieces stand on its object, so their routines end with it.
    gm->buffs = gm->gameObject().addComponent<farm::BuffOffers>();
    gm->offline = gm->gameObject().addComponent<farm::OfflineEarnings>();
    auto* actions = gm->gameObject().addComponent<farm::FieldActions>();

    auto* effects = place<toolkit::ParticleManager>(scene, "ParticleManager");
    auto* input = place<toolkit::InputClickSystem2D>(scene, "InputClickSystem2D");
    input->maskArr = farm::layers::touchMasks();
    // The managers the controller uses, handed once here (it reads them from its set-up on).
    gm->sound = sound;
    gm->input = input;
    gm->ledger = ledger;
    gm->spawner = chickens;
    // What the field's actors use of the scene, handed to the spawners once, here; they hand it
    // on to every chicken, egg and box they place (the drone gets it in placeGifts).
    const farm::FieldKit kit{sound, effects, input, skills, takeFieldPools()};
    chickens->kit = kit;
    gifts->kit = kit;
    // The controller drops the field's pools with the scene; its pieces take and count eggs.
    gm->fieldPools = kit.pools;
    gm->buffs->eggs = kit.pools.eggs;
    actions->pools = kit.pools;
    place<toolkit::BackBtnSystem>(scene, "BackBtnSystem");
    // The ad bridge before any popup: the popups register for its reward tags at their set-up.
    place<toolkit::AdSystem>(scene, "AdSystem")->musicSource = music;
    gm->bgmSource = music;
    const toolkit::GameSettings& settings = toolkit::GameSettings::get();
    gm->storePage = toolkit::storePageAddress(settings.storeAddress, settings.appId);
    return gm;
}

// ---- world

void placeField(engine::Scene& scene, farm::GameManager& gm) {
    auto* cam = place<engine::Camera>(scene, "Main Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->setOrthographicSize(kHalfHeight);
    cam->setBackgroundColor({0.62f, 0.82f, 0.52f, 1});

    auto* field = place<engine::SpriteRenderer>(scene, "Field", Sprite::load("Field/field"));
    field->setSortingOrder(-1000);
    // Cover the whole screen whatever size the picture was drawn at.
    if (const auto& sprite = field->sprite(); sprite && !sprite->isPlaceholder()) {
        const Vec2 size = sprite->worldSize();
        if (size.x > 0 && size.y > 0) {
            const float s = std::max(kWorldView.x / size.x, kWorldView.y / size.y);
            field->transform().setLocalScale({s, s, 1});
        }
    }

    // A swipe may begin on bare ground: the floor spans the field between the bars.
    gm.eggFloorReceive = farm::EggFloorInputReceive::create();
    farm::buildEggFence();
    // Eggs roll slowly: a physics step every other frame, drawn smooth on the frames between.
    engine::Engine::current().service<engine::PhysicsWorld>().setStepRate(30);

    // The basket sits at the bottom centre of the field, just above the bottom bar.
    auto* basket = place<engine::SpriteRenderer>(scene, "EggBasket", Sprite::load("Field/basket"));
    const float barTop = -kHalfHeight + (kBottomBarHeight + kBannerHeight) / 100.0f;
    basket->transform().setPosition({0, barTop + 0.9f, 0});
    basket->setSortingOrder(-900);
    gm.eggBasketTran = &basket->gameObject();
    if (auto* actions = gm.gameObject().getComponent<farm::FieldActions>())
        actions->basket = &basket->gameObject();

    GameObject* pivot = GameObject::create("CreatePivot", scene);
    pivot->transform().setPosition(farm::field::kFieldCentre);
    if (GameObject* go = scene.findByName("MergeDataManager")) {
        auto* spawner = go->getComponent<farm::MergeDataManager>();
        spawner->control = &gm;
        spawner->createPivot = pivot;
        spawner->createRange = farm::field::kSpawnRange;
        spawner->moveAreaRange = farm::field::kMoveRange;
    }
}

// ---- gifts and the buffs' figures on the field

// The drone, the drop boxes' template and their areas, from the design data (their waits are
// the farm's rules: farm::shippedRules).
void placeGifts(engine::Scene& scene, farm::GameManager& gm) {
    const data::GiftData* data = data::GiftData::load();
    const data::GiftData gifts = data ? *data : data::GiftData{};
    GameObject* go = scene.findByName("GiftSpawner");
    if (!go) return;
    auto* spawner = go->getComponent<farm::GiftSpawner>();
    GameObject* pivot = GameObject::create("GiftPivot", scene);
    pivot->transform().setPosition({gifts.giftCentre.x, gifts.giftCentre.y, 0});
    spawner->createPivot = pivot;
    spawner->createDroneRange = gifts.createDroneRange;
    spawner->createDropBoxRange = gifts.createDropBoxRange;
    spawner->dropBoxPrefab = farm::GiftPrefabs::dropBox();
    GameObject* drone = GameObject::create(names::kDrone, scene);
    spawner->drone = farm::GiftPrefabs::buildDrone(*drone, gifts.droneFlight);
    spawner->drone->control = &gm;
    spawner->drone->kit = spawner->kit;
    spawner->control = &gm;
    if (GameObject* chickens = scene.findByName("MergeDataManager"))
        spawner->chickens = chickens->getComponent<farm::MergeDataManager>();
}

// The DJ chicken who plays while the fast-laying buff runs, and the burst that greets the buff.
void placeBuffFigures(engine::Scene& scene, farm::BuffOffers& buffs) {
    GameObject* dj = GameObject::create(names::kDjChicken, scene);
    dj->transform().setPosition(kDjChickenAt);
    GameObject* figure = GameObject::create("Figure", &dj->transform());
    figure->addComponent<engine::SpriteRenderer>(Sprite::load("Field/dj_chicken"))
        ->setSortingOrder(-890);
    dj->addComponent<engine::Animator>("Anim/dj_chicken.controller.json");
    dj->setActive(false);
    buffs.djChickenObj = dj;

    GameObject* fever = GameObject::create(names::kFastLayingEffect, scene);
    fever->transform().setPosition(kFeverAt);
    fever->addComponent<engine::SpriteRenderer>(Sprite::load("Field/fever_burst"))
        ->setSortingOrder(400);
    fever->addComponent<farm::SunpungEffect>()->buffs = &buffs;
    fever->addComponent<engine::Animator>("Anim/fever.controller.json");
    fever->setActive(false);
    buffs.outEggChickenEffect = fever;

    // A start-up resumes the buffs the last run saved.
    buffs.resume = [](farm::BuffOffers& b) { b.resumeSaved(); };
}

// ---- head-up display

struct Gauge {
    engine::Slider* slider;
    engine::Animator* animator;
    Text* text;
};

Gauge gauge(const char* name, const char* textName, RectTransform* parent, Vec2 position,
            const char* icon, const char* startText) {
    auto* bg = widget(name, parent, {0.5f, 1}, position, {440, 64});
    image(bg, "Hud/gauge_bg")->setPreserveAspect(false);

    auto* fill = RectTransform::create("Fill", bg);
    fill->stretch(10, 10, 10, 10);
    Image* fillImage = image(fill, "Hud/gauge_fill");
    fillImage->setPreserveAspect(false);
    fillImage->setType(Image::Type::Filled);
    fillImage->setFillMethod(Image::FillMethod::Horizontal);

    // Switched on and off by the "Warning" pulse: a red bar over the full one.
    auto* warn = RectTransform::create("Warn", bg);
    warn->stretch(10, 10, 10, 10);
    image(warn, "Hud/gauge_warning")->setPreserveAspect(false);
    warn->gameObject().setActive(false);

    image(widget("Icon", bg, {0, 0.5f}, {6, 2}, {84, 84}), icon);
    auto* text =
        label(widget(textName, bg, {0.5f, 0.5f}, {24, 0}, {300, 56}), startText, 36, kCream);

    auto* slider = bg->gameObject().addComponent<engine::Slider>();
    slider->setFillRect(fill);
    auto* animator = bg->gameObject().addComponent<engine::Animator>("Anim/gauge.controller.json");
    return {slider, animator, text};
}

void placeCounters(RectTransform* top, farm::Hud& hud) {
    struct Counter {
        const char* name;
        const char* icon;
        const char* textName;
        float x;
    };
    const Counter counters[] = {{"GoldCounter", "Hud/gold", names::kGoldText, 190},
                                {"GemCounter", "Hud/gem", names::kGemText, 540},
                                {"EggCounter", "Hud/egg", names::kEggStockText, 890}};
    GameObject* icons[3] = {};
    Text* texts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Counter& c = counters[i];
        auto* slot = widget(c.name, top, {0, 0.5f}, {c.x, 4}, {320, 96});
        auto* slotImage = slot->gameObject().addComponent<Image>();
        slotImage->setColor({0.36f, 0.24f, 0.13f, 0.18f});
        slotImage->setRaycastTarget(false);
        auto* icon = widget("Icon", slot, {0, 0.5f}, {46, 0}, {84, 84});
        image(icon, c.icon);
        icons[i] = &icon->gameObject();
        texts[i] = label(widget(c.textName, slot, {0, 0.5f}, {96, 0}, {214, 64}, {0, 0.5f}), "0",
                         42, kBrown, TextAlign::MiddleLeft);
    }
    // Coins fly to the icons; the number beside each waits for them to land.
    for (int i = 0; i < 3; ++i)
        icons[i]->addComponent<toolkit::ArrivalCounter>()->text = texts[i];
    hud.coinCostTran = icons[0];
    hud.rareCostTran = icons[1];
    hud.eggCostTran = icons[2];
    hud.goldText = texts[0];
    hud.rareText = texts[1];
    hud.eggTotalAmount = texts[2];
}

// Four slots down the right side where the shop, upgrade, collection and quest buttons go; each
// carries its badge, hidden until a menu raises it.
void placeMenuBadges(RectTransform* hud, farm::Hud& display) {
    auto* column = widget("MenuColumn", hud, {1, 1}, {-farm::field::kRightColumnMargin, -300},
                          {farm::field::kRightColumnWidth, 600}, {1, 1});
    const char* slots[] = {"ShopMenuSlot", "UpgradeMenuSlot", "CollectionMenuSlot",
                           "QuestMenuSlot"};
    engine::Ref<GameObject>* badges[] = {&display.labAlert, &display.upgradeAlert,
                                         &display.collectionAlert, &display.questAlert};
    for (int i = 0; i < 4; ++i) {
        auto* slot =
            widget(slots[i], column, {0.5f, 1}, {0, -70.0f - 150.0f * float(i)}, {130, 130});
        auto* badge = widget("Badge", slot, {1, 1}, {-10, -10}, {48, 48});
        image(badge, "Ui/badge");
        badge->gameObject().setActive(false);
        *badges[i] = &badge->gameObject();
    }
}

engine::Button* roundButton(const char* name, RectTransform* bar, float x, const char* icon,
                            const char* text) {
    auto* rt = widget(name, bar, {0.5f, 0}, {x, 142}, {150, 150});
    image(rt, "Ui/btn_round", true);
    auto* button = rt->gameObject().addComponent<engine::Button>();
    image(widget("Icon", rt, {0.5f, 0.5f}, {0, 4}, {92, 92}), icon);
    label(widget("Label", rt, {0.5f, 0}, {0, -34}, {220, 44}), text, 32);
    return button;
}

void placeBottomBar(RectTransform* hud, farm::GameManager& gm) {
    auto* bar = RectTransform::create("BottomBar", hud);
    bar->set({0, 0}, {1, 0}, {0.5f, 0}, {0, kBannerHeight}, {0, kBottomBarHeight});
    image(bar, "Hud/bar_bottom", true)->setPreserveAspect(false);

    // The buy button: face, label, and the price with its coin.
    auto* buy = widget(names::kBuyChickenButton, bar, {0.5f, 0}, {0, 122}, {420, 184});
    Image* face = image(buy, "Ui/btn_buy_on", true);
    face->setPreserveAspect(false);
    buy->gameObject().addComponent<engine::Button>();
    // The face's left end carries a chicken shape; the words stand right of it.
    label(widget("Label", buy, {0.5f, 0.5f}, {50, 36}, {300, 70}), "닭 구매", 56, kCream);
    auto* priceRow = widget("PriceRow", buy, {0.5f, 0.5f}, {40, -42}, {280, 64});
    auto* coinRt = widget("Coin", priceRow, {0, 0.5f}, {40, 0}, {56, 56});
    Image* coin = image(coinRt, "Ui/coin_on");
    Text* price =
        label(widget(names::kChickenPriceText, priceRow, {0, 0.5f}, {82, 0}, {210, 60}, {0, 0.5f}),
              "100", 44, kCream, TextAlign::MiddleLeft);
    auto* btn = buy->gameObject().addComponent<farm::BtnCreateChicken>();
    btn->btnImage = face;
    btn->activeSprite = Sprite::load("Ui/btn_buy_on");
    btn->unactiveSprite = Sprite::load("Ui/btn_buy_off");
    btn->coinImage = coin;
    btn->activeCoinSprite = Sprite::load("Ui/coin_on");
    btn->unactiveCoinSprite = Sprite::load("Ui/coin_off");
    btn->chickenCostText = price;
    btn->ledger = gm.ledger;
    btn->gm = &gm;
    btn->activeAni =
        buy->gameObject().addComponent<engine::Animator>("Anim/buy_button.controller.json");

    // A hold button: one merge per press and per repeat while held.
    const engine::Ref<farm::FieldActions> actions(
        gm.gameObject().getComponent<farm::FieldActions>());
    engine::Button* merge =
        roundButton(names::kAutoMergeButton, bar, -370, "Ui/icon_automerge", "자동 합성");
    merge->gameObject().addComponent<toolkit::OnClickButtonSystem>()->btnAction = [actions] {
        if (farm::FieldActions* a = actions.get()) a->autoMerge();
    };

    engine::Button* collect =
        roundButton(names::kCollectAllButton, bar, 370, "Ui/icon_collect", "알 회수");
    collect->onClick.add(
        [actions] {
            if (farm::FieldActions* a = actions.get()) a->putEggAll();
        },
        actions.get());
}

// Where the options menu's button goes: at the foot of the right column, under the buffs.
void placeOptionSlot(RectTransform* hud) {
    const float x = -farm::field::kRightColumnMargin - farm::field::kRightColumnWidth / 2;
    widget(names::kOptionMenuSlot, hud, {1, 1}, {x, -905 - 68 - 165 * 3}, {130, 130});
}

// The reset confirmation: a hidden panel until the options menu opens it.
void placeResetPanel(RectTransform* hud, farm::GameManager& gm) {
    auto* panel = RectTransform::create(names::kResetPanel, hud);
    panel->stretch();
    auto* dim = panel->gameObject().addComponent<Image>();
    dim->setColor({0, 0, 0, 0.55f});

    auto* box = widget("Box", panel, {0.5f, 0.5f}, {0, 0}, {800, 420});
    box->gameObject().addComponent<Image>()->setColor(kCream);

    auto* field = widget(names::kResetInput, box, {0.5f, 0.5f}, {0, 60}, {640, 110});
    field->gameObject().addComponent<Image>()->setColor(Color::white());
    auto* input = field->gameObject().addComponent<engine::InputField>();
    auto* typed = RectTransform::create("Text", field);
    typed->stretch(20, 0, 20, 0);
    input->setTextComponent(label(typed, "", 44, kBrown, TextAlign::MiddleLeft));
    gm.resetText = input;

    auto* confirm = widget(names::kResetConfirmButton, box, {0.5f, 0.5f}, {0, -110}, {360, 120});
    image(confirm, "Ui/btn_buy_on", true)->setPreserveAspect(false);
    label(widget("Label", confirm, {0.5f, 0.5f}, {0, 0}, {320, 100}), "초기화", 48, kCream);
    confirm->gameObject().addComponent<engine::Button>()->onClick.add(
        [ref = engine::Ref<farm::GameManager>(&gm)] {
            if (farm::GameManager* g = ref.get()) g->resetSave();
        },
        &gm);

    // Closing it (its button or the back key) resets nothing.
    auto* close = widget(names::kResetCloseButton, box, {1, 1}, {-20, -20}, {96, 96}, {1, 1});
    image(close, "Ui/btn_close", true);
    auto* closeButton = close->gameObject().addComponent<engine::Button>();
    closeButton->onClick.add([p = engine::Ref<GameObject>(&panel->gameObject())] {
        if (GameObject* go = p.get()) go->setActive(false);
    });
    panel->gameObject().addComponent<toolkit::BackBtnUI>()->disableBtn = closeButton;
    panel->gameObject().setActive(false);
}

// The three buff buttons down the right side, under the menu buttons: an icon, a ring lit while
// the buff runs, its "MM:SS" timer and a caption.
void placeBuffButtons(RectTransform* hud, farm::BuffOffers& buffs) {
    auto* column = widget("BuffColumn", hud, {1, 1}, {-farm::field::kRightColumnMargin, -905},
                          {farm::field::kRightColumnWidth, 500}, {1, 1});
    struct Slot {
        const char* name;
        const char* icon;
        const char* caption;
        const char* timer;
        farm::Buff buff;
        engine::Ref<Image>* ring;
        engine::Ref<Text>* timerText;
        engine::Ref<GameObject>* timerPlate;
    };
    const Slot slots[] = {
        {names::kAutoEggBuffButton, "Ui/icon_buff_auto", "자동 회수", names::kAutoEggBuffTimeText,
         farm::Buff::AutoEggInput, &buffs.putEggImage, &buffs.putEggTimeText,
         &buffs.putEggTimePlate},
        {names::kFastLayingBuffButton, "Ui/icon_buff_fast", "10배 산란",
         names::kFastLayingBuffTimeText, farm::Buff::OutEggSpeedDouble, &buffs.outEggChickenImage,
         &buffs.outEggChickenTimeText, &buffs.outEggChickenTimePlate},
        {names::kGemRewardButton, "Ui/icon_gem_reward", "보석 보상", names::kGemRewardTimeText,
         farm::Buff::RareReward, &buffs.rareRewardImage, &buffs.rareRewardTimeText,
         &buffs.rareRewardTimePlate},
    };
    for (int i = 0; i < 3; ++i) {
        const Slot& slot = slots[i];
        auto* rt =
            widget(slot.name, column, {0.5f, 1}, {0, -68.0f - 165.0f * float(i)}, {130, 130});
        image(rt, "Ui/btn_round", true);
        auto* button = rt->gameObject().addComponent<engine::Button>();
        button->onClick.add(
            [ref = engine::Ref<farm::BuffOffers>(&buffs), buff = slot.buff] {
                if (farm::BuffOffers* b = ref.get()) b->offer(buff);
            },
            &buffs);
        Image* ring = image(widget("Ring", rt, {0.5f, 0.5f}, {0, 0}, {138, 138}), "Ui/buff_ring");
        ring->setType(Image::Type::Filled);
        ring->setFillMethod(Image::FillMethod::Radial360);
        ring->setFillOrigin(2);
        ring->setFillAmount(0);
        *slot.ring = ring;
        image(widget("Icon", rt, {0.5f, 0.5f}, {0, 6}, {84, 84}), slot.icon);
        // The timer on a dark plate over the icon, shown while the buff runs.
        auto* plate = widget("TimerPlate", rt, {0.5f, 0.5f}, {0, 0}, {112, 40});
        Image* back = image(plate, "Ui/row");
        back->setPreserveAspect(false);
        back->setColor({0.22f, 0.14f, 0.07f, 0.85f});
        plate->gameObject().setActive(false);
        *slot.timerPlate = &plate->gameObject();
        Text* timer =
            label(widget(slot.timer, plate, {0.5f, 0.5f}, {0, 0}, {112, 40}), "", 30, kCream);
        *slot.timerText = timer;
        // The name on a plate, as the menu buttons above have theirs.
        auto* captionPlate = widget("CaptionPlate", rt, {0.5f, 0.5f}, {0, -52}, {150, 40});
        Image* captionBack = image(captionPlate, "Ui/row");
        captionBack->setPreserveAspect(false);
        captionBack->setColor({0.45f, 0.3f, 0.16f, 0.9f});
        auto* caption = RectTransform::create("Caption", captionPlate);
        caption->stretch();
        label(caption, slot.caption, 26, kCream);
    }
}

void placeHud(engine::Scene& scene, farm::GameManager& gm) {
    GameObject* hudGo = GameObject::create("HUD", scene);
    hudGo->addComponent<engine::Canvas>();
    auto* hud = RectTransform::of(*hudGo);
    auto* display = hudGo->addComponent<farm::Hud>();
    gm.hud = display;
    // The field's pools, counted by the display and the controller.
    auto* pools = hudGo->addComponent<farm::HudPools>();
    pools->field = gm.fieldPools;
    display->pools = pools;
    gm.pools = pools;
    if (GameObject* fx = scene.findByName("ParticleManager"))
        display->effects = fx->getComponent<toolkit::ParticleManager>();

    auto* top = RectTransform::create("TopBar", hud);
    top->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTopBarHeight});
    image(top, "Hud/bar_top", true)->setPreserveAspect(false);
    placeCounters(top, *display);

    const Gauge eggs =
        gauge(names::kEggGauge, names::kEggCountText, hud, {-255, -190}, "Hud/egg", "0/10");
    display->eggCountSlider = eggs.slider;
    display->eggCountIBg = eggs.animator;
    display->eggCountText = eggs.text;
    const Gauge chickens = gauge(names::kChickenGauge, names::kChickenCountText, hud, {255, -190},
                                 "Hud/chicken", "00/05");
    display->chickenCountSlider = chickens.slider;
    display->chickenCountIBg = chickens.animator;
    display->chickenCountText = chickens.text;

    placeMenuBadges(hud, *display);
    if (farm::BuffOffers* buffs = gm.buffs.get()) placeBuffButtons(hud, *buffs);
    placeOptionSlot(hud);
    placeBottomBar(hud, gm);
    placeResetPanel(hud, gm);
}

}  // namespace

farm::FieldPools takeFieldPools() {
    return {toolkit::PoolRef(toolkit::PoolingSystemSingle<farm::Merge_Chicken>::Instance()),
            toolkit::PoolRef(toolkit::PoolingSystemSingle<farm::Egg>::Instance()),
            toolkit::PoolRef(toolkit::PoolingSystemSingle<farm::DropBoxItem>::Instance()),
            toolkit::PoolRef(toolkit::PoolingSystemSingle<toolkit::PoolChild>::Instance())};
}

void buildFarmScene(engine::Scene& scene) {
    pointAtAssets();

    farm::GameManager* gm = placeManagers(scene);
    placeField(scene, *gm);
    placeGifts(scene, *gm);
    placeBuffFigures(scene, *gm->buffs);
    placeHud(scene, *gm);
    if (GameObject* back = scene.findByName("BackBtnSystem"))
        toolkit::wireBackKey(scene, *back->getComponent<toolkit::BackBtnSystem>());
}

}  // namespace app
