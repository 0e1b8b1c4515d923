/*
 * Gives the code that builds a screen and the code that looks up its objects one shared spelling,
 * so an object can be found without passing a pointer around. Some entries are whole names; those
 * ending in "Prefix" are joined with a part name or a row's key at run time. The strings carry the
 * contract, not the identifiers: changing one changes the built object and each user of the
 * constant, but not code that spells the text out itself. Nothing here checks that names are
 * unique, so a general name needs a search that starts from the right parent.
 */
#pragma once
// Names of the screens' objects. Stable: scripts and tests press buttons and read texts by them.
namespace ui::names {

// These are plain C strings, so == between two of them compares addresses; compare the text, for
// example through std::string.
inline constexpr const char* kUiCanvas = "UiCanvas";
inline constexpr const char* kBuyerCanvas = "BuyerCanvas";
inline constexpr const char* kAlertCanvas = "AlertCanvas";
// buildTutorial gives this name to the root of the overlay and switches that object off as its
// last step, so what hangs under it stays out of sight until the root is activated.
inline constexpr const char* kTutorialCanvas = "TutorialCanvas";
inline constexpr const char* kEventMenu = "EventMenu";
inline constexpr const char* kEventMenuButton = "EventMenuButton";
inline constexpr const char* kEventMenuSlot = "EventMenuSlot";
inline constexpr const char* kEventCloseButton = "EventCloseButton";
inline constexpr const char* kEventRowPrefix = "EventRow_";
inline constexpr const char* kEventTakePrefix = "EventTake_";
// The president and the line are children of this panel and are placed relative to it, so moving
// or hiding the panel takes both along. The hand is not; it hangs from the canvas root.
inline constexpr const char* kTutorialSpeech = "TutorialSpeech";
inline constexpr const char* kTutorialPresident = "TutorialPresident";
inline constexpr const char* kTutorialLine = "TutorialLine";
// Switched off separately from the canvas: activating the canvas alone does not show the hand.
inline constexpr const char* kTutorialHand = "TutorialHand";
inline constexpr const char* kPopupDim = "PopupDim";
inline constexpr const char* kAlertPopup = "AlertPopup";
inline constexpr const char* kAlertMessage = "AlertMessage";

inline constexpr const char* kAutoPuteggBuffPopup = "AutoPuteggBuffPopup";
inline constexpr const char* kOutEggChickenBuffPopup = "OutEggChickenBuffPopup";
// The part names from here to the gauge text carry no popup-specific prefix, unlike the drone and
// gift parts, so they do not say which of the two buff popups is meant.
inline constexpr const char* kBuffGemButton = "BuffGemButton";
inline constexpr const char* kBuffAdButton = "BuffAdButton";
inline constexpr const char* kBuffCloseButton = "BuffCloseButton";
inline constexpr const char* kBuffContentText = "BuffContentText";
inline constexpr const char* kBuffGaugeText = "BuffGaugeText";

inline constexpr const char* kRareRewardPopup = "RareRewardPopup";
inline constexpr const char* kRareGemButton = "RareGemButton";
inline constexpr const char* kRareAdButton = "RareAdButton";
inline constexpr const char* kRareCloseButton = "RareCloseButton";
inline constexpr const char* kRareAmountText = "RareAmountText";

inline constexpr const char* kDronePopup = "DronePopup";
inline constexpr const char* kGiftPopup = "GiftPopup";
// Drone and gift popups share a layout; their parts carry the popup's prefix ("Gift" +
// "BasicButton").
inline constexpr const char* kDronePrefix = "Drone";
// The same text as kGiftTag in UiViews.h, but a separate constant: this one forms object names,
// that one is an ad configuration key. Changing either leaves the other as it was.
inline constexpr const char* kGiftPrefix = "Gift";
// Only the tail of a name: "Drone" + "BasicButton" gives "DroneBasicButton". Turn one side into a
// std::string first, since two const char pointers cannot be added.
inline constexpr const char* kBasicButton = "BasicButton";
inline constexpr const char* kAdButton = "AdButton";
inline constexpr const char* kCloseButton = "CloseButton";
inline constexpr const char* kBasicAmountText = "BasicAmountText";
inline constexpr const char* kAdAmountText = "AdAmountText";
inline constexpr const char* kContentText = "ContentText";
inline constexpr const char* kTimesTextFront = "TimesTextFront";
inline constexpr const char* kTimesTextBack = "TimesTextBack";

inline constexpr const char* kVipBuyerPopup = "VipBuyerPopup";
inline constexpr const char* kVipBasicSaleButton = "VipBasicSaleButton";
inline constexpr const char* kVipAdSaleButton = "VipAdSaleButton";
inline constexpr const char* kVipCloseButton = "VipCloseButton";
inline constexpr const char* kVipBasicPriceText = "VipBasicPriceText";
inline constexpr const char* kVipRewardPriceText = "VipRewardPriceText";
inline constexpr const char* kVipEggAmountText = "VipEggAmountText";

inline constexpr const char* kReviewPopup = "ReviewPopup";
inline constexpr const char* kReviewButton = "ReviewButton";
inline constexpr const char* kReviewCloseButton = "ReviewCloseButton";

inline constexpr const char* kBuyerList = "BuyerList";
inline constexpr const char* kBuyerListContent = "BuyerListContent";
inline constexpr const char* kBuyerComing = "BuyerComing";
inline constexpr const char* kBuyerComingText = "BuyerComingText";
inline constexpr const char* kBuyerSellButton = "BuyerSellButton";
inline constexpr const char* kBuyerDetailButton = "BuyerDetailButton";
// Also the beginning of "BuyerDetailButton" and "BuyerDetailSellButton", so match the whole name;
// a search for names starting with this text would find those as well.
inline constexpr const char* kBuyerDetail = "BuyerDetail";
inline constexpr const char* kBuyerDetailSellButton = "BuyerDetailSellButton";

// The chicken popups, the chicken shop and the collection.
inline constexpr const char* kChickenOpenPopup = "ChickenOpenPopup";
inline constexpr const char* kChickenOpenName = "ChickenOpenName";
inline constexpr const char* kChickenOpenEggs = "ChickenOpenEggs";
inline constexpr const char* kChickenOpenOkButton = "ChickenOpenOkButton";
inline constexpr const char* kChickenOpenCloseButton = "ChickenOpenCloseButton";
inline constexpr const char* kRandomChickenPopup = "RandomChickenPopup";
inline constexpr const char* kBoxBasicButton = "BoxBasicButton";
inline constexpr const char* kBoxRareButton = "BoxRareButton";
inline constexpr const char* kBoxCloseButton = "BoxCloseButton";
inline constexpr const char* kBoxBasicLvText = "BoxBasicLvText";
inline constexpr const char* kBoxRareLvText = "BoxRareLvText";
// The identifier and the text differ here: the object is called "SalesMenu", so a script looking
// for "ChickenShopMenu" would not find it.
inline constexpr const char* kChickenShopMenu = "SalesMenu";
inline constexpr const char* kSalesList = "SalesList";
inline constexpr const char* kSalesCloseButton = "SalesCloseButton";
inline constexpr const char* kCollectionMenu = "CollectionMenu";
inline constexpr const char* kCollectionList = "CollectionList";
inline constexpr const char* kCollectionCloseButton = "CollectionCloseButton";
inline constexpr const char* kShopMenuButton = "ShopMenuButton";
inline constexpr const char* kCollectionMenuButton = "CollectionMenuButton";
// The head-up display's slots the two menu buttons go into.
inline constexpr const char* kShopMenuSlot = "ShopMenuSlot";
// The slot is the parent and the button a separate object inside it, so the two need different
// names: this one against "CollectionMenuButton".
inline constexpr const char* kCollectionMenuSlot = "CollectionMenuSlot";
// A row's button is named after its kind: "ShopBuy_Chicken02", "CollectionClaim_Chicken01".
inline constexpr const char* kShopBuyPrefix = "ShopBuy_";
inline constexpr const char* kCollectionClaimPrefix = "CollectionClaim_";
// The upgrade and quest menus. A row's objects carry its key: "UpgradeRow_EggFieldMax" holds
// the button "BuyUpgrade_EggFieldMax"; "QuestRow_Merge" holds "ClaimQuest_Merge".
inline constexpr const char* kUpgradeMenu = "UpgradeMenu";
inline constexpr const char* kUpgradeMenuButton = "UpgradeMenuButton";
inline constexpr const char* kUpgradeCloseButton = "UpgradeCloseButton";
// The row and its buy button share one key. Dropping these 11 characters from
// "UpgradeRow_EggFieldMax" leaves "EggFieldMax", which after kBuyUpgradePrefix names the button.
inline constexpr const char* kUpgradeRowPrefix = "UpgradeRow_";
inline constexpr const char* kBuyUpgradePrefix = "BuyUpgrade_";
inline constexpr const char* kQuestMenu = "QuestMenu";
inline constexpr const char* kQuestMenuButton = "QuestMenuButton";
inline constexpr const char* kQuestCloseButton = "QuestCloseButton";
inline constexpr const char* kQuestRowPrefix = "QuestRow_";
inline constexpr const char* kClaimQuestPrefix = "ClaimQuest_";
// The options menu and its button on the head-up display.
inline constexpr const char* kOptionMenu = "OptionMenu";
inline constexpr const char* kOptionMenuSlot = "OptionMenuSlot";
inline constexpr const char* kOptionMenuButton = "OptionMenuButton";
inline constexpr const char* kOptionCloseButton = "OptionCloseButton";
inline constexpr const char* kOptionMusicButton = "OptionMusicButton";
inline constexpr const char* kOptionEffectsButton = "OptionEffectsButton";
inline constexpr const char* kOptionResetButton = "OptionResetButton";
inline constexpr const char* kOptionReportButton = "OptionReportButton";
inline constexpr const char* kOptionVersionText = "OptionVersionText";
// The boot scene.
inline constexpr const char* kBootCanvas = "BootCanvas";
inline constexpr const char* kBootWarningText = "BootWarningText";
inline constexpr const char* kUpdatePopup = "UpdatePopup";
// Also the ending of "NotUpdateButton", so a match on part of the name could press the opposite
// choice.
inline constexpr const char* kUpdateButton = "UpdateButton";
inline constexpr const char* kNotUpdateButton = "NotUpdateButton";
// Inside a row.
inline constexpr const char* kRowTitle = "Title";
// The names in this group hold neither a menu nor a key, so they can repeat from row to row. Find
// the row by its full name first, such as "QuestRow_Merge", then look for the part beneath it.
inline constexpr const char* kRowDescription = "Description";
inline constexpr const char* kRowPrice = "Price";
inline constexpr const char* kRowGaugeText = "GaugeText";
inline constexpr const char* kRowReward = "Reward";

}  // namespace ui::names
