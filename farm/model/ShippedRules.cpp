/*
 * Starts from FarmRules' own defaults and overwrites four waits, the two gift ranges only when the
 * gift table loads.
 */
#include "farm/model/ShippedRules.h"

#include "data/Tables.h"

namespace farm {

FarmRules shippedRules() {
    FarmRules rules;
    rules.buyerCreateTime = kBuyerCreateTime;
    rules.buyerVIPCreateTime = kBuyerVipCreateTime;
    if (const data::GiftData* gifts = data::GiftData::load()) {
        rules.droneDelayRange = gifts->droneDelayRange;
        rules.dropDelayRange = gifts->dropDelayRange;
    }
    return rules;
}

}  // namespace farm
