#include "farm/controller/OfflineEarnings.h"

#include "engine/core/Object.h"

namespace farm {

void OfflineEarnings::checkin() {
    // The model measures the time away and keeps the offer; each button takes it in one commit
    // (the gold and the new stamp together), so a kill between the two cannot pay twice.
    const OfflineOffer offer = model().offerOfflineGift();
    if (!offer.pending) return;
    isLoginReward = true;

    OfflineReward reward;
    reward.minutes = offer.minutes;
    reward.amount = offer.amount;
    reward.adAmount = offer.adAmount;
    const engine::Ref<OfflineEarnings> self(this);
    auto take = [self](bool doubled) {
        OfflineEarnings* earnings = self.get();
        if (FarmModel* m = earnings ? earnings->modelOrNull() : nullptr)
            m->takeOfflineGift(doubled);
    };
    reward.basic = [take] { take(false); };
    reward.ad = [take] { take(true); };
    reward.close = [self] {
        if (OfflineEarnings* earnings = self.get()) {
            // Closed without taking it: the time away is stamped as spent all the same.
            if (FarmModel* m = earnings->modelOrNull(); m && m->offlineOffer().pending)
                m->stampTimeAway();
            earnings->isLoginReward = false;
        }
    };
    if (popup) {
        popup(reward);
        return;
    }
    // No gift popup: nothing is granted, and the time is stamped as if it had been closed, so
    // the same absence is not offered again.
    reward.close();
}

void OfflineEarnings::leave() {
    if (isLoginReward) return;
    quit();
}

void OfflineEarnings::quit() {
    if (FarmModel* m = modelOrNull()) m->stampTimeAway();
}

}  // namespace farm
