#pragma once
// Names of the screens' objects. Stable: scripts and tests press buttons and read texts by them.
namespace ui::names {

inline constexpr const char* kUiCanvas = "UiCanvas";
inline constexpr const char* kAlertCanvas = "AlertCanvas";
inline constexpr const char* kPopupDim = "PopupDim";
inline constexpr const char* kAlertPopup = "AlertPopup";
inline constexpr const char* kAlertMessage = "AlertMessage";

inline constexpr const char* kAutoPuteggBuffPopup = "AutoPuteggBuffPopup";
inline constexpr const char* kOutEggChickenBuffPopup = "OutEggChickenBuffPopup";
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
inline constexpr const char* kGiftPrefix = "Gift";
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
inline constexpr const char* kSalesMenu = "SalesMenu";
inline constexpr const char* kSalesList = "SalesList";
inline constexpr const char* kSalesCloseButton = "SalesCloseButton";
inline constexpr const char* kCollectionMenu = "CollectionMenu";
inline constexpr const char* kCollectionList = "CollectionList";
inline constexpr const char* kCollectionCloseButton = "CollectionCloseButton";
inline constexpr const char* kShopMenuButton = "ShopMenuButton";
inline constexpr const char* kCollectionMenuButton = "CollectionMenuButton";
// The head-up display's slots the two menu buttons go into.
inline constexpr const char* kShopMenuSlot = "ShopMenuSlot";
inline constexpr const char* kCollectionMenuSlot = "CollectionMenuSlot";
// A row's button is named after its kind: "ShopBuy_Chicken02", "CollectionClaim_Chicken01".
inline constexpr const char* kShopBuyPrefix = "ShopBuy_";
inline constexpr const char* kCollectionClaimPrefix = "CollectionClaim_";

}  // namespace ui::names
