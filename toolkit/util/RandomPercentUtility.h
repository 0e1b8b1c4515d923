#pragma once
// Draws one of a set of string-tagged items with a chance proportional to its integer weight.
//
// setBalance() keeps a pointer to the caller's dictionary (not a copy): later changes to it are
// seen by the next resetPercent(). The caller keeps that dictionary alive for as long as this
// picker is used, or calls setBalance() again with another. Until then the picker uses its own.
// Weights are expected to be zero or positive.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedDict.h"

namespace toolkit {

class RandomPercentUtility {
  public:
    RandomPercentUtility() = default;
    // It may point at its own dictionary; a copy would point at the original's.
    RandomPercentUtility(const RandomPercentUtility&) = delete;
    RandomPercentUtility& operator=(const RandomPercentUtility&) = delete;

    // Uses balanceList itself as the weights, appends its keys to the drawing order (in its
    // order) and recomputes the bounds.
    void setBalance(engine::OrderedDict<int>& balanceList);
    // Sets the tag's weight (replacing an old one), lists it once, recomputes the bounds; answers
    // the number of weights minus one.
    int addBalance(std::string_view itemTag, int addValue);
    // Each listed tag of non-zero weight gets the running fraction of the total as its bound.
    void resetPercent();

    // A drawn tag, or none when nothing can be drawn.
    std::optional<std::string> RandomItem();
    // The drawn tag's place in the drawing order, or -1.
    int RandomIndex();
    // The draw for a given x in [0, 1): the first listed tag of non-zero weight whose bound is
    // above x, or -1.
    int pickAt(float x) const;

    const engine::OrderedDict<float>& PercentDic() const { return percentDic_; }
    const std::vector<std::string>& itemTagList() const { return itemTagList_; }
    const engine::OrderedDict<int>& balanceValueDic() const { return *balanceValueDic_; }

  private:
    int weightOf(std::string_view tag) const;
    static float drawX();

    engine::OrderedDict<int> ownBalance_;
    engine::OrderedDict<int>* balanceValueDic_ = &ownBalance_;
    std::vector<std::string> itemTagList_;
    engine::OrderedDict<float> percentDic_;
};

}  // namespace toolkit
