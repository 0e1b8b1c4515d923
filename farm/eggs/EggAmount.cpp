/*
 * Adds the skill manager's bonus to the kind's base amount, using satAdd against overflow.
 */
#include "farm/eggs/EggAmount.h"

#include "farm/common/Saturate.h"
#include "farm/skills/SkillManager.h"

namespace farm {

int eggAmountCalc(const data::EggKind& egg) {
    const SkillManager* skills = SkillManager::Instance();
    return satAdd(egg.eggAmount, skills ? skills->getEggAmountAddCalc() : 0);
}

}  // namespace farm
