#pragma once
// One waiting buyer's request. Owned by the ledger's buyer list and shared with the screen row
// and the VIP popup that show it; a buyer is the same buyer only as the same object.
#include <cstdint>
#include <memory>
#include <string>

#include "farm/model/Amounts.h"

namespace farm {

// Seconds a VIP buyer waits to be served before leaving.
inline constexpr float kVipPatienceSeconds = 60;

struct BuyerData {
    std::string buyerTag;   // never set or read
    std::string buySprite;  // sprite name of the buyer's picture
    std::int32_t requestEggAmount = 0;
    std::int32_t price = 0;
    bool isVIP = false;

    // Gold for `amount` eggs at `eggPrice` each; a price past the int range sticks at its end.
    static std::int32_t priceFor(std::int32_t amount, std::int32_t eggPrice) {
        return clampTo<std::int32_t>(static_cast<std::int64_t>(amount) * eggPrice);
    }
    // What the VIP sale after a rewarded video pays: ten times the price, sticking at the end.
    std::int32_t vipRewardPrice() const {
        return clampTo<std::int32_t>(static_cast<std::int64_t>(price) * 10);
    }
};

using BuyerPtr = std::shared_ptr<BuyerData>;

}  // namespace farm
