#include "farm/controller/BtnCreateChicken.h"

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/common/Hooks.h"
#include "farm/common/Saturate.h"
#include "farm/controller/GameManager.h"
#include "farm/controller/HudPools.h"
#include "farm/ledger/TycoonDataManager.h"
#include "farm/quests/QuestManager.h"
#include "toolkit/util/TavelUtility.h"

namespace farm {

namespace {
void showPrice(const engine::Ref<engine::Text>& text, std::int64_t price) {
    if (engine::Text* t = text.get())
        t->setText(toolkit::TavelUtility::costLongToString(price, 10000));
}
}  // namespace

void BtnCreateChicken::start() {
    if (TycoonDataManager* ledger = TycoonDataManager::Instance()) {
        ledger->chickenCreateCountCall.add(
            [this](std::int64_t price) { showPrice(chickenCostText, price); }, this);
        ledger->goldChangeCall.add([this](std::int64_t) { checkActiveBtn(); }, this);
    }
    HudPools::chickenCountChange().add([this] { checkActiveBtn(); }, this);
    btnAction = [this] { chickenCreateBtn(); };
    checkActiveBtn();
    if (const TycoonDataManager* ledger = TycoonDataManager::Existing())
        showPrice(chickenCostText, ledger->ChickenCreateCost());
}

bool BtnCreateChicken::createStopCheck() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->IsChickenBtnUnLock();
}

void BtnCreateChicken::checkActiveBtn() {
    const TycoonDataManager* ledger = TycoonDataManager::Instance();
    const bool ready =
        createStopCheck() && ledger && ledger->CostGold() > ledger->ChickenCreateCost();
    if (ready == isActiveBtn) return;
    if (engine::Image* face = btnImage.get())
        face->setSprite(ready ? activeSprite : unactiveSprite);
    if (engine::Image* coin = coinImage.get())
        coin->setSprite(ready ? activeCoinSprite : unactiveCoinSprite);
    if (engine::Animator* ani = activeAni.get()) ani->setBool("IsActive", ready);
    isActiveBtn = ready;
}

void BtnCreateChicken::chickenCreateBtn() {
    TycoonDataManager* ledger = TycoonDataManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!ledger || !gm) return;
    const std::int64_t price = ledger->ChickenCreateCost();
    if (ledger->CostGold() < price) {
        showToast(kNoGoldToast);
        return;
    }
    if (!gm->createChicken(0, nullptr)) {
        showToast(kFieldFullToast);
        return;
    }
    ledger->setCostGold(satSub(ledger->CostGold(), price));
    ledger->setChickenCreateCost(satAdd<std::int64_t>(price, TycoonDataManager::baseChickenGold));
    checkActiveBtn();
    if (QuestManager* quests = QuestManager::Instance())
        quests->setChickenBuyCount(satAdd(quests->ChickenBuyCount(), 1));
    TycoonDataManager::addLogCount(TycoonDataManager::LogCounter::AddChickenBtn);
}

}  // namespace farm
