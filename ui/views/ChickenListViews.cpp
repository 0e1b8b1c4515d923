// The chicken shop and the collection: their panels, scrolling lists, item templates, and the
// two menu buttons on the head-up display.
#include <string>

#include "data/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollRect.h"
#include "toolkit/input/OnClickButtonSystem.h"
#include "toolkit/layout/ScrollParent.h"
#include "ui/chickens/ChickenListItem.h"
#include "ui/chickens/ChickenShopMenu.h"
#include "ui/chickens/CollectionMenu.h"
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

constexpr Vec2 kPanelSize{1000, 1500};
constexpr Vec2 kListSize{940, 1250};
// One shop row is 920 wide and fits the 940 wide list. Three cards with two gaps take 3 * 290 + 2
// * 10 = 890 and fit as well, so a higher slot count in the menu table needs smaller sizes here.
constexpr Vec2 kShopRowSize{920, 200};
constexpr Vec2 kCardSize{290, 380};
// Used twice: as the space between slots side by side, and as extra height of an item, which
// leaves 10 between the slots of two items stacked one under the other.
constexpr float kCardGap = 10;
constexpr Color kSubText{0.45f, 0.32f, 0.2f, 1};

// Slots in one list item, from the menu table, or 1 for the shop and 3 for the collection when the
// table does not load. The prefab, the item size and the menu's slotsPerItem are worked out from
// this call, so they agree while the table gives the same answer. The count sizes a vector and
// must be at least 1.
int slotsFor(bool shop) {
    const data::MenuData* menu = data::MenuData::load();
    if (!menu) return shop ? 1 : 3;
    return shop ? menu->shopSlotsPerItem : menu->collectionSlotsPerItem;
}

// The hold-to-repeat button of a slot: a face, an engine button and the repeats.
toolkit::OnClickButtonSystem* holdButton(RectTransform* parent, Vec2 position, Vec2 size,
                                         const char* face, ListItemUI& slot) {
    RectTransform* rt = centred("Button", parent, position, size);
    slot.imageBtn = image(rt, face, true, false);
    rt->gameObject().addComponent<engine::Button>();
    return rt->gameObject().addComponent<toolkit::OnClickButtonSystem>();
}

// ---- the shop row: picture, name with the odds level, the chance line, the buy button

void buildShopSlot(RectTransform* item, ListItemUI& slot, Vec2 at) {
    // Builds one slot's widgets under the item and stores their handles in `slot`, through which
    // they can be filled later. The name, chance and price start empty and the chicken picture is
    // a placeholder. stateText is not set here; the collection card sets that one.
    RectTransform* board = centred("Board", item, at, kShopRowSize);
    // Drawn over the whole row so a drag anywhere on it scrolls the list.
    image(board, "Ui/shop_row", true, false);
    slot.boardObj = &board->gameObject();
    slot.imageChicken = image(centred("Chicken", board, {-350, 0}, {150, 150}), "ChickenUI/ck02");
    // The pivot is at the left middle, so -250 is where the text begins. It runs from -250 to 150,
    // clear of the buy button, whose left edge is at 315 - 125 = 190.
    slot.textChicken = label(widget("Name", board, {0.5f, 0.5f}, {-250, 48}, {400, 56}, {0, 0.5f}),
                             "", 40, kBrown, engine::TextAlign::MiddleLeft);
    slot.textSub = label(widget("Chance", board, {0.5f, 0.5f}, {-250, -26}, {400, 96}, {0, 0.5f}),
                         "", 28, kSubText, engine::TextAlign::MiddleLeft);
    slot.textSub->setWrap(true);
    toolkit::OnClickButtonSystem* btn =
        holdButton(board, {315, 0}, {250, 110}, "Ui/btn_small_on", slot);
    slot.btn = btn;
    RectTransform* face = RectTransform::of(btn->gameObject());
    slot.imageSub = image(centred("Odds", face, {-82, 4}, {58, 58}), "Ui/odds_up");
    slot.costImage = image(centred("Gem", face, {-26, 4}, {48, 48}), "Hud/gem");
    slot.costText =
        shadowed(widget("Price", face, {0.5f, 0.5f}, {6, 4}, {110, 56}, {0, 0.5f}), "", 38);
    slot.costText->setAlignment(engine::TextAlign::MiddleLeft);

    // The cover is a sibling of the board, not a child, so the two can be switched on and off
    // separately. It is made after the board with the same place and size, so it lies over it,
    // button included.
    RectTransform* cover = centred("Cover", item, at, kShopRowSize);
    image(cover, "Ui/shop_lock", true, false);
    slot.hidenObj = &cover->gameObject();
}

