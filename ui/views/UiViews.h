#pragma once
// The screens' object trees, placed on a 1080 x 1920 portrait canvas. Each builder makes its tree
// under the parent, fills the component's references and binds the buttons. Popups are built shown
// (so the InitParent above them reaches them) and hide themselves in their init.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
}

namespace ui {
class AlertPopup;
class BuffPopup;
class BuyerDetailTop;
class BuyerListTop;
class ChickenOpenPopup;
class CollectionMenu;
class DroneItemPopup;
class RandomChickenBoxPopup;
class ChickenShopMenu;
class LogoStart;
class OptionMenu;
class QuestMenu;
class RareRewardPopup;
class SkillMenu;
class VipBuyerPopup;
class Tutorial;
class EventMenu;
struct UiContext;
}  // namespace ui

namespace ui::views {

// Reward tags: keys of the ad bridge's configuration.
inline constexpr const char* kAutoEggBuffTag = "AutoEggBuff";
inline constexpr const char* kOutEggBuffTag = "OutEggBuff";
inline constexpr const char* kRareRewardTag = "RareReward";
inline constexpr const char* kDroneTag = "Drone";
inline constexpr const char* kGiftTag = "Gift";
inline constexpr const char* kVipSaleTag = "VipSale";
inline constexpr const char* kRandomChickenTag = "RandomChickenBox";

// The dimmed background behind popups; it swallows every touch while shown. Built hidden.
engine::GameObject* buildDim(engine::RectTransform* parent);
// The toast, with its animator, at the upper part of the screen; it never catches touches.
AlertPopup* buildToast(engine::RectTransform* parent);

BuffPopup* buildAutoPuteggBuffPopup(engine::RectTransform* parent);
BuffPopup* buildOutEggChickenBuffPopup(engine::RectTransform* parent);
RareRewardPopup* buildRareRewardPopup(engine::RectTransform* parent);
DroneItemPopup* buildDronePopup(engine::RectTransform* parent);
DroneItemPopup* buildGiftPopup(engine::RectTransform* parent);
VipBuyerPopup* buildVipBuyerPopup(engine::RectTransform* parent);
// The store rating request, whose buttons reach the controller and the screens through the
// context. Built hidden (it has no init).
engine::GameObject* buildReviewPopup(engine::RectTransform* parent, const UiContext& context);

// The buyer list: a narrow scrolling column down the left side, under the gauges; the field's
// actors keep clear of it (farm/field/FieldLayout.h).
BuyerListTop* buildBuyerList(engine::RectTransform* parent);
// The template row of the list (copies start hidden; the list dresses and shows them).
engine::Prefab buyerRowPrefab();
inline constexpr engine::Vec2 kBuyerRowSize{196, 152};
BuyerDetailTop* buildBuyerDetail(engine::RectTransform* parent);

// The new-level popup and the rare box's popup (they hide themselves at their init).
ChickenOpenPopup* buildChickenOpenPopup(engine::RectTransform* parent);
RandomChickenBoxPopup* buildRandomChickenBoxPopup(engine::RectTransform* parent);
// The chicken shop and the collection: scrolling lists as popups, hidden after their first
// build. Their buttons go into the head-up display's menu slots (menuButtons).
ChickenShopMenu* buildChickenShopMenu(engine::RectTransform* parent);
CollectionMenu* buildCollectionMenu(engine::RectTransform* parent);
void buildChickenMenuButtons(engine::Scene& scene, ChickenShopMenu* shop,
                             CollectionMenu* collection);
// The event menu's four gift rows, built shown like the other menus (it hides in its init).
EventMenu* buildEventMenu(engine::RectTransform* parent);
// The tutorial overlay on its own canvas (over the popups, under the toast), built hidden.
Tutorial* buildTutorial(engine::Scene& scene, int sortingOrder);
// The upgrade menu (five rows) and the quest menu (one row per row of the quest design data),
// built shown like the popups; each hides itself in its init.
SkillMenu* buildSkillMenu(engine::RectTransform* parent);
QuestMenu* buildQuestMenu(engine::RectTransform* parent);
// The boot scene's screen on its own canvas: the logo, the title, the network warning line, the
// update offer (hidden), the boot music; and the LogoStart that runs them.
LogoStart* buildBootScreen(engine::Scene& scene, const char* title);
// The options menu: the two sound switches, the reset, the problem report and the version.
OptionMenu* buildOptionMenu(engine::RectTransform* parent);
// The round button that opens a menu, placed in a slot of the head-up display's menu column
// (under the slot's badge).
engine::Button* buildMenuButton(engine::RectTransform* slot, const char* name, const char* icon,
                                const char* text);

}  // namespace ui::views
