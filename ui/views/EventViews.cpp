// The event menu: four gift rows on a menu panel, each an offer (text, gems, a button) with a
// taken cover over it.
#include <string>

#include "engine/core/GameObject.h"
#include "ui/menus/EventMenu.h"
#include "ui/views/UiNames.h"
#include "ui/views/UiViews.h"
#include "ui/views/Widgets.h"

namespace ui::views {

namespace {

using engine::RectTransform;
using engine::Vec2;

constexpr float kPanelWidth = 1000;
// Room for four rows: 190 + 4 * 210 = 1030 of 1160. A fifth would need 1240, so adding an offer
// means raising this height.
constexpr float kPanelHeight = 1160;
constexpr float kRowPitch = 210;
constexpr float kHeaderHeight = 190;

struct GiftRowLook {
    const char* tag;
    const char* title;
    const char* detail;
    // The menu's method for this gift; holding it in the table lets one loop wire the buttons.
    void (EventMenu::*take)();
};

// The tag goes into the row's name, the button's name and the menu's item list, so it must be
// unique. The gem amounts are display text here; no number is passed to the menu.
constexpr GiftRowLook kRows[] = {
    {"QuillonDL", "추천 게임 설치 선물", "스토어 페이지를 열면 보석 1000개", &EventMenu::quillonDL},
    {"FerrowDL", "추천 게임 설치 선물 2", "스토어 페이지를 열면 보석 1000개", &EventMenu::ferrowDL},
    {"StartGift", "시작 선물", "새 농장주에게 보석 500개", &EventMenu::startGift},
    {"NewYearGift2020", "새해 선물", "새해 맞이 보석 2020개", &EventMenu::newYearGift2020},
};

}  // namespace

EventMenu* buildEventMenu(RectTransform* parent) {
    RectTransform* panel = centred(names::kEventMenu, parent, {0, 0}, {kPanelWidth, kPanelHeight});
    image(panel, "Ui/menu_panel", true, false);
    label(centred("Title", panel, {0, kPanelHeight / 2 - 96}, {kPanelWidth - 260, 90}), "이벤트",
          60);
    auto* menu = panel->gameObject().addComponent<EventMenu>();
    engine::Button* close = button(
        names::kEventCloseButton, panel, {kPanelWidth / 2 - 80, kPanelHeight / 2 - 80}, {112, 112},
        "Ui/btn_close",
        [ref = engine::Ref<EventMenu>(menu)] {
            if (EventMenu* m = ref.get()) m->closeBtn();
        },
        menu);
    closedByBackKey(panel, close);

    int i = 0;
    for (const GiftRowLook& look : kRows) {
        // Row centres run down from the header: 580 - 190 - 105 = 285, then 75, -135 and -345.
        const float y = kPanelHeight / 2 - kHeaderHeight - kRowPitch / 2 - kRowPitch * float(i++);
        RectTransform* row = centred(std::string(names::kEventRowPrefix) + look.tag, panel, {0, y},
                                     {920, kRowPitch - 14});
        image(row, "Ui/row", false, false);
        image(centred("Icon", row, {-380, 0}, {110, 110}), "Ui/gem_on");
        label(widget(names::kRowTitle, row, {0.5f, 0.5f}, {-310, 36}, {440, 60}, {0, 0.5f}),
              look.title, 38, kBrown, engine::TextAlign::MiddleLeft);
        label(widget("Detail", row, {0.5f, 0.5f}, {-310, -34}, {440, 50}, {0, 0.5f}), look.detail,
              28, engine::Color{0.45f, 0.32f, 0.2f, 1}, engine::TextAlign::MiddleLeft);

        // The board wraps the button so that the offer can be switched as one object. The cover
        // made below has the same place and size and, being made later, lies over it.
        RectTransform* board = centred("Board", row, {320, 0}, {230, 130});
        engine::Button* take = button(
            std::string(names::kEventTakePrefix) + look.tag, board, {0, 0}, {230, 130},
            "Ui/btn_green",
            [ref = engine::Ref<EventMenu>(menu), fn = look.take] {
                if (EventMenu* m = ref.get()) (m->*fn)();
            },
            menu);
        shadowed(stretched("Label", RectTransform::of(take->gameObject())), "받기", 40);

        RectTransform* cover = centred("Cover", row, {320, 0}, {230, 130});
        image(cover, "Ui/btn_grey", false, false);
        shadowed(stretched("Label", cover), "받기 완료", 36);
        // A gift starts out as not yet taken; the menu holds the cover and can show it.
        cover->gameObject().setActive(false);

        // Ties the tag to its row, board and cover, in that order, so that a gift can be found by
        // tag and the right objects switched.
        menu->itemList.push_back(
            {look.tag, &row->gameObject(), &board->gameObject(), &cover->gameObject()});
    }
    return menu;
}

}  // namespace ui::views
