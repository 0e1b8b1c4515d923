// The boot scene's screen: the logo and the game's name on a warm background, the network
// warning line, and the update offer with its two buttons.
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "toolkit/input/BackBtnSystem.h"
#include "ui/boot/LogoStart.h"
#include "ui/views/UiNames.h"
#include "ui/views/UiViews.h"
#include "ui/views/Widgets.h"

namespace ui::views {

namespace {

using engine::RectTransform;

constexpr engine::Color kBackground{1, 0.93f, 0.74f, 1};
constexpr engine::Color kWarning{0.78f, 0.2f, 0.12f, 1};

// The offer: a panel over a dim, "update" opens the store page, "later" goes on to the farm.
engine::GameObject* buildUpdateOffer(RectTransform* root, LogoStart& logo) {
    RectTransform* offer = stretched(names::kUpdatePopup, root);
    solid(offer, {0, 0, 0, 0.4f}, true);
    RectTransform* panel = centred("Panel", offer, {0, 0}, {880, 720});
    image(panel, "Ui/panel", true, false);
    label(centred("Title", panel, {0, 360 - 96}, {660, 90}), "업데이트 안내", 60);
    label(centred("Content", panel, {0, 40}, {760, 260}),
          "새로운 버전이 나왔습니다.\n스토어에서 업데이트해주세요.", 44)
        ->setLineSpacing(1.2f);
    const engine::Ref<LogoStart> ref(&logo);
    engine::Button* update = button(
        names::kUpdateButton, panel, {-200, -220}, {360, 140}, "Ui/btn_green",
        [ref] {
            if (LogoStart* l = ref.get()) l->appMaket();
        },
        &logo);
    shadowed(stretched("Label", RectTransform::of(update->gameObject())), "업데이트", 46);
    engine::Button* later = button(
        names::kNotUpdateButton, panel, {200, -220}, {360, 140}, "Ui/btn_grey",
        [ref] {
            if (LogoStart* l = ref.get()) l->notUpdate();
        },
        &logo);
    label(stretched("Label", RectTransform::of(later->gameObject())), "나중에", 46);
    offer->gameObject().setActive(false);
    return &offer->gameObject();
}

}  // namespace

LogoStart* buildBootScreen(engine::Scene& scene, const char* title) {
    engine::GameObject* canvas = engine::GameObject::create(names::kBootCanvas, scene);
    canvas->addComponent<engine::Canvas>();
    RectTransform* root = RectTransform::of(*canvas);
    solid(stretched("Background", root), kBackground);
    image(centred("Logo", root, {0, 180}, {600, 600}), "Ui/logo");
    label(centred("Title", root, {0, -220}, {900, 140}), title, 110, kBrown);
    engine::Text* warning =
        label(centred(names::kBootWarningText, root, {0, -620}, {1000, 80}), "", 44, kWarning);

    auto* logo = canvas->addComponent<LogoStart>();
    logo->alertText = warning;
    logo->updatePopup = buildUpdateOffer(root, *logo);

    // The boot music plays from the scene's start.
    auto* music = canvas->addComponent<engine::AudioSource>();
    music->setClip(engine::AudioClips::get().load("Sound/Bgm_basic"));
    music->setLoop(true);
    music->setPlayOnAwake(true);
    logo->audio = music;
    return logo;
}

}  // namespace ui::views
