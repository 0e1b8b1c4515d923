#pragma once
// The game's document download: one manager that outlives scene loads and fetches a text (the
// version sheet, exported as CSV) for whoever asks, each download with its own callback.
//
// The callback gets the document, or, when the download failed (no network, an error status, a
// time or size limit), the text "Error downloading : " + the reason + "\n" + the link; callers
// that expect a document must recognise it. Only a request that cannot even be made (an address
// that is none, a scheme other than http or https) runs the failure action instead, at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/net/Downloads.h"
#include "toolkit/singleton/Singleton.h"

namespace toolkit {

class SheetDownloader : public SingletonSetting<SheetDownloader> {
  public:
    static constexpr const char* kErrorPrefix = "Error downloading : ";
    // A version sheet is a few lines; a few hundred kilobytes is far more than any sheet.
    static constexpr std::size_t kMaxSheetBytes = 256 * 1024;

    // The bounds of every download this manager starts.
    engine::DownloadLimits limits = defaultLimits();

    void AwakeAfter() override;
    void onDestroy() override;

    // Starts the download and returns at once; several may run together.
    void readSheet(const std::string& link, std::function<void(const std::string&)> callBack,
                   std::function<void()> failAction);

    // The text the callback gets for a failed download.
    static std::string errorText(const std::string& reason, const std::string& link);
    static engine::DownloadLimits defaultLimits();

    std::size_t running() const { return running_.size(); }

  private:
    std::vector<engine::DownloadId> running_;
};

}  // namespace toolkit
