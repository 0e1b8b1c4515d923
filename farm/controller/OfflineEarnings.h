#pragma once
// The offline earnings: when the player comes back, the farm's model measures the time away and
// keeps the offer; this hands it to the gift popup, whose buttons take it in one commit each (the
// gold and the new "left at" stamp together). Leaving stamps the time unless the popup still
// waits. The scene builder sets the popup and hands this to the controller.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "farm/host/ModelHost.h"

namespace farm {

// What the offline-earnings popup is given: the amounts and the three button actions.
struct OfflineReward {
    double minutes = 0;
    std::int64_t amount = 0;    // the basic button's gold
    std::int64_t adAmount = 0;  // the advertisement button's gold (twice as much)
    std::function<void()> basic, ad;
    std::function<void()> close;  // stamps the time and ends the wait; run on every way out
    const char* content =
        "농장을 방치하는 사이에\n꼬꼬회사가 다녀갔습니다.\n광고를 보시면 더 드립니다.";
    int multiplier = 2;
};

class OfflineEarnings : public engine::Component, public ModelUser {
  public:
    // The gift popup: shows the offer. Unset: nothing is paid and the wait ends at once.
    std::function<void(const OfflineReward&)> popup;
    // The popup waits: it is open and not yet closed.
    bool isLoginReward = false;

    // At set-up and when focus returns: the model's offer, shown.
    void checkin();
    // The game goes away: the time is stamped, unless the popup still waits (its close does it).
    void leave();
    // The game quits: the time is stamped.
    void quit();
};

}  // namespace farm
