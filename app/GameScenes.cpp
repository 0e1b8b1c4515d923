#include "app/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
}  // namespace

void buildGameScene(engine::Scene& scene) {
    // Set-up order: upgrades (levels, field maxima), spawner (highest level), ledger (re-creates
    // the saved chickens, which read the upgrades), quests, then the rest.
    place<farm::SkillManager>(scene, "SkillManager");
    place<farm::MergeDataManager>(scene, "MergeDataManager");
    place<farm::TycoonDataManager>(scene, "TycoonDataManager");
    place<farm::QuestManager>(scene, "QuestManager");
}

void buildRestartScene(engine::Scene& scene) { place<RestartLoader>(scene, "RestartLoader"); }

void registerScenes(engine::SceneManager& scenes) {
    scenes.registerScene(kGameScene, "Game", buildGameScene);
    scenes.registerScene(kRestartScene, "Restart", buildRestartScene);
}

}  // namespace app
