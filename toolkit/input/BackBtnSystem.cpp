#include "toolkit/input/BackBtnSystem.h"

#include <algorithm>

#include "engine/ads/AdsService.h"
#include "engine/ads/LocalAdsProvider.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace toolkit {

void BackBtnSystem::addBackBtn(BackBtnUI* backBtnUI) {
    if (backBtnUI) backBtnList.emplace_back(backBtnUI);
}

void BackBtnSystem::removeBackBtn(BackBtnUI* backBtnUI) {
    auto it = std::find_if(backBtnList.rbegin(), backBtnList.rend(),
                           [&](const engine::Ref<BackBtnUI>& r) { return r.get() == backBtnUI; });
    if (it != backBtnList.rend()) backBtnList.erase(std::next(it).base());
}

void BackBtnSystem::update() {
    if (!engine::Input::get().backPressed()) return;
    // A full-screen video in front takes the key as its own close button would (a video closed
    // early pays nothing); the popup that asked for it stays open under it.
    if (engine::LocalAdsProvider* ads = engine::AdsService::get().local(); ads && ads->showing()) {
        ads->closeVideo();
        return;
    }
    // Panels leave at deactivation, so a dead entry is rare; it is skipped, not answered.
    while (!backBtnList.empty() && !backBtnList.back())
        backBtnList.pop_back();
    if (!backBtnList.empty()) {
        BackBtnUI* top = backBtnList.back().get();
        backBtnList.pop_back();
        top->disableCall();
    } else if (defualtBackBtn) {
        defualtBackBtn();
    }
}

namespace {
void react(const std::vector<engine::Ref<engine::GameObject>>& on,
           const std::vector<engine::Ref<engine::GameObject>>& off,
           const engine::Ref<engine::Button>& button) {
    for (const auto& go : on)
        if (go) go->setActive(true);
    for (const auto& go : off)
        if (go) go->setActive(false);
    if (engine::Button* b = button.get()) b->onClick();
}
}  // namespace

void BackBtnUI::awake() {
    enableCall.add([this] { react(enableOnList, enableOffList, enableBtn); }, this);
    disableCall.add([this] { react(disableOnList, disableOffList, disableBtn); }, this);
}

void BackBtnUI::onEnable() {
    if (BackBtnSystem* sys = system.get()) sys->addBackBtn(this);
    enableCall();
}

void BackBtnUI::onDisable() {
    if (BackBtnSystem* sys = system.get()) sys->removeBackBtn(this);
    // A panel going away with its scene must not switch objects on in the middle of teardown.
    if (gameObject().destroying()) return;
    enableCall();
}

void wireBackKey(engine::Scene& scene, BackBtnSystem& system) {
    scene.forEachObject([&](engine::GameObject& go) {
        for (BackBtnUI* panel : go.getComponents<BackBtnUI>())
            panel->system = &system;
    });
}

void wireBackKey(engine::GameObject& root, BackBtnSystem& system) {
    for (BackBtnUI* panel : root.getComponentsInChildren<BackBtnUI>(true))
        panel->system = &system;
}

}  // namespace toolkit