// ---- the collection card: picture, name, and the reward button with its progress

void buildCard(RectTransform* item, ListItemUI& slot, Vec2 at) {
    // The card follows the pattern of the shop row but leaves textSub and imageSub unset, so code
    // that handles both lists has to allow for handles missing on one side.
    RectTransform* board = centred("Board", item, at, kCardSize);
    image(board, "Ui/card", true, false);
    slot.boardObj = &board->gameObject();
    slot.imageChicken = image(centred("Chicken", board, {0, 60}, {210, 210}), "ChickenUI/ck01");
    slot.textChicken = label(centred("Name", board, {0, -72}, {270, 48}), "", 36);
    toolkit::OnClickButtonSystem* btn =
        holdButton(board, {0, -138}, {244, 84}, "Ui/btn_small_gold", slot);
    slot.btn = btn;
    RectTransform* face = RectTransform::of(btn->gameObject());
    slot.costImage = image(centred("Icon", face, {-78, 4}, {52, 52}), "Hud/gem");
    slot.costText = shadowed(centred("Reward", face, {18, 4}, {150, 56}), "", 38);
    // The progress text has the same centre as the reward amount, so the two would be drawn on top
    // of each other if both had text at once.
    slot.stateText = label(centred("Progress", face, {18, 4}, {160, 56}), "", 32, kBrown);

    RectTransform* cover = centred("Cover", item, at, kCardSize);
    image(cover, "Ui/card_cover", true, false);
    slot.hidenObj = &cover->gameObject();
}

// Describes an item without creating it: the lambda does the building on the root object it is
// handed. It captures the flag and the slot count by value, so it stays usable after this function
// has returned and keeps the count read here.
engine::Prefab itemPrefab(bool shop) {
    engine::Prefab prefab;
    prefab.name = shop ? "ShopItem" : "CollectionItem";
    prefab.active = false;
    const int slots = slotsFor(shop);
    prefab.build = [shop, slots](GameObject& root) {
        auto* item = root.addComponent<ChickenListItem>();
        RectTransform* rt = RectTransform::of(root);
        const Vec2 slotSize = shop ? kShopRowSize : kCardSize;
        // Three cards give 290 * 3 + 10 * 2 = 890; one shop row gives 920 with no gap.
        const float width = slotSize.x * slots + kCardGap * (slots - 1);
        rt->set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {width, slotSize.y + kCardGap});
        // The elements must exist before the loop, because the slot builders write into them by
        // reference.
        item->itemUIArr.resize(static_cast<std::size_t>(slots));
        for (int j = 0; j < slots; ++j) {
            // Centres are counted from the middle of the item. Three cards, 890 wide in total,
            // stand at -445 + 145 = -300, then 0, then 300. A single shop row stands at -460 + 460
            // = 0.
            const Vec2 at{-width / 2 + slotSize.x / 2 + (slotSize.x + kCardGap) * j, 0};
            if (shop)
                buildShopSlot(rt, item->itemUIArr[static_cast<std::size_t>(j)], at);
            else
                buildCard(rt, item->itemUIArr[static_cast<std::size_t>(j)], at);
        }
    };
    return prefab;
}

// Repeats the sum made in itemPrefab, because the prefab carries no size until it is built; change
// both together. Three cards give {890, 390}, one shop row {920, 210}.
Vec2 itemSize(bool shop) {
    const int slots = slotsFor(shop);
    const Vec2 slotSize = shop ? kShopRowSize : kCardSize;
    return {slotSize.x * slots + kCardGap * (slots - 1), slotSize.y + kCardGap};
}

