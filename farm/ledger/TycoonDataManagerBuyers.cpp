// The ledger's buyers: arrival timers, requests, prices, sales and departures.
#include <algorithm>
#include <cstdio>

#include "data/Tables.h"
#include "engine/core/Engine.h"
#include "farm/common/Hooks.h"
#include "farm/common/Saturate.h"
#include "farm/controller/GameManager.h"
#include "farm/ledger/TycoonDataManager.h"

namespace farm {

namespace {

// The tutorialCheck hook, when set, answers in place of the GameManager. With neither present this
// reads as false, so the buyer timers run.
bool tutorialRunning() {
    if (TycoonDataManager::tutorialCheck) return TycoonDataManager::tutorialCheck();
    const GameManager* gm = GameManager::Existing();
    return gm && gm->isTutorial;
}

bool fastLaying() {
    if (TycoonDataManager::fastLayingCheck) return TycoonDataManager::fastLayingCheck();
    const GameManager* gm = GameManager::Existing();
    return gm && gm->isOnOutEggChickenBuff;
}

// Compares object addresses, not contents: two buyers with the same amount and price stay
// distinct. Gives end() for a buyer that has left the list.
std::vector<BuyerPtr>::iterator findBuyer(std::vector<BuyerPtr>& list, const BuyerData* buyer) {
    return std::find_if(list.begin(), list.end(),
                        [buyer](const BuyerPtr& b) { return b.get() == buyer; });
}

}  // namespace

void TycoonDataManager::drawFirstTimerDelays() {
    setBuyerNextTime();
    setBuyerVIPNextTime();
}

void TycoonDataManager::update() {
    if (tutorialRunning()) return;
    buyerFrameStep(engine::time().deltaTime);
}

void TycoonDataManager::buyerFrameStep(float dt) {
    // buyerChange holds this lock while its listeners run, so a frame step made from inside a
    // notification brings no buyer and moves no timer.
    if (isPuaseBuyerCreate) return;
    // The VIP buyer comes even to a full list.
    if (!isVIP_On) {
        buyerVIPNextTime -= dt;
        if (buyerVIPNextTime <= 0) {
            // Raised before the buyer is made, so listeners told by createBuyerVIPData already see
            // it. While it stands the VIP countdown is skipped; a sale or removal of the VIP
            // lowers it.
            isVIP_On = true;
            createBuyerVIPData();
            setBuyerVIPNextTime();
        }
    }
    // A full list holds the countdown where it stands.
    if (!isPuaseBuyerCreate && !checkMaxBuyerCount()) {
        // Tested before this frame's time is taken off, so a buyer comes on the step after the
        // countdown reaches zero. The overshoot is dropped, because a fresh wait is drawn.
        if (buyerNextTemp <= 0) {
            createBuyerData();
            setBuyerNextTime();
        }
        // With fast laying a drawn wait of 30 s passes in 6 s. The VIP countdown above is not sped
        // up.
        buyerNextTemp -= dt * (fastLaying() ? 5.0f : 1.0f);
    }
}

// ---- creation

BuyerPtr TycoonDataManager::makeBuyer(bool vip) {
    engine::Random& rng = engine::rng();
    auto buyer = std::make_shared<BuyerData>();
    if (const data::ResourceData* pictures = data::ResourceData::load())
        buyer->buySprite = vip ? pictures->getBuyerVIPSprite(rng) : pictures->getBuyerSprite(rng);

    // Sized from the stock nobody has claimed and from what the farm lays per round.
    const auto free = static_cast<float>(std::max<std::int64_t>(
        0, static_cast<std::int64_t>(totalEggAmount) - totalRequestEggAmount));
    // With 1000 unclaimed eggs and 200 laid per round, the stock part is 5 to 1200 and the farm
    // part 10 to 700, or 100 to 1000 for a VIP. The sum may exceed the stock, and the buyer then
    // waits until there are enough eggs.
    const auto e = static_cast<float>(getChickenLvAllCreateEggCount());
    const float fromStock = rng.range(free * 0.005f, free * 1.2f);
    const float fromFarm = vip ? rng.range(e * 0.5f, e * 5.0f) : rng.range(e * 0.05f, e * 3.5f);
    // Sticks at the int end for a huge farm; NaN reads as 0 and takes the small request below.
    std::int32_t amount = truncToInt(fromStock + fromFarm);
    // Halved, cut and raised by one: a draw of 1 gives 1 egg, a draw of 9 gives 5. The result is
    // at least 1.
    if (amount <= 0)
        amount = static_cast<std::int32_t>(static_cast<float>(rng.range(1, 10)) * 0.5f) + 1;

    // Claims the eggs at once, so the next buyer is sized from what is left. Every path that drops
    // a buyer must release the same amount.
    bookRequest(amount);
    buyer->requstEggAmount = amount;
    // Fixed at the egg price of this moment; buyerGoldRecalc must run when that price changes.
    buyer->price = BuyerData::priceFor(amount, EggPriceCalc());
    buyer->isVIP = vip;
    return buyer;
}

BuyerPtr TycoonDataManager::createBuyer() {
    return makeBuyer(false);
}

BuyerPtr TycoonDataManager::createBuyerVIP() {
    return makeBuyer(true);
}

void TycoonDataManager::createBuyerData() {
    buyerList.push_back(createBuyer());
    buyerChange();
}

void TycoonDataManager::createBuyerVIPData() {
    buyerList.push_back(createBuyerVIP());
    buyerChange();
}

// Adds an ordinary buyer of a given size without looking at the list's maximum or touching the
// arrival timer. The new buyer is already listed and announced when it is returned.
BuyerPtr TycoonDataManager::createBuyer(int amount) {
    engine::Random& rng = engine::rng();
    auto buyer = std::make_shared<BuyerData>();
    if (const data::ResourceData* pictures = data::ResourceData::load())
        buyer->buySprite = pictures->getBuyerSprite(rng);
    // A request is at least one egg.
    const std::int32_t eggs = std::max(1, amount);
    bookRequest(eggs);
    buyer->requstEggAmount = eggs;
    buyer->price = BuyerData::priceFor(eggs, EggPriceCalc());
    buyerList.push_back(buyer);
    buyerChange();
    return buyer;
}

void TycoonDataManager::setBuyerNextTime() {
    // buyerNextTime keeps the full drawn wait, while buyerNextTemp is the part that counts down.
    buyerNextTime = engine::rng().range(buyerCreateTime.x, buyerCreateTime.y);
    buyerNextTemp = buyerNextTime;
}

void TycoonDataManager::setBuyerVIPNextTime() {
    buyerVIPNextTime = engine::rng().range(buyerVIPCreateTime.x, buyerVIPCreateTime.y);
}

void TycoonDataManager::bookRequest(std::int32_t amount) {
    totalRequestEggAmount = satAdd<std::int64_t>(totalRequestEggAmount, amount);
}

void TycoonDataManager::releaseRequest(std::int32_t amount) {
    // Held at zero, so a release can't make the unclaimed stock look larger than the eggs in
    // store.
    totalRequestEggAmount = std::max<std::int64_t>(0, totalRequestEggAmount - amount);
}

// ---- sale and departure

bool TycoonDataManager::selesBuyer(const BuyerPtr& buyer) {
    // A copy: the caller's handle may be the list's own entry, which the sale erases.
    const BuyerPtr keep = buyer;
    // A buyer already sold or gone ends here, so a second tap on the same row can't pay twice.
    if (!keep || findBuyer(buyerList, keep.get()) == buyerList.end()) {
        showToast("해당 바이어에게 판매할 수 없습니다");
        if (vipPopupClose) vipPopupClose();
        return false;
    }
    // Too few eggs leaves the buyer listed with its claim intact, so the sale can be tried again
    // later.
    if (!buyerEggCheck(keep)) {
        engine::log().debug("판매 실패 현재알 : " + std::to_string(totalEggAmount) +
                            "  요청 갯수 " + std::to_string(keep->requstEggAmount));
        return false;
    }
    buyerEggBuy(keep);
    // Looked up again: the egg and gold notifications may have changed the list.
    if (auto it = findBuyer(buyerList, keep.get()); it != buyerList.end()) buyerList.erase(it);
    buyerChange();
    return true;
}

bool TycoonDataManager::buyerEggCheck(const BuyerPtr& buyer) const {
    return buyer && totalEggAmount >= buyer->requstEggAmount;
}

void TycoonDataManager::buyerEggBuy(const BuyerPtr& buyer) {
    const BuyerPtr keep = buyer;
    if (!buyerEggCheck(keep)) return;
    // Claim and eggs drop by the same amount, so the unclaimed stock is unchanged: 100 eggs with
    // 60 claimed leave 40 free, and after a sale of 40 it is 60 less 20.
    releaseRequest(keep->requstEggAmount);
    outputEgg(keep->requstEggAmount);
    setCostGold(satAdd<std::int64_t>(costGold, keep->price));
    // The VIP timer goes on from where it stood.
    if (keep->isVIP) isVIP_On = false;
}

void TycoonDataManager::removeBuyer(const BuyerPtr& buyer) {
    const BuyerPtr keep = buyer;
    if (!keep) return;
    auto it = findBuyer(buyerList, keep.get());
    // Checked before the VIP flag and the claim are touched, so an old handle can neither restart
    // the VIP timer nor release eggs twice.
    if (it == buyerList.end()) return;
    if (keep->isVIP) isVIP_On = false;
    releaseRequest(keep->requstEggAmount);
    buyerList.erase(it);
    buyerChange();
}

void TycoonDataManager::buyerGoldRecalc() {
    const int eggPriceNow = EggPriceCalc();
    for (const BuyerPtr& buyer : buyerList)
        buyer->price = BuyerData::priceFor(buyer->requstEggAmount, eggPriceNow);
    buyerChange();
}

void TycoonDataManager::buyerChange() {
    // Restored rather than cleared, so a lock taken before (or a nested send) survives.
    const bool wasPaused = isPuaseBuyerCreate;
    isPuaseBuyerCreate = true;
    buyerChangeCall();
    isPuaseBuyerCreate = wasPaused;
}

// ---- reads

bool TycoonDataManager::checkMaxBuyerCount() const {
    // Uses >= because VIP buyers and those made with a given amount can take the list past its
    // maximum.
    return static_cast<std::int64_t>(buyerList.size()) >= maxBuyer;
}

int TycoonDataManager::TotalRequestEggAmount() const {
    return clampTo<std::int32_t>(totalRequestEggAmount);
}

int TycoonDataManager::buyerRequestEggCount() const {
    return clampTo<std::int32_t>(std::max<std::int64_t>(
        0, static_cast<std::int64_t>(totalEggAmount) - totalRequestEggAmount));
}

std::string TycoonDataManager::buyerRemaining() const {
    // The countdown can sit below zero until the next arrival, and that shows as 00:00. A value of
    // 125.9 shows as 02:05.
    const std::int32_t whole = truncToInt(std::max(0.0f, buyerNextTemp));
    char text[48];
    std::snprintf(text, sizeof text, "Comming ... %02d:%02d", whole / 60, whole % 60);
    return text;
}

}  // namespace farm
