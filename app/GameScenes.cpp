#include "app/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/quests/QuestManager.h"
#include "farm/skills/SkillManager.h"
#include "farm/spawner/MergeDataManager.h"

namespace app {

namespace {
// The restart scene's only actor: it sends the player back to the farm on its first frame.
class RestartLoader : public engine::Component {
public:
    void start() override { engine::Engine::current().scenes().loadScene(kGameScene); }
};

template <class T>
T* place(engine::Scene& scene, const char* name) {
    return engine::GameObject::create(name, scene)->addComponent<T>();
}

// The field the farm happens on, and the head-up display frame: a top bar with the three
// counters (gold, gems, eggs) and a bottom bar. The farm's screens fill them in.
void buildFieldView(engine::Scene& scene) {
    using namespace engine;
    auto* cam = place<Camera>(scene, "Main Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->setOrthographicSize(9.6f);
    cam->setBackgroundColor({0.62f, 0.82f, 0.52f, 1});

    auto* field = place<SpriteRenderer>(scene, "FieldBackground");
    field->setSprite(Sprite::load("Field/field_bg"));
    field->setSortingOrder(-1000);

    GameObject* hudGo = GameObject::create("HUD", scene);
    auto* hud = hudGo->addComponent<Canvas>();
    const Color cream{1, 0.97f, 0.9f, 0.92f};
    const Color brown{0.36f, 0.24f, 0.13f, 1};

    auto* top = RectTransform::create("TopBar", &hud->transform());
    top->set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
    top->gameObject().addComponent<Image>()->setColor(cream);
    auto* topEdge = RectTransform::create("Edge", top);
    topEdge->set({0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 6});
    topEdge->gameObject().addComponent<Image>()->setColor({0.79f, 0.6f, 0.38f, 1});

    struct Counter {
        const char* name;
        const char* label;
        const char* icon;
    };
    const Counter counters[] = {{"GoldCounter", "골드", "UI/hud_icon_gold"},
                                {"GemCounter", "보석", "UI/hud_icon_gem"},
                                {"EggCounter", "달걀", "UI/hud_icon_egg"}};
    for (int i = 0; i < 3; ++i) {
        auto* slot = RectTransform::create(counters[i].name, top);
        slot->set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {180.0f + 360.0f * float(i), 0}, {320, 100});
        slot->gameObject().addComponent<Image>(Sprite::load("UI/hud_slot"));
        auto* icon = RectTransform::create("Icon", slot);
        icon->set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {52, 2}, {76, 76});
        icon->gameObject().addComponent<Image>(Sprite::load(counters[i].icon));
        auto* label = RectTransform::create("Label", slot);
        label->set({0, 1}, {1, 1}, {0, 1}, {100, -10}, {-110, 34});
        auto* lt = label->gameObject().addComponent<Text>(counters[i].label, 26);
        lt->setColor({0.55f, 0.4f, 0.25f, 1});
        lt->setAlignment(TextAlign::MiddleLeft);
        auto* value = RectTransform::create("Value", slot);
        value->set({0, 0}, {1, 0}, {0, 0}, {100, 10}, {-120, 50});
        auto* vt = value->gameObject().addComponent<Text>("0", 40);
        vt->setColor(brown);
        vt->setBold(true);
        vt->setAlignment(TextAlign::MiddleLeft);
    }

    auto* bottom = RectTransform::create("BottomBar", &hud->transform());
    bottom->set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 210});
    bottom->gameObject().addComponent<Image>()->setColor(cream);
    auto* bottomEdge = RectTransform::create("Edge", bottom);
    bottomEdge->set({0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 6});
    bottomEdge->gameObject().addComponent<Image>()->setColor({0.79f, 0.6f, 0.38f, 1});
}
}  // namespace

void buildGameScene(engine::Scene& scene) {
    // Set-up order: upgrades (levels, field maxima), spawner (highest level), ledger (re-creates
    // the saved chickens, which read the upgrades), quests, then the rest.
    place<farm::SkillManager>(scene, "SkillManager");
    place<farm::MergeDataManager>(scene, "MergeDataManager");
    place<farm::TycoonDataManager>(scene, "TycoonDataManager");
    place<farm::QuestManager>(scene, "QuestManager");
    buildFieldView(scene);
}

void buildRestartScene(engine::Scene& scene) { place<RestartLoader>(scene, "RestartLoader"); }

void registerScenes(engine::SceneManager& scenes) {
    scenes.registerScene(kGameScene, "Game", buildGameScene);
    scenes.registerScene(kRestartScene, "Restart", buildRestartScene);
}

}  // namespace app
