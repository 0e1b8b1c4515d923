// The model's buyers: arrival timers, requests, prices, sales and departures. Buyers live in
// memory only; a sale or a departure books its eggs, gold and counters in one commit.
#include <algorithm>
#include <cstdio>

#include "data/Tables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "farm/model/Amounts.h"
#include "farm/model/FarmModel.h"
#include "farm/model/ModelChange.h"

namespace farm {

namespace {
constexpr float kFastLayingBuyerRate = 5;  // buyers come this much faster under the buff
}

bool FarmModel::isWaiting(const BuyerData* buyer) const {
    return buyer && std::any_of(buyers_.begin(), buyers_.end(),
                                [buyer](const BuyerPtr& b) { return b.get() == buyer; });
}

bool FarmModel::buyerListFull() const {
    return static_cast<std::int64_t>(buyers_.size()) >= rules_.maxBuyer;
}

std::string FarmModel::buyerRemaining() const {
    const std::int32_t whole = truncToInt(std::max(0.0f, buyerNextTemp_));
    char text[48];
    std::snprintf(text, sizeof text, "Comming ... %02d:%02d", whole / 60, whole % 60);
    return text;
}

int FarmModel::totalRequestEggs() const {
    return clampTo<std::int32_t>(totalRequestEggs_);
}

int FarmModel::unclaimedEggs() const {
    return clampTo<std::int32_t>(
        std::max<std::int64_t>(0, static_cast<std::int64_t>(books_.eggs) - totalRequestEggs_));
}

void FarmModel::drawFirstBuyerDelays() {
    setBuyerNextTime();
    setBuyerVipNextTime();
}

void FarmModel::setBuyerNextTime() {
    buyerNextTime_ = deps_.rng.range(rules_.buyerCreateTime.x, rules_.buyerCreateTime.y);
    buyerNextTemp_ = buyerNextTime_;
}

void FarmModel::setBuyerVipNextTime() {
    buyerVipNextTime_ = deps_.rng.range(rules_.buyerVIPCreateTime.x, rules_.buyerVIPCreateTime.y);
}

void FarmModel::stepBuyers(float dt) {
    if (tutorialRunning_ || buyersPaused_) return;
    // The VIP buyer comes even to a full list.
    if (!vipOn_) {
        buyerVipNextTime_ -= dt;
        if (buyerVipNextTime_ <= 0) {
            vipOn_ = true;
            createBuyerNow(true);
            setBuyerVipNextTime();
        }
    }
    // A full list holds the countdown where it stands.
    if (!buyersPaused_ && !buyerListFull()) {
        if (buyerNextTemp_ <= 0) {
            createBuyerNow(false);
            setBuyerNextTime();
        }
        buyerNextTemp_ -= dt * (fastLaying() ? kFastLayingBuyerRate : 1.0f);
    }
}

BuyerPtr FarmModel::drawBuyer(bool vip) {
    engine::Random& rng = deps_.rng;
    auto buyer = std::make_shared<BuyerData>();
    if (const data::ResourceData* pictures = deps_.pictures)
        buyer->buySprite = vip ? pictures->getBuyerVIPSprite(rng) : pictures->getBuyerSprite(rng);

    // Sized from the stock nobody has claimed and from what the farm lays per round.
    const auto free = static_cast<float>(unclaimedEggs());
    const auto e = static_cast<float>(eggOutput());
    const float fromStock = rng.range(free * 0.005f, free * 1.2f);
    const float fromFarm = vip ? rng.range(e * 0.5f, e * 5.0f) : rng.range(e * 0.05f, e * 3.5f);
    // Sticks at the int end for a huge farm; NaN reads as 0 and takes the small request below.
    std::int32_t amount = truncToInt(fromStock + fromFarm);
    if (amount <= 0)
        amount = static_cast<std::int32_t>(static_cast<float>(rng.range(1, 10)) * 0.5f) + 1;

    bookRequest(amount);
    buyer->requestEggAmount = amount;
    buyer->price = BuyerData::priceFor(amount, eggPriceCalc());
    buyer->isVIP = vip;
    return buyer;
}

void FarmModel::createBuyerNow(bool vip) {
    buyers_.push_back(drawBuyer(vip));
    Changes c;
    c.what = Changes::Buyers;
    announce(c);
}

BuyerPtr FarmModel::createBuyer(int amount) {
    auto buyer = std::make_shared<BuyerData>();
    if (const data::ResourceData* pictures = deps_.pictures)
        buyer->buySprite = pictures->getBuyerSprite(deps_.rng);
    // A request is at least one egg.
    const std::int32_t eggs = std::max(1, amount);
    bookRequest(eggs);
    buyer->requestEggAmount = eggs;
    buyer->price = BuyerData::priceFor(eggs, eggPriceCalc());
    buyers_.push_back(buyer);
    Changes c;
    c.what = Changes::Buyers;
    announce(c);
    return buyer;
}

void FarmModel::repriceBuyers() {
    const int eggPriceNow = eggPriceCalc();
    for (const BuyerPtr& buyer : buyers_)
        buyer->price = BuyerData::priceFor(buyer->requestEggAmount, eggPriceNow);
    Changes c;
    c.what = Changes::Buyers;
    announce(c);
}

void FarmModel::bookRequest(std::int32_t amount) {
    totalRequestEggs_ = satAdd<std::int64_t>(totalRequestEggs_, amount);
}

void FarmModel::releaseRequest(std::int32_t amount) {
    totalRequestEggs_ = std::max<std::int64_t>(0, totalRequestEggs_ - amount);
}

void FarmModel::eraseBuyer(const BuyerData* buyer) {
    auto it = std::find_if(buyers_.begin(), buyers_.end(),
                           [buyer](const BuyerPtr& b) { return b.get() == buyer; });
    if (it != buyers_.end()) buyers_.erase(it);
}

SaleOutcome FarmModel::sell(const BuyerPtr& buyer, bool tenfold) {
    // A copy: the caller's handle may be the list's own entry, which the sale erases.
    const BuyerPtr keep = buyer;
    SaleOutcome out;
    if (!keep || !isWaiting(keep.get())) {
        out.refusal = Refusal::BuyerGone;
        return out;
    }
    if (books_.eggs < keep->requestEggAmount) {
        deps_.log.debug("판매 실패 현재알 : " + std::to_string(books_.eggs) + "  요청 갯수 " +
                        std::to_string(keep->requestEggAmount));
        out.refusal = Refusal::EggsShort;
        return out;
    }
    const std::int64_t price = tenfold ? keep->vipRewardPrice() : keep->price;
    ModelChange ch(books_);
    ch.next.eggs = books_.eggs - keep->requestEggAmount;
    ch.next.gold = satAdd(books_.gold, price);
    bumpLifetime(ch.next, keep->isVIP ? Lifetime::BuyerVipSale : Lifetime::BuyerSale);
    bumpQuest(ch.next, Quest::BuyerSale, 1);
    if (!commit(ch)) {
        out.refusal = Refusal::SaveFailed;
        return out;
    }
    if (tenfold) keep->price = clampTo<std::int32_t>(price);
    releaseRequest(keep->requestEggAmount);
    eraseBuyer(keep.get());
    // The VIP timer goes on from where it stood.
    if (keep->isVIP) vipOn_ = false;
    ch.changes.what |= Changes::Buyers;
    announce(ch.changes);
    out.gold = price;
    out.eggs = keep->requestEggAmount;
    return out;
}

Outcome FarmModel::depart(const BuyerPtr& buyer) {
    const BuyerPtr keep = buyer;
    Outcome out;
    if (!keep || !isWaiting(keep.get())) {
        out.refusal = Refusal::BuyerGone;
        return out;
    }
    ModelChange ch(books_);
    // The day's buyer quest counts every buyer seen off, served or not.
    bumpQuest(ch.next, Quest::BuyerSale, 1);
    if (!commit(ch)) {
        out.refusal = Refusal::SaveFailed;
        return out;
    }
    if (keep->isVIP) vipOn_ = false;
    releaseRequest(keep->requestEggAmount);
    eraseBuyer(keep.get());
    ch.changes.what |= Changes::Buyers;
    announce(ch.changes);
    return out;
}

}  // namespace farm
