#include "farm/quests/QuestManager.h"

#include "engine/save/SaveStore.h"
#include "farm/common/Saturate.h"

namespace farm {

namespace {

using engine::saves;
using engine::now;

constexpr const char* kStampFormat = "yyyyMMdd - hh:mm:ss";

constexpr const char* kCountKeys[] = {
    QuestManager::chickenBuyCountTag,      QuestManager::autoEggBuffCountTag,
    QuestManager::sunpungtimeBuffCountTag, QuestManager::eggInputCountTag,
    QuestManager::buyerSaleCountTag,       QuestManager::playTimeCountTag,
    QuestManager::mergeCountTag,
};

constexpr const char* kLvKeys[] = {
    QuestManager::chickenBuyLvTag,      QuestManager::autoEggBuffLvTag,
    QuestManager::sunpungtimeBuffLvTag, QuestManager::eggInputLvTag,
    QuestManager::buyerSaleLvTag,       QuestManager::useGoldLvTag,
    QuestManager::playTimeLvTag,        QuestManager::mergeLvTag,
};

}  // namespace

void QuestManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;

    if (!saves().hasKey(questListTag, QuestDateTag)) resetQuestData();
    const engine::DateTime today = now();
    questDate = saves().getDateTime(questListTag, QuestDateTag, today);
    engine::log().debug(std::string("퀘스트 초기화확인") + questDate.format(kStampFormat) + " : " +
                        today.format(kStampFormat));
    // A new calendar day, or a new year (31 Dec -> 1 Jan). A clock set back keeps the day.
    if (questDate.dayOfYear() < today.dayOfYear() || questDate.year() < today.year())
        resetQuestData();
    loadQuestData();
}

void QuestManager::loadQuestData() {
    auto& s = saves();
    chickenBuyCount = s.getInt(questListTag, chickenBuyCountTag, 0);
    autoEggBuffCount = s.getInt(questListTag, autoEggBuffCountTag, 0);
    sunpungtimeBuffCount = s.getInt(questListTag, sunpungtimeBuffCountTag, 0);
    eggInputCount = s.getInt(questListTag, eggInputCountTag, 0);
    buyerSaleCount = s.getInt(questListTag, buyerSaleCountTag, 0);
    useGoldCount = s.getLong(questListTag, useGoldCountTag, 0);
    playTimeCount = s.getInt(questListTag, playTimeCountTag, 0);
    mergeCount = s.getInt(questListTag, mergeCountTag, 0);

    chickenBuyLv = s.getInt(questListTag, chickenBuyLvTag, 0);
    autoEggBuffLv = s.getInt(questListTag, autoEggBuffLvTag, 0);
    sunpungtimeBuffLv = s.getInt(questListTag, sunpungtimeBuffLvTag, 0);
    eggInputLv = s.getInt(questListTag, eggInputLvTag, 0);
    buyerSaleLv = s.getInt(questListTag, buyerSaleLvTag, 0);
    useGoldLv = s.getInt(questListTag, useGoldLvTag, 0);
    playTimeLv = s.getInt(questListTag, playTimeLvTag, 0);
    mergeLv = s.getInt(questListTag, mergeLvTag, 0);
}

void QuestManager::resetQuestData() {
    auto& s = saves();
    s.setDateTime(questListTag, QuestDateTag, now());
    for (const char* key : kCountKeys)
        s.setInt(questListTag, key, 0);
    s.setLong(questListTag, useGoldCountTag, 0);
    for (const char* key : kLvKeys)
        s.setInt(questListTag, key, 0);
}

void QuestManager::resetSave() {
    saves().deleteFile(questListTag);
}

void QuestManager::update() {
    timeTemp += engine::time().deltaTime;
    if (timeTemp >= 1.0f) {
        // The fraction above the second is dropped: a long frame counts as one second.
        timeTemp = 0;
        setPlayTimeCount(satAdd(playTimeCount, 1));
    }
}

// ---- counts

void QuestManager::writeCount(int& field, int value, const char* key,
                              engine::CallbackList<int>& call) {
    field = value;
    saves().setInt(questListTag, key, field);
    call(field);
}

void QuestManager::setChickenBuyCount(int value) {
    writeCount(chickenBuyCount, value, chickenBuyCountTag, chickenBuyCall);
}

void QuestManager::setAutoEggBuffCount(int value) {
    writeCount(autoEggBuffCount, value, autoEggBuffCountTag, autoEggBuffCall);
}

void QuestManager::setSunpungtimeBuffCount(int value) {
    writeCount(sunpungtimeBuffCount, value, sunpungtimeBuffCountTag, sunpungtimeBuffCall);
}

void QuestManager::setEggInputCount(int value) {
    writeCount(eggInputCount, value, eggInputCountTag, eggInputCall);
}

void QuestManager::setBuyerSaleCount(int value) {
    writeCount(buyerSaleCount, value, buyerSaleCountTag, buyerSaleCall);
}

void QuestManager::setUseGoldCount(std::int64_t value) {
    useGoldCount = value;
    saves().setLong(questListTag, useGoldCountTag, useGoldCount);
    useGoldCall(useGoldCount);
}

void QuestManager::setPlayTimeCount(int value) {
    playTimeCount = value;
    // A deleted quest file (a reset under way) is not brought back by the tick.
    if (!saves().hasFile(questListTag)) return;
    saves().setInt(questListTag, playTimeCountTag, playTimeCount);
    playTimeCall(playTimeCount);
}

void QuestManager::setMergeCount(int value) {
    writeCount(mergeCount, value, mergeCountTag, mergeCall);
}

// ---- levels

void QuestManager::writeLv(int& field, int value, const char* key) {
    field = value > maxQuestLv ? maxQuestLv : value;
    saves().setInt(questListTag, key, field);
}

void QuestManager::setChickenBuyLv(int value) {
    writeLv(chickenBuyLv, value, chickenBuyLvTag);
}
void QuestManager::setAutoEggBuffLv(int value) {
    writeLv(autoEggBuffLv, value, autoEggBuffLvTag);
}
void QuestManager::setSunpungtimeBuffLv(int value) {
    writeLv(sunpungtimeBuffLv, value, sunpungtimeBuffLvTag);
}
void QuestManager::setEggInputLv(int value) {
    writeLv(eggInputLv, value, eggInputLvTag);
}
void QuestManager::setBuyerSaleLv(int value) {
    writeLv(buyerSaleLv, value, buyerSaleLvTag);
}
void QuestManager::setUseGoldLv(int value) {
    writeLv(useGoldLv, value, useGoldLvTag);
}
void QuestManager::setPlayTimeLv(int value) {
    writeLv(playTimeLv, value, playTimeLvTag);
}
void QuestManager::setMergeLv(int value) {
    writeLv(mergeLv, value, mergeLvTag);
}

}  // namespace farm
