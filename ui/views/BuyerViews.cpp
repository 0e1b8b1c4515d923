// The buyer list column, its row template and the detail panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "farm/field/FieldLayout.h"
#include "toolkit/layout/ScrollParent.h"
#include "toolkit/layout/UI_ImageText.h"
#include "ui/buyers/BuyerDetailTop.h"
#include "ui/buyers/BuyerListTop.h"
#include "ui/buyers/BuyerRequestInfo.h"
#include "ui/views/UiNames.h"
#include "ui/views/UiViews.h"
#include "ui/views/Widgets.h"

namespace ui::views {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

// The column: left side of the screen, under the gauges, as wide as the field leaves it.
constexpr Vec2 kListTopLeft{farm::field::kBuyerListLeft, -farm::field::kTopPanelsHeight};
// The width comes from the row size, so a row fills the column from side to side.
constexpr Vec2 kListSize{kBuyerRowSize.x, 1280};
// Stops the build when the row's width and the strip the field leaves free drift apart; change the
// two together.
static_assert(kBuyerRowSize.x == farm::field::kBuyerListWidth, "the field keeps clear of the list");
constexpr Color kVipTint{0.84f, 0.74f, 1, 1};
constexpr Color kDetailBack{0.3f, 0.2f, 0.12f, 0.94f};
// buildBuyerDetail writes the same three colour values out for its own shortage line, so a new
// shade has to be set in both places.
constexpr Color kShortRed{0.72f, 0.28f, 0.18f, 1};

// The pivot is on the left edge, so position.x is where the text begins and width is the room to
// its right. The text starts empty.
Text* leftText(RectTransform* parent, const char* name, Vec2 position, float width, float size) {
    return label(widget(name, parent, {0.5f, 0.5f}, position, {width, 44}, {0, 0.5f}), "", size,
                 views::kBrown, engine::TextAlign::MiddleLeft);
}

engine::Ref<GameObject> ref(RectTransform* rt) {
    return &rt->gameObject();
}

// A speech bubble over the whole row for the thank-you or farewell line: one line, drawn smaller
// when it is long, never broken inside a word.
struct Bubble {
    // The rect is what the row's arrays take, to show or hide the bubble as a whole; the line is
    // handed over separately for its words.
    RectTransform* rect;
    Text* line;
};

Bubble bubble(RectTransform* row, const char* name, Color tint) {
    RectTransform* b = stretched(name, row, 6);
    image(b, "Ui/row", false, false)->setColor(tint);
    Text* line = label(stretched("Line", b, 10), "", 32);
    line->setShrinkToFit(true, 0.6f);
    return {b, line};
}

// One row, 196 x 152: the buyer's picture on the left (it opens the detail), the eggs asked for
// and the price on the right, and along the bottom "달걀 부족" or, once the stock covers the
// request, the sell button's label. The whole right part turns into the sell button.
void buildRow(GameObject& root) {
    // The component comes first because the handlers below hold a reference to it and each part
    // built here is filed in one of its fields. Those fields are the row's only link to its
    // widgets, so a new part that depends on the row's state must be added to the matching array.
    auto* row = root.addComponent<BuyerRequestInfo>();
    RectTransform* rt = RectTransform::of(root);
    rt->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, kBuyerRowSize);
    row->rectTran = rt;

    // Drawn over the whole row so a drag anywhere on it scrolls the list.
    RectTransform* basicBg = stretched("BgBasic", rt, 3);
    image(basicBg, "Ui/row", true, false);
    RectTransform* vipBg = stretched("BgVip", rt, 3);
    image(vipBg, "Ui/row", true, false)->setColor(kVipTint);
    row->basicArr = {ref(basicBg)};

    // Positions count from the row's centre, whose left edge is at -98. The picture spans -92 to
    // -16, which leaves 6 pixels at the edge and keeps it left of the request lines.
    RectTransform* picture = centred(names::kBuyerDetailButton, rt, {-54, 14}, {76, 76});
    row->buyerImage = image(picture, "Buyer/buyer1", true);
    // The handler goes through a Ref and checks it, so a press that finds the row gone does
    // nothing.
    picture->gameObject().addComponent<engine::Button>()->onClick.add(
        [r = engine::Ref<BuyerRequestInfo>(row)] {
            if (BuyerRequestInfo* p = r.get()) p->detailBtn();
        },
        row);
    // Built after the picture, so it lies over the picture's top edge: the tag spans y 45 to 71
    // and the picture ends at 52.
    RectTransform* vipTag = centred("VipTag", rt, {-62, 58}, {64, 26});
    image(vipTag, "Ui/row", false, false)->setColor(Color{1, 0.8f, 0.22f, 1});
    label(stretched("Label", vipTag), "VIP", 20, Color{0.36f, 0.16f, 0.42f, 1});

    // One parent for what disappears when the buyer is served or leaves, so it is filed in both
    // arrays below. The picture and the VIP tag hang on the row itself and don't go with it.
    RectTransform* info = stretched("Info", rt);
    row->saleUnactiveArr = {ref(info)};
    row->failUnactiveArr = {ref(info)};
    // Inside the part that goes at the farewell, so a sold row loses its ready mark too.
    RectTransform* saleOn = centred("SaleOn", info, {-26, -22}, {36, 36});
    image(saleOn, "UI/clear");
    row->saleOnIcon = &saleOn->gameObject();

