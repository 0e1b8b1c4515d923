/*
 * Requests go to the engine's download service, and running_ holds the ids of those under way so
 * that onDestroy can cancel them. An accepted request joins the list after it starts and leaves it
 * when its result arrives; a refused one never enters.
 */
#include "toolkit/net/SheetDownloader.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"

namespace toolkit {

void SheetDownloader::AwakeAfter() {
    SingletonSetting<SheetDownloader>::AwakeAfter();
    if (!isRegistered()) return;
    // One downloader serves the whole run: the boot scene's check may finish in the game scene.
    if (!gameObject().transform().parent()) gameObject().dontDestroyOnLoad();
}

void SheetDownloader::onDestroy() {
    // A callback must not reach into a downloader that is gone.
    for (engine::DownloadId id : running_)
        engine::Downloads::get().cancel(id);
    running_.clear();
    SingletonSetting<SheetDownloader>::onDestroy();
}

engine::DownloadLimits SheetDownloader::defaultLimits() {
    engine::DownloadLimits l;
    l.timeoutMs = 15000;
    l.maxBytes = kMaxSheetBytes;
    l.maxRedirects = 5;
    return l;
}

std::string SheetDownloader::errorText(const std::string& reason, const std::string& link) {
    return kErrorPrefix + reason + "\n" + link;
}

void SheetDownloader::readSheet(const std::string& link,
                                std::function<void(const std::string&)> callBack,
                                std::function<void()> failAction) {
    // The result callback is built before start returns the id, so both sides share one box that
    // is filled in afterwards; an id captured by value would stay 0 and never match in running_.
    auto id = std::make_shared<engine::DownloadId>(0);
    std::string why;
    *id = engine::Downloads::get().start(
        link,
        [this, id, link, callBack = std::move(callBack)](const engine::DownloadResult& r) {
            // Removed before the callback runs, so a callback that reads running() no longer
            // counts this download.
            std::erase(running_, *id);
            if (!callBack) return;
            callBack(r.ok ? r.body : errorText(r.error, link));
        },
        limits, &why);
    if (*id == 0) {
        engine::log().warning("SheetDownloader: cannot ask for '" + link + "': " + why);
        if (failAction) failAction();
        return;
    }
    running_.push_back(*id);
}

}  // namespace toolkit
