// Two rules the farm's faces and the balance simulator both ask: which row of the chicken shop is
// open, and which pair the auto-merge button takes.
#include <map>

#include "farm/model/FarmModel.h"

namespace farm {

bool FarmModel::oddsOffered(int level) const {
    if (level < 1 || level > kindCount() || highLevel() < level) return false;
    if (level <= 2) return true;
    return oddsLevel(tagOf(level - 2)) >= kOddsOpenNextAt;
}

int FarmModel::autoMergeLevel(const std::vector<int>& freeHenLevels) const {
    std::map<int, int> counts;
    for (int level : freeHenLevels)
        if (level >= 1 && level < topLevel()) ++counts[level];
    for (const auto& [level, count] : counts)
        if (count >= 2) return level;
    return 0;
}

}  // namespace farm