// The panel with its title, a scrolling list and a close button; the menu on the panel.
template <class Menu>
Menu* buildMenu(const char* name, const char* listName, const char* closeName,
                RectTransform* parent, const char* title, bool shop) {
    RectTransform* panel = centred(name, parent, {0, 30}, kPanelSize);
    image(panel, "Ui/shop_panel", true, false);
    shadowed(centred("Title", panel, {0, kPanelSize.y / 2 - 70}, {600, 90}), title, 62);
    auto* menu = panel->gameObject().addComponent<Menu>();

    RectTransform* view = centred(listName, panel, {0, -70}, kListSize);
    auto* scroll = view->gameObject().addComponent<engine::ScrollRect>();
    RectTransform* content =
        widget(std::string(listName) + "Content", view, {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    // Stretched across the view's width and pinned to its top edge. With these anchors a size
    // delta of 0 means the full width but no height, so the height has to be set when the items
    // are laid out.
    content->setAnchors({0, 1}, {1, 1});
    content->setSizeDelta({0, 0});
    scroll->setContent(content);
    auto* layout = view->gameObject().addComponent<toolkit::ScrollParent>();
    layout->contentRect = content;

    // No items are created here; the menu receives what it needs to make them. Prefab, size and
    // slot count must come from the same `shop` flag, or items would be laid out with the wrong
    // measures.
    menu->scrollParent = layout;
    menu->contentRect = content;
    menu->chickenItemPrefab = itemPrefab(shop);
    menu->itemSize = itemSize(shop);
    menu->slotsPerItem = slotsFor(shop);
    menu->subSprite = engine::Sprite::load("Hud/gem");

    // The handler keeps a Ref and tests it on the click, so a click after the menu has gone does
    // nothing.
    engine::Button* close = button(
        closeName, panel, {kPanelSize.x / 2 - 70, kPanelSize.y / 2 - 60}, {112, 112},
        "Ui/btn_close",
        [ref = engine::Ref<Menu>(menu)] {
            if (Menu* m = ref.get()) m->closeBtn();
        },
        menu);
    closedByBackKey(panel, close);
    return menu;
}

// The menu's round button in its slot of the head-up display's menu column.
void menuButton(engine::Scene& scene, const char* slotName, const char* name, const char* icon,
                const char* caption, MenuParent* menu) {
    // Without the slot in the scene, or without a menu, no button is made and nothing is reported.
    GameObject* slot = scene.findByName(slotName);
    if (!slot || !menu) return;
    buildMenuButton(RectTransform::of(*slot), name, icon, caption)
        ->onClick.add(
            [ref = engine::Ref<MenuParent>(menu)] {
                if (MenuParent* m = ref.get()) m->open();
            },
            menu);
}

}  // namespace

ChickenShopMenu* buildChickenShopMenu(RectTransform* parent) {
    auto* menu = buildMenu<ChickenShopMenu>(names::kChickenShopMenu, names::kSalesList,
                                            names::kSalesCloseButton, parent, "닭 상점", true);
    // Index 0 is the buy button's face and index 1 the odds arrow, and the inactive array below
    // keeps the same order. The active pair is the art buildShopSlot starts with.
    menu->btnActiveSpriteArr = {engine::Sprite::load("Ui/btn_small_on"),
                                engine::Sprite::load("Ui/odds_up")};
    menu->btnUnactiveSpriteArr = {engine::Sprite::load("Ui/btn_small_off"),
                                  engine::Sprite::load("Ui/odds_up_off")};
    return menu;
}

CollectionMenu* buildCollectionMenu(RectTransform* parent) {
    auto* menu = buildMenu<CollectionMenu>(names::kCollectionMenu, names::kCollectionList,
                                           names::kCollectionCloseButton, parent, "닭 도감", false);
    // The card's button has a single gold face, so two colours are given here in place of two sets
    // of sprites. White leaves the art as drawn.
    menu->btnColor = {0.66f, 0.64f, 0.62f, 1};
    menu->btnRewardColor = {1, 1, 1, 1};
    return menu;
}

// The slots are looked up by name at the moment of the call, so the head-up display must already
// be in the scene. A null menu costs only its own button.
void buildChickenMenuButtons(engine::Scene& scene, ChickenShopMenu* shop,
                             CollectionMenu* collection) {
    menuButton(scene, names::kShopMenuSlot, names::kShopMenuButton, "Ui/icon_shop", "상점", shop);
    menuButton(scene, names::kCollectionMenuSlot, names::kCollectionMenuButton,
               "Ui/icon_collection", "도감", collection);
}

}  // namespace ui::views
