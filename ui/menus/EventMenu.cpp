/*
 * Draws the one-time gifts as rows and grants them. A row is tied to its gift only by its text
 * tag, which eventGiftOf turns into the model's gift; a row with an unknown tag is skipped. The
 * row buttons all go through take, which covers the row only after the model has accepted the
 * gift.
 */
#include "ui/menus/EventMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "toolkit/net/StoreLinks.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/util/Toasts.h"

namespace ui {

// On a miss out keeps its old value, so a caller must check the result before using it.
bool eventGiftOf(const std::string& tag, farm::EventGift& out) {
    using G = farm::EventGift;
    const std::pair<const char*, G> gifts[] = {{"QuillonDL", G::QuillonDL},
                                               {"FerrowDL", G::FerrowDL},
                                               {"StartGift", G::StartGift},
                                               {"NewYearGift2020", G::NewYear2020}};
    for (const auto& [name, g] : gifts)
        if (tag == name) {
            out = g;
            return true;
        }
    return false;
}

void EventMenu::init() {
    const farm::FarmModel& m = model();
    // The cut-off moment itself already counts as past, since now is then no longer less than
    // newYearUntil.
    const bool pastNewYear = !(engine::now() < newYearUntil);
    for (Row& row : itemList) {
        farm::EventGift g{};
        if (!eventGiftOf(row.itemTag, g)) continue;
        if (g == farm::EventGift::NewYear2020 && pastNewYear) {
            if (engine::GameObject* go = row.rowObj.get()) go->setActive(false);
            continue;
        }
        if (m.eventTaken(g)) changeBtn(row.itemTag);
    }
    hideUntilOpened();
}

// Stops at the first match, so a tag must appear only once in itemList.
void EventMenu::changeBtn(const std::string& tagName) {
    for (Row& row : itemList) {
        if (row.itemTag != tagName) continue;
        if (engine::GameObject* go = row.hidenObj.get()) go->setActive(true);
        if (engine::GameObject* go = row.boardObj.get()) go->setActive(false);
        return;
    }
}

void EventMenu::quillonDL() {
    take("QuillonDL");
}
void EventMenu::ferrowDL() {
    take("FerrowDL");
}
void EventMenu::startGift() {
    take("StartGift");
}
void EventMenu::newYearGift2020() {
    take("NewYearGift2020");
}

void EventMenu::take(const std::string& tag) {
    farm::EventGift g{};
    if (!eventGiftOf(tag, g)) return;
    farm::FarmModel& m = model();
    if (m.eventTaken(g)) return;
    const farm::Outcome taken = m.takeEventGift(g, engine::device().networkReachable());
    if (!taken) {
        // Testing the first character lets a refusal with an empty text pass without a toast.
        if (const char* toast = farm::refusalToast(taken.refusal); *toast)
            toolkit::showToast(toast);
        return;
    }
    changeBtn(tag);
    // Reached only once the gift is booked, so a refusal opens no store page. A tag with no store
    // id in promotedApps keeps its gift and opens nothing.
    if (farm::FarmModel::eventNeedsNetwork(g)) {
        for (const auto& [rowTag, storeId] : promotedApps)
            if (rowTag == tag && !storeId.empty())
                engine::device().openLink(toolkit::storePageAddress(storeAddress, storeId));
    }
    if (toolkit::SoundManager* sound = ctx().sounds.get())
        sound->callSound("SoundBank", "BUYER_sale");
}

std::vector<EventMenu::RowView> EventMenu::rows() const {
    std::vector<RowView> out;
    const farm::FarmModel* m = modelOrNull();
    for (const Row& row : itemList) {
        farm::EventGift g{};
        const engine::GameObject* go = row.rowObj.get();
        // A row without a row object still counts as shown; an inactive one, such as the new-year
        // row after the cut-off, is left out. Without a model the list is empty.
        if (!m || !eventGiftOf(row.itemTag, g) || (go && !go->activeSelf())) continue;
        out.push_back({row.itemTag, m->eventTaken(g), farm::FarmModel::eventGems(g)});
    }
    return out;
}

}  // namespace ui
