#pragma once
// The boot scene: the logo with its music; on a first run (the tutorial never finished) every
// save is wiped in one commit; the version sheet is downloaded and the update offer shown when
// it does not list the running version; then the farm loads in the background while the music
// fades out. With no version sheet set the check is skipped (logged) and the farm follows the
// wait.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace toolkit {
class SheetDownloader;
}

namespace ui {

class LogoStart : public engine::Component {
  public:
    static constexpr int kGameSceneIndex = 1;
    static constexpr float kCheckDelay = 1.5f;
    static constexpr const char* kNetworkWarning = "네트워크 연결을 확인해주세요";

    float delayTime =
        1;  // from the farm being ready to its activation; the music fades in 0.9 of it
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<engine::GameObject> updatePopup;
    engine::Ref<engine::Text> alertText;
    std::string dataUrl;     // the version sheet's sharing link (a setting); empty: no check
    std::string exportHost;  // where the sheet is exported from (a setting)
    // The run's sheet downloader (set by the boot scene's builder when there is a sheet).
    engine::Ref<toolkit::SheetDownloader> downloader;

    void awake() override;
    void onApplicationFocus(bool focused) override;

    void versionCheck();
    void versionCheckCallBack(const std::string& msg);
    // The update offer's two buttons.
    void appMaket();
    void notUpdate();

    // What the scene is doing, for scripts and tests.
    enum class Phase { Waiting, Checking, Offer, Loading };
    Phase phase() const;
    bool sceneChangeStarted() const { return isSceneChange_; }
    const std::string& readUrl() const { return readUrl_; }
    int checks() const { return checks_; }

  private:
    void firstRunWipe();
    void startSceneChange();
    engine::Routine waitThenCheck();
    engine::Routine sceneChange();
    void setWarning(const char* text);

    float delayTemp_ = 0;
    bool isReady_ = true;
    bool isSceneChange_ = false;
    bool checking_ = false;
    int checks_ = 0;
    std::string readUrl_;
};

}  // namespace ui
