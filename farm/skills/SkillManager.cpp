#include "farm/skills/SkillManager.h"

#include "data/DesignTables.h"
#include "engine/save/SaveStore.h"
#include "farm/host/ModelHost.h"
#include "toolkit/util/Toasts.h"

namespace farm {

void SkillManager::AwakeAfter() {
    SingletonSetting::AwakeAfter();
    if (!isRegistered()) return;
    // The levels are the model's, loaded with it; make sure it stands before anyone reads them.
    model();
}

// ---- effects

float SkillManager::getOutEggSpeedPassive(int addLv) const {
    // An offset of 0 asks about the current level and 1 about the next, which lets a caller show
    // an upgrade's effect before it is bought. The -1 past the list is a marker, not a speed, and
    // has to be tested before any arithmetic.
    return model().layingFraction(addLv);
}

// ---- chicken odds

bool SkillManager::upgradeChickenPercent(std::string_view chickenTag) {
    const Outcome bought = model().buyOdds(chickenTag);
    // At the highest level with enough gems the purchase is refused without a word.
    if (bought.refusal == Refusal::NoGems || bought.refusal == Refusal::SaveFailed)
        toolkit::showToast(refusalToast(bought.refusal));
    return bought.ok();
}

}  // namespace farm
