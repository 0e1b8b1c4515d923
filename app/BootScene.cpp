#include "app/BootScene.h"

#include "app/GameScenes.h"
#include "toolkit/settings/GameSettings.h"
#include "ui/boot/LogoStart.h"
#include "ui/views/UiViews.h"

namespace app {

void placeBootScene(engine::Scene& scene) {
    ui::LogoStart* logo = ui::views::buildBootScreen(scene, kGameTitle);
    const toolkit::GameSettings& settings = toolkit::GameSettings::get();
    logo->dataUrl = settings.sheetLink;
    logo->exportHost = settings.exportHost;
}

}  // namespace app
