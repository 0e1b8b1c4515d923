#include "app/BootScene.h"

#include "app/GameScenes.h"
#include "engine/core/GameObject.h"
#include "toolkit/net/SheetDownloader.h"
#include "toolkit/settings/GameSettings.h"
#include "ui/boot/LogoStart.h"
#include "ui/views/UiViews.h"

namespace app {

void placeBootScene(engine::Scene& scene) {
    ui::LogoStart* logo = ui::views::buildBootScreen(scene, kGameTitle);
    const toolkit::GameSettings& settings = toolkit::GameSettings::get();
    logo->dataUrl = settings.sheetLink;
    logo->exportHost = settings.exportHost;
    // The run's one downloader: it outlives the boot scene (a check may finish in the farm), so
    // a later boot finds the one an earlier boot placed.
    if (!settings.sheetLink.empty()) {
        toolkit::SheetDownloader* downloader = toolkit::SheetDownloader::Existing();
        if (!downloader)
            downloader = engine::GameObject::create("SheetDownloader", scene)
                             ->addComponent<toolkit::SheetDownloader>();
        logo->downloader = downloader;
    }
}

}  // namespace app