    // Under the request lines: the right part turns into the sell button.
    engine::Button* sell = button(
        names::kBuyerSellButton, info, {28, -4}, {132, 136}, "Ui/btn_green",
        [r = engine::Ref<BuyerRequestInfo>(row)] {
            if (BuyerRequestInfo* p = r.get()) p->sellBtn();
        },
        row);
    RectTransform* sellRt = RectTransform::of(sell->gameObject());
    // Measured from the button's centre, which is at -4 in the row: -4 - 46 = -50, the same height
    // as the shortage label, so either text appears in the same place.
    shadowed(centred("Label", sellRt, {0, -46}, {120, 34}), "판매", 28);
    row->saleUIArr = {ref(sellRt)};
    // Clear of the row's bottom edge, under the picture.
    RectTransform* shortTag = centred("ShortTag", info, {0, -50}, {180, 30});
    label(shortTag, "달걀 부족", 24, kShortRed);
    row->requestUIArr = {ref(shortTag)};

    // Built after the sell button, so the amount and price stay visible on top of the green.
    RectTransform* list = stretched("List", info);
    row->buyListViewArr = {ref(list)};
    auto* eggSet = list->gameObject().addComponent<toolkit::UI_ImageText>();
    eggSet->image = image(centred("Icon", list, {2, 40}, {26, 32}), "Egg/egg_base");
    Text* amount = leftText(list, "Amount", {18, 40}, 74, 28);
    eggSet->text = amount;
    row->eggUiSet = eggSet;
    // This is the same Text that eggSet holds, so a write through either field changes the one
    // label.
    row->stateText = amount;
    image(centred("Coin", list, {2, 6}, {28, 28}), "Ui/coin_on");
    row->priceText = leftText(list, "Price", {18, 6}, 74, 28);

    // Clear of the sell button's label, which stays readable under it.
    RectTransform* detail = centred("Detail", info, {28, 16}, {132, 88});
    image(detail, "Ui/row", false, false)->setColor(kDetailBack);
    label(centred("AmountLabel", detail, {-38, 22}, {48, 34}), "요청", 22, views::kCream);
    row->detailAmount = leftText(detail, "DetailAmount", {-12, 22}, 74, 26);
    // leftText makes brown text, which would be lost on this dark back. The price is recoloured
    // here once, while the amount's colour is handed to the row as a value.
    row->coveredAmountColor = views::kCream;
    label(centred("PriceLabel", detail, {-38, -18}, {48, 34}), "가격", 22, views::kCream);
    row->detailPrice = leftText(detail, "DetailPrice", {-12, -18}, 74, 26);
    row->detailPrice->setColor(views::kCream);
    row->detailViewArr = {ref(detail)};
    // The back key goes through the row's own offDetail rather than hiding the object directly.
    closedByBackKey(
        detail,
        [r = engine::Ref<BuyerRequestInfo>(row)] {
            if (BuyerRequestInfo* p = r.get()) p->offDetail();
        },
        row);

    RectTransform* gauge = centred("VipGauge", info, {32, 66}, {112, 8});
    solid(gauge, Color{0.25f, 0.16f, 0.1f, 0.6f});
    RectTransform* fill = stretched("Fill", gauge, 1);
    engine::Image* fillImage = solid(fill, Color{1, 0.55f, 0.15f, 1});
    // A filled image is cut off by its fill amount and keeps its rectangle, so the bar can shrink
    // without any layout change.
    fillImage->setType(engine::Image::Type::Filled);
    fillImage->setFillMethod(engine::Image::FillMethod::Horizontal);
    row->vipTimeImage = fillImage;
    // The gauge is a child of info and vanishes with it; the background and the tag are not, so
    // they depend on this array alone.
    row->vipArr = {ref(vipBg), ref(vipTag), ref(gauge)};

    // Both bubbles hang on the row, not on info, so they can show while info is hidden. Being
    // built last, they also cover the picture.
    const Bubble thanks = bubble(rt, "Thanks", Color{1, 1, 1, 1});
    row->lastSucceseText = thanks.line;
    row->saleActiveArr = {ref(thanks.rect)};
    const Bubble farewell = bubble(rt, "Farewell", Color{0.82f, 0.82f, 0.86f, 1});
    row->lastfailText = farewell.line;
    row->failActiveArr = {ref(farewell.rect)};
}

}  // namespace

// Holds the build function rather than a finished row; buildRow puts the component and its widgets
// on the root it is given.
engine::Prefab buyerRowPrefab() {
    engine::Prefab prefab;
    prefab.name = "BuyerRow";
    prefab.active = false;
    prefab.build = buildRow;
    return prefab;
}

