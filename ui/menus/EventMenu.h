#pragma once
// The event menu: one-time gem gifts. Two reward opening the store page of another app (they need
// the network), one welcomes the player, one is the new-year gift, offered only before a cut-off
// day (a setting). A taken row shows its cover instead of its offer. The gems and the taken flag
// are booked by the model in one commit.
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "farm/host/ModelHost.h"
#include "ui/menus/MenuPopup.h"

namespace engine {
class GameObject;
}

namespace ui {

class EventMenu : public MenuPopup, public farm::ModelUser {
  public:
    // One row: which gift, its offer and its taken cover.
    struct Row {
        std::string itemTag;  // "QuillonDL", "FerrowDL", "StartGift", "NewYearGift2020"
        engine::Ref<engine::GameObject> rowObj, boardObj, hidenObj;
    };
    std::vector<Row> itemList;
    // Set by the scene builder from the settings.
    engine::DateTime newYearUntil;  // the new-year row is hidden from this moment on
    std::string storeAddress;       // the store's address; a promoted app's page is under it
    std::vector<std::pair<std::string, std::string>> promotedApps;  // row tag, store id

    // Shows each row as the books hold it; past the cut-off the new-year row is switched off for
    // the rest of the run.
    void init() override;
    void quillonDL();
    void ferrowDL();
    void startGift();
    void newYearGift2020();
    // The taken cover of the row with that tag.
    void changeBtn(const std::string& tagName);

    // What `state` lists: each row shown, and whether it was taken.
    struct RowView {
        std::string tag;
        bool taken = false;
        std::int64_t gems = 0;
    };
    std::vector<RowView> rows() const;

  private:
    void take(const std::string& tag);
};

// The gift a row tag names, or false for another tag.
bool eventGiftOf(const std::string& tag, farm::EventGift& out);

}  // namespace ui
