// The buyer list column, its row template and the detail panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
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

// The column: left side of the field, under the gauges, clear of the menu buttons on the right.
constexpr Vec2 kListTopLeft{14, -234};
constexpr Vec2 kListSize{kBuyerRowSize.x, 980};
constexpr Color kVipTint{0.84f, 0.74f, 1, 1};
constexpr Color kDetailBack{0.3f, 0.2f, 0.12f, 0.94f};

Text* leftText(RectTransform* parent, const char* name, Vec2 position, float width, float size) {
    return label(widget(name, parent, {0.5f, 0.5f}, position, {width, 46}, {0, 0.5f}), "", size,
                 views::kBrown, engine::TextAlign::MiddleLeft);
}

engine::Ref<GameObject> ref(RectTransform* rt) {
    return &rt->gameObject();
}

// A speech bubble over the row's right part, for the thank-you or farewell line.
struct Bubble {
    RectTransform* rect;
    Text* line;
};

Bubble bubble(RectTransform* row, const char* name, Color tint) {
    RectTransform* b = centred(name, row, {54, 0}, {172, 108});
    image(b, "Ui/row", false, false)->setColor(tint);
    Text* line = label(stretched("Line", b, 10), "", 30);
    line->setWrap(true);
    return {b, line};
}

void buildRow(GameObject& root) {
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

    RectTransform* picture = centred(names::kBuyerDetailButton, rt, {-84, 2}, {108, 108});
    row->buyerImage = image(picture, "Buyer/buyer1", true);
    picture->gameObject().addComponent<engine::Button>()->onClick.add(
        [r = engine::Ref<BuyerRequestInfo>(row)] {
            if (BuyerRequestInfo* p = r.get()) p->detailBtn();
        },
        row);
    RectTransform* vipTag = centred("VipTag", rt, {-108, 46}, {66, 30});
    image(vipTag, "Ui/row", false, false)->setColor(Color{1, 0.8f, 0.22f, 1});
    label(stretched("Label", vipTag), "VIP", 22, Color{0.36f, 0.16f, 0.42f, 1});

    RectTransform* info = stretched("Info", rt);
    row->saleUnactiveArr = {ref(info)};
    row->failUnactiveArr = {ref(info)};
    // Inside the part that goes at the farewell, so a sold row loses its ready mark too.
    RectTransform* saleOn = centred("SaleOn", info, {-54, -38}, {46, 46});
    image(saleOn, "UI/clear");
    row->saleOnIcon = &saleOn->gameObject();

    // Under the request lines: the whole right part turns into the sell button.
    engine::Button* sell = button(
        names::kBuyerSellButton, info, {54, 0}, {170, 118}, "Ui/btn_green",
        [r = engine::Ref<BuyerRequestInfo>(row)] {
            if (BuyerRequestInfo* p = r.get()) p->selesBtn();
        },
        row);
    RectTransform* sellRt = RectTransform::of(sell->gameObject());
    shadowed(centred("Label", sellRt, {0, -38}, {160, 40}), "판매", 30);
    row->saleUIArr = {ref(sellRt)};
    RectTransform* shortTag = centred("ShortTag", info, {54, -40}, {170, 38});
    label(shortTag, "달걀 부족", 26, Color{0.72f, 0.28f, 0.18f, 1});
    row->requestUIArr = {ref(shortTag)};

    RectTransform* list = stretched("List", info);
    row->buyListViewArr = {ref(list)};
    auto* eggSet = list->gameObject().addComponent<toolkit::UI_ImageText>();
    eggSet->image = image(centred("Icon", list, {-12, 34}, {34, 42}), "Egg/egg_base");
    Text* amount = leftText(list, "Amount", {12, 34}, 128, 31);
    eggSet->text = amount;
    row->eggUiSet = eggSet;
    row->stateText = amount;
    image(centred("Coin", list, {-12, -4}, {36, 36}), "Ui/coin_on");
    row->priceText = leftText(list, "Price", {12, -4}, 128, 31);

    RectTransform* detail = centred("Detail", info, {54, 0}, {172, 118});
    image(detail, "Ui/row", false, false)->setColor(kDetailBack);
    label(centred("AmountLabel", detail, {-50, 22}, {60, 40}), "요청", 24, views::kCream);
    row->detailAmount = leftText(detail, "DetailAmount", {-16, 22}, 100, 30);
    label(centred("PriceLabel", detail, {-50, -22}, {60, 40}), "가격", 24, views::kCream);
    row->detailPrice = leftText(detail, "DetailPrice", {-16, -22}, 100, 30);
    row->detailPrice->setColor(views::kCream);
    row->detailViewArr = {ref(detail)};
    closedByBackKey(
        detail,
        [r = engine::Ref<BuyerRequestInfo>(row)] {
            if (BuyerRequestInfo* p = r.get()) p->offDetatil();
        },
        row);

    RectTransform* gauge = centred("VipGauge", info, {0, -57}, {262, 10});
    solid(gauge, Color{0.25f, 0.16f, 0.1f, 0.6f});
    RectTransform* fill = stretched("Fill", gauge, 1);
    engine::Image* fillImage = solid(fill, Color{1, 0.55f, 0.15f, 1});
    fillImage->setType(engine::Image::Type::Filled);
    fillImage->setFillMethod(engine::Image::FillMethod::Horizontal);
    row->vipTimeImage = fillImage;
    row->vipArr = {ref(vipBg), ref(vipTag), ref(gauge)};

    const Bubble thanks = bubble(rt, "Thanks", Color{1, 1, 1, 1});
    row->lastSucceseText = thanks.line;
    row->saleActiveArr = {ref(thanks.rect)};
    const Bubble farewell = bubble(rt, "Farewell", Color{0.82f, 0.82f, 0.86f, 1});
    row->lastfailText = farewell.line;
    row->failActiveArr = {ref(farewell.rect)};
}

}  // namespace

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
    content->setAnchors({0, 1}, {1, 1});
    content->setSizeDelta({0, 0});
    scroll->setContent(content);

    auto* layout = view->gameObject().addComponent<toolkit::ScrollParent>();
    layout->contentRect = content;
    auto* list = view->gameObject().addComponent<BuyerListTop>();
    list->buyerRequestPrefab = buyerRowPrefab();
    list->buyerRequestSize = kBuyerRowSize;
    list->content = content;
    list->scrollParent = layout;

    RectTransform* header =
        widget("BuyerListHeader", content, {0.5f, 1}, {0, 0}, {kBuyerRowSize.x, 56}, {0.5f, 1});
    image(centred("Bg", header, {0, 0}, {kBuyerRowSize.x - 40, 48}), "Ui/row", false, false)
        ->setColor(Color{1, 0.92f, 0.75f, 0.95f});
    label(centred("Title", header, {0, 0}, {kBuyerRowSize.x - 40, 48}), "손님", 32);
    list->topRectArr = {header};

    RectTransform* coming =
        widget(names::kBuyerComing, content, {0.5f, 1}, {0, 0}, {kBuyerRowSize.x, 96}, {0.5f, 1});
    image(stretched("Bg", coming, 6), "Ui/row", false, false)->setColor(Color{1, 1, 1, 0.75f});
    RectTransform* dial = centred("Dial", coming, {-90, 0}, {78, 78});
    image(dial, "Ui/btn_round")->setColor(Color{0.7f, 0.66f, 0.6f, 1});
    engine::Image* sweep = image(stretched("Sweep", dial), "Ui/btn_round");
    sweep->setColor(Color{0.45f, 0.8f, 0.3f, 1});
    sweep->setType(engine::Image::Type::Filled);
    sweep->setFillMethod(engine::Image::FillMethod::Radial360);
    sweep->setFillOrigin(2);
    list->comingGaugeImage = sweep;
    list->comingText = shadowed(centred(names::kBuyerComingText, dial, {0, 0}, {78, 60}), "", 34);
    label(widget("Label", coming, {0.5f, 0.5f}, {-40, 0}, {170, 50}, {0, 0.5f}), "다음 손님", 30,
          views::kBrown, engine::TextAlign::MiddleLeft);
    list->comingRect = coming;
    list->botRectArr = {coming};
    return list;
}

BuyerDetailTop* buildBuyerDetail(RectTransform* parent) {
    RectTransform* root = widget(names::kBuyerDetail, parent, {0, 1}, {0, 0}, {0, 0});
    auto* detail = root->gameObject().addComponent<BuyerDetailTop>();
    RectTransform* panel = centred("Panel", root, {300, 0}, {320, 200});
    detail->checkRayImage = image(panel, "Ui/row", true, false);
    label(centred("Label", panel, {-60, 50}, {160, 44}), "보유 달걀", 28);
    detail->eggNowUiText = leftText(panel, "EggNow", {30, 50}, 120, 32);
    RectTransform* shortTag = centred("ShortTag", panel, {0, -40}, {280, 60});
    label(shortTag, "달걀이 모자라요", 30, Color{0.72f, 0.28f, 0.18f, 1});
    detail->requestUIArr = {ref(shortTag)};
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
    panel->gameObject().setActive(false);
    return detail;
}

}  // namespace ui::views
