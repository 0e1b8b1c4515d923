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

void QuestManager::resetQuestData() {
    model().wipeQuests();
}

engine::DateTime QuestManager::QuestDate() const {
    return model().questDay();
}

// ---- counts and claimed tiers

#define FARM_QUEST_FACE(Name, Id)                     \
    int QuestManager::Name##Count() const {           \
        return narrow(model().questCount(Quest::Id)); \
    }                                                 \
    void QuestManager::set##Name##Count(int value) {  \
        model().setQuestCount(Quest::Id, value);      \
    }                                                 \
    int QuestManager::Name##Lv() const {              \
        return model().questTier(Quest::Id);          \
    }                                                 \
    void QuestManager::set##Name##Lv(int value) {     \
        model().setQuestTier(Quest::Id, value);       \
    }

FARM_QUEST_FACE(ChickenBuy, ChickenBuy)
FARM_QUEST_FACE(AutoEggBuff, AutoEggBuff)
FARM_QUEST_FACE(SunpungtimeBuff, SunpungtimeBuff)
FARM_QUEST_FACE(EggInput, EggInput)
FARM_QUEST_FACE(BuyerSale, BuyerSale)
FARM_QUEST_FACE(PlayTime, PlayTime)
FARM_QUEST_FACE(Merge, Merge)
#undef FARM_QUEST_FACE

std::int64_t QuestManager::UseGoldCount() const {
    return model().questCount(Quest::UseGold);
}

void QuestManager::setUseGoldCount(std::int64_t value) {
    model().setQuestCount(Quest::UseGold, value);
}

int QuestManager::UseGoldLv() const {
    return model().questTier(Quest::UseGold);
}

void QuestManager::setUseGoldLv(int value) {
    model().setQuestTier(Quest::UseGold, value);
}

}  // namespace farm
