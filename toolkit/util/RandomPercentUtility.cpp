#include "toolkit/util/RandomPercentUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"

namespace toolkit {

void RandomPercentUtility::setBalance(engine::OrderedDict<int>& balanceList) {
    balanceValueDic_ = &balanceList;
    for (const auto& [tag, weight] : balanceList)
        itemTagList_.push_back(tag);
    resetPercent();
}

int RandomPercentUtility::addBalance(std::string_view itemTag, int addValue) {
    balanceValueDic_->set(itemTag, addValue);
    if (std::find(itemTagList_.begin(), itemTagList_.end(), itemTag) == itemTagList_.end())
        itemTagList_.emplace_back(itemTag);
    resetPercent();
    return static_cast<int>(balanceValueDic_->size()) - 1;
}

// A tag the caller has since removed from its dictionary weighs nothing.
int RandomPercentUtility::weightOf(std::string_view tag) const {
    const int* w = balanceValueDic_->find(tag);
    return w ? *w : 0;
}

void RandomPercentUtility::resetPercent() {
    // Summed in 64 bits: many large weights would overflow an int.
    std::int64_t total = 0;
    for (const auto& tag : itemTagList_)
        total += weightOf(tag);
    if (total <= 0) {
        // Nothing to draw from; no bounds rather than a division by zero.
        percentDic_.clear();
        return;
    }
    float running = 0;
    for (const auto& tag : itemTagList_) {
        const int w = weightOf(tag);
        if (w == 0) continue;
        running += static_cast<float>(w) / static_cast<float>(total);
        percentDic_.set(tag, running);
    }
}

int RandomPercentUtility::pickAt(float x) const {
    for (std::size_t i = 0; i < itemTagList_.size(); ++i) {
        const std::string& tag = itemTagList_[i];
        if (weightOf(tag) == 0) continue;
        // A weight set after the last resetPercent() may have no bound yet.
        const float* bound = percentDic_.find(tag);
        if (bound && *bound > x) return static_cast<int>(i);
    }
    return -1;
}

// The fractional part of a draw from [0, 2], so 0 <= x < 1.
float RandomPercentUtility::drawX() {
    const float r = engine::rng().range(0.0f, 2.0f);
    return r - std::floor(r);
}

std::optional<std::string> RandomPercentUtility::RandomItem() {
    const int i = pickAt(drawX());
    if (i < 0) return std::nullopt;
    return itemTagList_[static_cast<std::size_t>(i)];
}

int RandomPercentUtility::RandomIndex() {
    return pickAt(drawX());
}

}  // namespace toolkit
