#pragma once
// The device back key closes the panel opened last. Panels (BackBtnUI) push themselves when they
// are switched on and leave when switched off; the key pops the top one and runs its back
// reaction, which as a rule clicks the panel's close button.
#include <functional>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "toolkit/singleton/Singleton.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace toolkit {

class BackBtnUI;

class BackBtnSystem : public SingletonSetting<BackBtnSystem> {
  public:
    std::vector<engine::Ref<BackBtnUI>> backBtnList;  // open panels, last on top
    std::function<void()> defualtBackBtn;             // the key with no panel open

    void addBackBtn(BackBtnUI* backBtnUI);
    // Removes the topmost occurrence, if any.
    void removeBackBtn(BackBtnUI* backBtnUI);

    void update() override;
};

class BackBtnUI : public engine::Component {
  public:
    // Enable reaction: switch these on, those off, then click enableBtn.
    engine::Ref<engine::Button> enableBtn;
    std::vector<engine::Ref<engine::GameObject>> enableOnList;
    std::vector<engine::Ref<engine::GameObject>> enableOffList;
    // Back reaction, the same with the disable lists and disableBtn (the close button).
    engine::Ref<engine::Button> disableBtn;
    std::vector<engine::Ref<engine::GameObject>> disableOnList;
    std::vector<engine::Ref<engine::GameObject>> disableOffList;

    engine::CallbackList<> enableCall;
    engine::CallbackList<> disableCall;

    // The scene's back key that stacks this panel (wireBackKey sets it); none: the key skips it.
    engine::Ref<BackBtnSystem> system;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

// Hands the back key to every panel of the scene, inactive ones too (the scene builders, once
// their panels are placed).
void wireBackKey(engine::Scene& scene, BackBtnSystem& system);
// The same for the panels on one object and below it (a part made at run time).
void wireBackKey(engine::GameObject& root, BackBtnSystem& system);

}  // namespace toolkit