BuyerListTop* buildBuyerList(RectTransform* parent) {
    RectTransform* view =
        widget(names::kBuyerList, parent, {0, 1}, kListTopLeft, kListSize, {0, 1});
    auto* scroll = view->gameObject().addComponent<engine::ScrollRect>();
    RectTransform* content =
        widget(names::kBuyerListContent, view, {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    // The anchors span the view's top edge, so a size delta of 0 in x means exactly the view's
    // width. In y it means no height yet: the content has to be given one before there is anything
    // to scroll.
    content->setAnchors({0, 1}, {1, 1});
    content->setSizeDelta({0, 0});
    scroll->setContent(content);

    auto* layout = view->gameObject().addComponent<toolkit::ScrollParent>();
    layout->contentRect = content;
    auto* list = view->gameObject().addComponent<BuyerListTop>();
    list->buyerRequestPrefab = buyerRowPrefab();
    // The same constant that buildRow sizes the row with, so the spacing the list works with
    // matches what is drawn.
    list->buyerRequestSize = kBuyerRowSize;
    list->content = content;
    list->scrollParent = layout;

    RectTransform* header =
        widget("BuyerListHeader", content, {0.5f, 1}, {0, 0}, {kBuyerRowSize.x, 56}, {0.5f, 1});
    image(centred("Bg", header, {0, 0}, {kBuyerRowSize.x - 40, 48}), "Ui/row", false, false)
        ->setColor(Color{1, 0.92f, 0.75f, 0.95f});
    label(centred("Title", header, {0, 0}, {kBuyerRowSize.x - 40, 48}), "손님", 30);
    // The header and the next-buyer tile are both built at the content's top, at the same spot;
    // topRectArr and botRectArr hand them over as separate groups.
    list->topRectArr = {header};

    RectTransform* coming =
        widget(names::kBuyerComing, content, {0.5f, 1}, {0, 0}, {kBuyerRowSize.x, 96}, {0.5f, 1});
    image(stretched("Bg", coming, 6), "Ui/row", false, false)->setColor(Color{1, 1, 1, 0.75f});
    RectTransform* dial = centred("Dial", coming, {-56, 0}, {72, 72});
    image(dial, "Ui/btn_round")->setColor(Color{0.7f, 0.66f, 0.6f, 1});
    // The same round picture as the grey dial beneath it, so the part not yet filled shows as
    // grey.
    engine::Image* sweep = image(stretched("Sweep", dial), "Ui/btn_round");
    sweep->setColor(Color{0.45f, 0.8f, 0.3f, 1});
    sweep->setType(engine::Image::Type::Filled);
    sweep->setFillMethod(engine::Image::FillMethod::Radial360);
    sweep->setFillOrigin(2);
    list->comingGaugeImage = sweep;
    // Added to the dial after the sweep, so the text stays readable on top of it.
    list->comingText = shadowed(centred(names::kBuyerComingText, dial, {0, 0}, {66, 56}), "", 32);
    label(widget("Label", coming, {0.5f, 0.5f}, {-14, 0}, {104, 72}, {0, 0.5f}), "다음\n손님", 26,
          views::kBrown, engine::TextAlign::MiddleLeft)
        ->setLineSpacing(1.05f);
    list->comingRect = coming;
    list->botRectArr = {coming};
    return list;
}

BuyerDetailTop* buildBuyerDetail(RectTransform* parent) {
    // The root has no size and only carries the component; everything visible is in the panel
    // below it.
    RectTransform* root = widget(names::kBuyerDetail, parent, {0, 1}, {0, 0}, {0, 0});
    auto* detail = root->gameObject().addComponent<BuyerDetailTop>();
    RectTransform* panel = centred("Panel", root, {300, 0}, {320, 200});
    detail->checkRayImage = image(panel, "Ui/row", true, false);
    label(centred("Label", panel, {-60, 50}, {160, 44}), "보유 달걀", 28);
    detail->eggNowUiText = leftText(panel, "EggNow", {30, 50}, 120, 32);
    RectTransform* shortTag = centred("ShortTag", panel, {0, -40}, {280, 60});
    label(shortTag, "달걀이 모자라요", 30, Color{0.72f, 0.28f, 0.18f, 1});
    detail->requestUIArr = {ref(shortTag)};
    // Shares its centre with the shortage line above. The two are filed in different arrays, and
    // showing both at once would draw one over the other.
    engine::Button* sell = button(
        names::kBuyerDetailSellButton, panel, {0, -40}, {240, 80}, "Ui/btn_green",
        [d = engine::Ref<BuyerDetailTop>(detail)] {
            if (BuyerDetailTop* p = d.get()) p->salesBtn();
        },
        detail);
    shadowed(centred("Label", RectTransform::of(sell->gameObject()), {0, 0}, {220, 60}), "판매",
             34);
    detail->saleUIArr = {&sell->gameObject()};
    detail->buyTopRectTran = panel;
    closedByBackKey(
        panel,
        [d = engine::Ref<BuyerDetailTop>(detail)] {
            if (BuyerDetailTop* p = d.get()) p->offBuyerDetail();
        },
        detail);
    // Only the panel is switched off. The root stays active, so the component on it isn't disabled
    // along with the panel.
    panel->gameObject().setActive(false);
    return detail;
}

}  // namespace ui::views
