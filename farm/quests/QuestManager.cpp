/*
 * Turns the model's change reports into one callback per quest. AwakeAfter subscribes to the
 * model, onModelChanged picks the quests a change touched, and announce reads each one's current
 * count back from the model and passes it to that quest's list. No count is kept here, so
 * listeners get what the model holds at that moment.
 */
#include "farm/quests/QuestManager.h"

#include "engine/core/Engine.h"
#include "engine/save/SaveStore.h"
#include "farm/host/ModelHost.h"

namespace farm {

namespace {

int narrow(std::int64_t v) {
    return static_cast<int>(v);  // the int quests stay within int in the model
}

}  // namespace

void QuestManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    // An instance that did not register stops here and never subscribes.
    if (!isRegistered()) return;
    // The model loaded the day (and wiped it on a new one); this face forwards its changes.
    model().changed.add([this](const Changes& c) { onModelChanged(c); }, this);
}

void QuestManager::onModelChanged(const Changes& c) {
    for (int q = 0; q < kQuestCount; ++q)
        if (c.hasQuest(static_cast<Quest>(q))) announce(static_cast<Quest>(q));
}

void QuestManager::announce(Quest q) {
    const FarmModel& m = model();
    const std::int64_t v = m.questCount(q);
    switch (q) {
        case Quest::ChickenBuy:
            chickenBuyCall(narrow(v));
            break;
        case Quest::AutoEggBuff:
            autoEggBuffCall(narrow(v));
            break;
        case Quest::SunpungtimeBuff:
            sunpungtimeBuffCall(narrow(v));
            break;
        case Quest::EggInput:
            eggInputCall(narrow(v));
            break;
        case Quest::BuyerSale:
            buyerSaleCall(narrow(v));
            break;
        case Quest::UseGold:
            // This count goes out in full 64 bits; the seven others pass through narrow.
            useGoldCall(v);
            break;
        case Quest::PlayTime:
            playTimeCall(narrow(v));
            break;
        case Quest::Merge:
            mergeCall(narrow(v));
            break;
    }
}

engine::DateTime QuestManager::QuestDate() const {
    return model().questDay();
}

}  // namespace farm
