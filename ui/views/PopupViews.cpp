// The popups, the dimmed background and the toast.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "farm/controller/GameManager.h"
#include "ui/buyers/VipBuyerPopup.h"
#include "ui/chickens/ChickenOpenPopup.h"
#include "ui/chickens/RandomChickenBoxPopup.h"
#include "ui/common/AlertPopup.h"
#include "ui/common/UIManager.h"
#include "ui/reward/BuffPopup.h"
#include "ui/reward/DroneItemPopup.h"
#include "ui/views/UiNames.h"
#include "ui/views/UiViews.h"
#include "ui/views/Widgets.h"

namespace ui::views {

namespace {

using engine::RectTransform;
using engine::Text;
using engine::Vec2;

constexpr Vec2 kPanelSize{900, 1040};
// Two of these at x = -205 and 205 span -400 to -10 and 10 to 400, which leaves 20 between them
// and 50 to the edges of a 900 wide panel.
constexpr Vec2 kOfferButtonSize{390, 170};
// With a button height of 170 the row reaches down to -435, inside the panel's lower edge at -520.
constexpr float kButtonRowY = -350;

// Makes the panel and title shared by the popups here. The popup's component is not added; each
// builder adds its own, and the one for the review does without.
RectTransform* popupPanel(const char* name, RectTransform* parent, Vec2 size, const char* title) {
    RectTransform* panel = centred(name, parent, {0, 40}, size);
    image(panel, "Ui/panel", true, false);
    label(centred("Title", panel, {0, size.y / 2 - 96}, {size.x - 220, 90}), title, 60);
    return panel;
}

// The close button in the top-right corner; the back key clicks it too.
template <class Popup>
void closeButton(const std::string& name, RectTransform* panel, Popup* popup) {
    // The panel is sized from a single anchor point, so its size delta is its real size and the
    // button finds the corner of a panel of any size. For 900 by 1040 the centre is {378, 448},
    // which leaves 16 to the edges.
    const Vec2 size = panel->sizeDelta();
    engine::Button* close = button(
        name, panel, {size.x / 2 - 72, size.y / 2 - 72}, {112, 112}, "Ui/btn_close",
        [ref = engine::Ref<Popup>(popup)] {
            if (Popup* p = ref.get()) p->closeBtn();
        },
        popup);
    closedByBackKey(panel, close);
}

// The same button on a popup that hands out a reward: the back key takes the basic reward, as
// its basic button would, so closing with the key never throws a reward away.
template <class Popup>
void rewardCloseButton(const std::string& name, RectTransform* panel, Popup* popup) {
    // The popup type must have both closeBtn and basicBtn, since a press on the button and the
    // back key lead to different methods here.
    const Vec2 size = panel->sizeDelta();
    const engine::Ref<Popup> ref(popup);
    button(
        name, panel, {size.x / 2 - 72, size.y / 2 - 72}, {112, 112}, "Ui/btn_close",
        [ref] {
            if (Popup* p = ref.get()) p->closeBtn();
        },
        popup);
    // Given a callback instead of the button, so the key does not simply click the cross.
    closedByBackKey(
        panel,
        [ref] {
            if (Popup* p = ref.get()) p->basicBtn();
        },
        popup);
}

// A reward button: a caption over an amount.
struct OfferButton {
    Text* caption;
    Text* amount;
    // Lets the builder add more to the button, such as a gem, a coin or a times badge.
    RectTransform* rect;
};

// Places a button in the shared row at the bottom of the panel. The amount starts empty; the
// builder sets it at once or stores the handle for the popup to fill. `onClick` is moved on into
// the button.
OfferButton offerButton(const std::string& name, RectTransform* panel, float x, const char* face,
                        const char* caption, std::function<void()> onClick,
                        const engine::Object* owner) {
    engine::Button* b =
        button(name, panel, {x, kButtonRowY}, kOfferButtonSize, face, std::move(onClick), owner);
    RectTransform* rt = RectTransform::of(b->gameObject());
    Text* top = shadowed(centred("Caption", rt, {0, 34}, {370, 60}), caption, 40);
    Text* bottom = shadowed(centred("Amount", rt, {0, -32}, {370, 60}), "", 40);
    return {top, bottom, rt};
}

// "x10" drawn twice, a dark copy behind a bright one.
std::pair<Text*, Text*> timesBadge(RectTransform* parent, Vec2 position, const char* text,
                                   const char* frontName, const char* backName) {
    // The dark copy is made first so that it lies underneath, and is shifted 4 right and 4 down to
    // read as a shadow.
    Text* back =
        label(centred(backName, parent, position + Vec2{4, -4}, {150, 80}), text, 56, kOutline);
    Text* front = label(centred(frontName, parent, position, {150, 80}), text, 56,
                        engine::Color{1, 0.86f, 0.2f, 1});
    // Front first, back second; callers unpack the pair in that order.
    return {front, back};
}

// The gem button's two faces: blue while the gems would be taken, grey otherwise.
void gemFace(BuffStylePopup* popup, RectTransform* rect) {
    // The rect must belong to an object that carries the button's image, as the one in OfferButton
    // does. The blue art is also what the gem buttons start with.
    popup->gemFace = rect->gameObject().getComponent<engine::Image>();
    popup->gemReadySprite = engine::Sprite::load("Ui/btn_blue");
    popup->gemRefusedSprite = engine::Sprite::load("Ui/btn_grey");
}

// Gives its text the common name kContentText; builders whose text needs a name of its own rename
// it afterwards.
Text* content(RectTransform* panel, float y, const char* text) {
    Text* t = label(centred(names::kContentText, panel, {0, y}, {780, 220}), text, 42);
    t->setWrap(true);
    t->setLineSpacing(1.15f);
    return t;
}

// "Lv." and the level after it with a plain space between, under a choice's picture; `split` is
// where the two meet, left of the card's middle by as much as the level is wider than "Lv.".
Text* levelLine(RectTransform* card, const char* name, float split) {
    // "Lv." ends at split - 6 and the number begins at split + 6, so 12 stays between them however
    // many digits there are. For a split of -30 that is -36 and -24. Only the number's label is
    // returned, as "Lv." does not change.
    label(widget("Lv", card, {0.5f, 0.5f}, {split - 6, -110}, {120, 60}, {1, 0.5f}), "Lv.", 40,
          kBrown, engine::TextAlign::MiddleRight);
    return label(widget(name, card, {0.5f, 0.5f}, {split + 6, -110}, {180, 60}, {0, 0.5f}), "", 48,
                 kBrown, engine::TextAlign::MiddleLeft);
}

// Wraps a popup's method as a click handler that does nothing once the popup is gone. Both
// arguments decide the type Popup, so when the method belongs to a base class the type has to be
// named, as in call<BuffStylePopup>; otherwise the two would disagree and the call would not
// compile.
template <class Popup>
std::function<void()> call(Popup* popup, void (Popup::*op)()) {
    return [ref = engine::Ref<Popup>(popup), op] {
        if (Popup* p = ref.get()) (p->*op)();
    };
}

// Shared by the two buff popups, which differ in name, title, icon and tag. It builds the gauge
// and the two ways to get the buff: gems through rareCall, a video through rewardCall.
BuffPopup* buildBuffPopup(const char* name, RectTransform* parent, const char* title,
                          const char* icon, const char* tag) {
    RectTransform* panel = popupPanel(name, parent, kPanelSize, title);
    auto* popup = panel->gameObject().addComponent<BuffPopup>();
    popup->rewardTag = tag;
    image(centred("Icon", panel, {0, 230}, {230, 230}), icon);
    popup->contentText = content(panel, 20, "");
    // Replaces the common name that content() gave the text.
    popup->contentText->gameObject().setName(names::kBuffContentText);

    RectTransform* gauge = centred("Gauge", panel, {0, -150}, {620, 56});
    image(gauge, "Hud/gauge_bg", false, false);
    RectTransform* fill = stretched("Fill", gauge, 9);
    engine::Image* fillImage = image(fill, "Hud/gauge_fill", false, false);
    fillImage->setType(engine::Image::Type::Filled);
    fillImage->setFillMethod(engine::Image::FillMethod::Horizontal);
    auto* slider = gauge->gameObject().addComponent<engine::Slider>();
    slider->setFillRect(fill);
    popup->gaugeSlider = slider;
    // The count is a placeholder until the popup writes its own.
    popup->gaugeCountText =
        shadowed(centred(names::kBuffGaugeText, gauge, {0, 0}, {300, 56}), "0/5", 36);

    OfferButton gem = offerButton(names::kBuffGemButton, panel, -205, "Ui/btn_blue", "보석 사용",
                                  call<BuffStylePopup>(popup, &BuffStylePopup::rareCall), popup);
    // Taken from the constant, so the price on the button follows it when it changes.
    gem.amount->setText(std::to_string(BuffStylePopup::kGemPrice));
    gemFace(popup, gem.rect);
    image(centred("Gem", gem.rect, {-62, -32}, {56, 56}), "Hud/gem");
    OfferButton ad = offerButton(names::kBuffAdButton, panel, 205, "Ui/btn_green", "광고 보기",
                                 call<BuffStylePopup>(popup, &BuffStylePopup::rewardCall), popup);
    ad.amount->setText("무료");
    // The cast makes the template work on the base type, the same one the two offers are bound to.
    closeButton(names::kBuffCloseButton, panel, static_cast<BuffStylePopup*>(popup));
    return popup;
}

// Shared by the drone and the gift popup. The prefix goes in front of the names of the texts and
// buttons, which keeps those of the two popups apart.
DroneItemPopup* buildItemPopup(const char* name, const char* prefix, RectTransform* parent,
                               const char* title, const char* tag, const char* message,
                               const char* times) {
    const std::string p = prefix;
    RectTransform* panel = popupPanel(name, parent, kPanelSize, title);
    auto* popup = panel->gameObject().addComponent<DroneItemPopup>();
    popup->rewardTag = tag;
    // Gold, gem and egg, in this order; an index into this array depends on it.
    popup->itemSpriteArr = {engine::Sprite::load("Hud/gold"), engine::Sprite::load("Hud/gem"),
                            engine::Sprite::load("Hud/egg")};
    popup->itemImage = image(centred("Item", panel, {0, 220}, {220, 220}), "Hud/gold");
    popup->contentText = content(panel, 0, message);
    popup->contentText->gameObject().setName(p + names::kContentText);

    OfferButton basic = offerButton(p + names::kBasicButton, panel, -205, "Ui/btn_blue", "받기",
                                    call(popup, &DroneItemPopup::basicBtn), popup);
    basic.amount->gameObject().setName(p + names::kBasicAmountText);
    popup->basicAmountText = basic.amount;
    OfferButton ad = offerButton(p + names::kAdButton, panel, 205, "Ui/btn_green", "광고 보고 받기",
                                 call(popup, &DroneItemPopup::rareBtn), popup);
    ad.amount->gameObject().setName(p + names::kAdAmountText);
    popup->adAmountText = ad.amount;
    // The joined names are temporaries that live to the end of this statement, so timesBadge must
    // not keep the pointers. The badge is centred at y = 92 on a button whose top edge is at 85,
    // so it sticks out over the upper right corner.
    auto [front, back] = timesBadge(ad.rect, {150, 92}, times, (p + names::kTimesTextFront).c_str(),
                                    (p + names::kTimesTextBack).c_str());
    popup->rewardNumTextF = front;
    popup->rewardNumTextB = back;
    // The back key here takes the basic amount through basicBtn, while the cross calls closeBtn.
    rewardCloseButton(p + names::kCloseButton, panel, popup);
    return popup;
}

}  // namespace

engine::GameObject* buildDim(RectTransform* parent) {
    RectTransform* dim = stretched(names::kPopupDim, parent);
    engine::Image* img = image(dim, "Ui/dim", true, false);
    // White at 0.6 alpha keeps the art's colour and lets the scene behind it show through.
    img->setColor({1, 1, 1, 0.6f});
    dim->gameObject().setActive(false);
    return &dim->gameObject();
}

AlertPopup* buildToast(RectTransform* parent) {
    RectTransform* root = stretched(names::kAlertPopup, parent);
    auto* alert = root->gameObject().addComponent<AlertPopup>();
    // Hung from the middle of the top edge and 560 down, so its distance from the top stays the
    // same on screens of different height.
    RectTransform* toast = widget("Toast", root, {0.5f, 1}, {0, -560}, {920, 150});
    engine::Image* bg = image(toast, "Ui/row", false, false);
    bg->setColor({0.3f, 0.2f, 0.12f, 0.9f});
    Text* message =
        label(stretched(names::kAlertMessage, toast, 24), "", 42, engine::Color::white());
    message->setWrap(true);
    alert->messageText = message;
    // Only the Toast child is switched off. The AlertPopup and its Animator sit on the root, which
    // this function leaves active, so they can bring the toast up.
    toast->gameObject().setActive(false);
    // Added last: it drives the toast, which must exist when it first resolves its curves.
    alert->ani_ = root->gameObject().addComponent<engine::Animator>("Anim/toast.controller.json");
    return alert;
}

BuffPopup* buildAutoPuteggBuffPopup(RectTransform* parent) {
    return buildBuffPopup(names::kAutoPuteggBuffPopup, parent, "자동 회수", "Ui/icon_buff_auto",
                          kAutoEggBuffTag);
}

BuffPopup* buildOutEggChickenBuffPopup(RectTransform* parent) {
    return buildBuffPopup(names::kOutEggChickenBuffPopup, parent, "10배 산란", "Ui/icon_buff_fast",
                          kOutEggBuffTag);
}

// Uses the same two offers as the buff popups but has no gauge.
RareRewardPopup* buildRareRewardPopup(RectTransform* parent) {
    RectTransform* panel = popupPanel(names::kRareRewardPopup, parent, kPanelSize, "보석 보상");
    auto* popup = panel->gameObject().addComponent<RareRewardPopup>();
    popup->rewardTag = kRareRewardTag;
    image(centred("Icon", panel, {0, 230}, {230, 230}), "Ui/icon_gem_reward");
    popup->contentText = content(panel, 20, "");
    RectTransform* amount = centred("Amount", panel, {0, -150}, {620, 70});
    image(centred("Gem", amount, {-170, 0}, {64, 64}), "Hud/gem");
    // The field that holds the gauge count in a buff popup holds the number of gems to be won
    // here; the text is a placeholder.
    popup->gaugeCountText =
        label(centred(names::kRareAmountText, amount, {40, 0}, {380, 70}), "0개 획득", 48);

    OfferButton gem = offerButton(names::kRareGemButton, panel, -205, "Ui/btn_blue", "보석 사용",
                                  call<BuffStylePopup>(popup, &BuffStylePopup::rareCall), popup);
    gem.amount->setText(std::to_string(BuffStylePopup::kGemPrice));
    gemFace(popup, gem.rect);
    image(centred("Gem", gem.rect, {-62, -32}, {56, 56}), "Hud/gem");
    OfferButton ad = offerButton(names::kRareAdButton, panel, 205, "Ui/btn_green", "광고 보기",
                                 call<BuffStylePopup>(popup, &BuffStylePopup::rewardCall), popup);
    ad.amount->setText("무료");
    closeButton(names::kRareCloseButton, panel, static_cast<BuffStylePopup*>(popup));
    return popup;
}

// The "x10" and the "x2" of the gift below are drawn text; no factor is passed to the popup as a
// number.
DroneItemPopup* buildDronePopup(RectTransform* parent) {
    return buildItemPopup(names::kDronePopup, names::kDronePrefix, parent, "드론 선물", kDroneTag,
                          "드론이 선물을 떨어뜨렸어요!\n광고를 보시면 더 드립니다.", "x10");
}

DroneItemPopup* buildGiftPopup(RectTransform* parent) {
    return buildItemPopup(names::kGiftPopup, names::kGiftPrefix, parent, "선물 도착", kGiftTag,
                          "꼬꼬회사에서 선물이 도착했습니다.", "x2");
}

VipBuyerPopup* buildVipBuyerPopup(RectTransform* parent) {
    RectTransform* panel = popupPanel(names::kVipBuyerPopup, parent, kPanelSize, "VIP 손님");
    auto* popup = panel->gameObject().addComponent<VipBuyerPopup>();
    popup->rewardTag = kVipSaleTag;
    RectTransform* picture = centred("Buyer", panel, {0, 235}, {240, 240});
    popup->buyerImage = image(picture, "Buyer/vip1");
    popup->multipleText =
        timesBadge(picture, {150, 90}, "x10", "BuyerTimesText", "BuyerTimesTextBack").first;
    popup->contentText =
        content(panel, 10, "VIP 손님이 달걀을 사러 왔어요!\n광고를 보시면 10배 가격에 사갑니다.");

    RectTransform* eggs = centred("Eggs", panel, {0, -140}, {500, 70});
    image(centred("Egg", eggs, {-110, 0}, {54, 66}), "Hud/egg");
    label(centred("Label", eggs, {-10, 0}, {120, 60}), "달걀", 40);
    // Pinned by its left end at 60, right after the word for eggs, so a growing number extends to
    // the right.
    popup->eggAmount =
        label(widget(names::kVipEggAmountText, eggs, {0.5f, 0.5f}, {60, 0}, {220, 64}, {0, 0.5f}),
              "0", 48, kBrown, engine::TextAlign::MiddleLeft);

    OfferButton basic = offerButton(names::kVipBasicSaleButton, panel, -205, "Ui/btn_blue", "판매",
                                    call(popup, &VipBuyerPopup::basicSaleBtn), popup);
    OfferButton ad =
        offerButton(names::kVipAdSaleButton, panel, 205, "Ui/btn_green", "광고 보고 판매",
                    call(popup, &VipBuyerPopup::rewardSaleBtn), popup);
    // Both buttons show prices, so a coin goes to the left of the amount, which is moved from the
    // centre to x = 24 and narrowed from 370 to 240 to suit. The loop works on pointers to the two
    // local structs, whose handles lead to the real widgets.
    for (OfferButton* b : {&basic, &ad}) {
        image(centred("Coin", b->rect, {-90, -32}, {52, 52}), "Ui/coin_on");
        b->amount->rectTransform().setAnchoredPosition({24, -32});
        b->amount->rectTransform().setSize({240, 60});
    }
    basic.amount->gameObject().setName(names::kVipBasicPriceText);
    ad.amount->gameObject().setName(names::kVipRewardPriceText);
    popup->basicPriceText = basic.amount;
    popup->rewardPriceText = ad.amount;
    // This second badge sits on the video button; the one above belongs to the buyer's picture.
    // Both its copies are stored, so the text and its shadow can be changed together.
    auto [front, back] = timesBadge(ad.rect, {150, 92}, "x10", "TimesTextFront", "TimesTextBack");
    popup->multipleTextReward = front;
    popup->multipleTextRewardBG = back;
    // The plain close button: the back key clicks the cross and makes no sale, unlike the reward
    // popups, where the key takes the basic reward.
    closeButton(names::kVipCloseButton, panel, popup);
    return popup;
}

// This popup has no component of its own, so its buttons act on the game manager and the UI
// manager from the context. The context is copied into the handlers, and each manager is tested
// before use, so one that is gone is skipped.
engine::GameObject* buildReviewPopup(RectTransform* parent, const UiContext& context) {
    RectTransform* panel = popupPanel(names::kReviewPopup, parent, {860, 700}, "별점 주기");
    content(panel, 60, "즐겁게 농장을 키우고 계신가요?\n별점으로 응원해주세요!");
    engine::Button* review = button(
        names::kReviewButton, panel, {0, -200}, kOfferButtonSize, "Ui/btn_green",
        [context] {
            if (farm::GameManager* gm = context.controller.get()) gm->reviewCall();
            // Hides the popup after the review call, whether or not the game manager was there.
            if (UIManager* manager = context.screens.get()) manager->reviewCallPopupOff();
        },
        nullptr);
    shadowed(centred("Label", RectTransform::of(review->gameObject()), {0, 0}, {360, 80}),
             "평가하기", 46);
    // Built by hand because closeButton needs a popup object with a closeBtn method. 430 and 350
    // are half of the panel's 860 by 700, and must change with that size.
    engine::Button* close = button(
        names::kReviewCloseButton, panel, {430 - 72, 350 - 72}, {112, 112}, "Ui/btn_close",
        [context] {
            if (UIManager* manager = context.screens.get()) manager->reviewCallPopupOff();
        },
        nullptr);
    closedByBackKey(panel, close);
    // Hidden from the start; the object itself is returned for others to show.
    panel->gameObject().setActive(false);
    return &panel->gameObject();
}

// ---- the chicken popups

ChickenOpenPopup* buildChickenOpenPopup(RectTransform* parent) {
    RectTransform* panel = popupPanel(names::kChickenOpenPopup, parent, kPanelSize, "새로운 닭!");
    auto* popup = panel->gameObject().addComponent<ChickenOpenPopup>();
    // Made before the chicken at the same centre, so the burst lies behind it and, at 440 against
    // 320, shows around it.
    image(centred("Burst", panel, {0, 190}, {440, 440}), "Ui/new_level_burst");
    popup->chickenImage = image(centred("Chicken", panel, {0, 190}, {320, 320}), "ChickenUI/ck02");
    popup->chickenName =
        label(centred(names::kChickenOpenName, panel, {0, -40}, {700, 80}), "", 60);
    popup->chickenEggAmount =
        label(centred(names::kChickenOpenEggs, panel, {0, -130}, {700, 60}), "", 42);
    // A fixed text: the 100 in it is not linked to any number in this function.
    label(centred("Gems", panel, {0, -210}, {700, 50}), "새로운 닭을 만들어 보석 100개를 받았어요!",
          34, engine::Color{0.2f, 0.45f, 0.8f, 1});
    // The confirm button, the cross and the back key all end in closeBtn.
    engine::Button* ok =
        button(names::kChickenOpenOkButton, panel, {0, kButtonRowY}, kOfferButtonSize,
               "Ui/btn_green", call(popup, &ChickenOpenPopup::closeBtn), popup);
    shadowed(centred("Label", RectTransform::of(ok->gameObject()), {0, 0}, {370, 80}), "확인", 48);
    closeButton(names::kChickenOpenCloseButton, panel, popup);
    return popup;
}

// Offers a basic chicken at once or a better one after a video. The left card has a fixed box
// picture, while the right card's picture and both levels are stored on the popup for it to fill.
RandomChickenBoxPopup* buildRandomChickenBoxPopup(RectTransform* parent) {
    RectTransform* panel =
        popupPanel(names::kRandomChickenPopup, parent, kPanelSize, "랜덤 닭 상자");
    auto* popup = panel->gameObject().addComponent<RandomChickenBoxPopup>();
    popup->rewardTag = kRandomChickenTag;
    content(panel, 280, "상자 안에 닭이 들어 있어요!\n광고를 보시면 더 좋은 닭을 드립니다.");

    // Two choices side by side: any chicken of 1..basicLv now, or the rare one after a video.
    RectTransform* basic = centred("BasicChoice", panel, {-205, -20}, {360, 360});
    image(basic, "Ui/card", false, false);
    image(centred("Picture", basic, {0, 50}, {200, 200}), "Box/rare_box");
    // The split differs between the cards, -30 here and -10 for the rare one, to centre "Lv." and
    // number together; a wider number needs a split further left.
    popup->basicLvText = levelLine(basic, names::kBoxBasicLvText, -30);
    RectTransform* rare = centred("RareChoice", panel, {205, -20}, {360, 360});
    image(rare, "Ui/card", false, false);
    popup->rareChickenImage =
        image(centred("Picture", rare, {0, 50}, {220, 220}), "ChickenUI/ck03");
    popup->rareLvText = levelLine(rare, names::kBoxRareLvText, -10);

    OfferButton take = offerButton(names::kBoxBasicButton, panel, -205, "Ui/btn_blue", "바로 받기",
                                   call(popup, &RandomChickenBoxPopup::basicBtn), popup);
    // Words take the place of an amount on both buttons, and the popup gets no handle to them.
    take.amount->setText("랜덤 닭");
    OfferButton ad = offerButton(names::kBoxRareButton, panel, 205, "Ui/btn_green", "광고 보기",
                                 call(popup, &RandomChickenBoxPopup::rareBtn), popup);
    ad.amount->setText("좋은 닭");
    // With the back key the player still gets the basic chicken, through basicBtn.
    rewardCloseButton(names::kBoxCloseButton, panel, popup);
    return popup;
}

}  // namespace ui::views
