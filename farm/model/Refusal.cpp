/*
 * Turns a refusal into fixed Korean text through one switch; the results are string literals, so a
 * caller may keep the pointer and must not free it.
 */
#include "farm/model/Refusal.h"

namespace farm {

const char* refusalToast(Refusal r) {
    switch (r) {
        case Refusal::NoGold:
            return "보유 골드가 부족합니다.";
        case Refusal::NoGems:
            return "보유 보석이 부족합니다.";
        case Refusal::FieldFull:
            return "닭 보유 최대치를 늘려주세요";
        case Refusal::BuyerGone:
            return "해당 바이어에게 판매할 수 없습니다";
        case Refusal::NoNetwork:
            return "네트워크 상태를 확인해주세요";
        case Refusal::SaveFailed:
            return "저장하지 못했습니다. 잠시 후 다시 시도해 주세요.";
        // Named one by one without a default, so compilers that check enum switches can warn about
        // a new reason.
        case Refusal::None:
        case Refusal::EggsShort:
        case Refusal::TopLevel:
        case Refusal::NotReady:
        case Refusal::UnknownKind:
        case Refusal::Running:
            break;
    }
    // Also catches values outside the enum, so the result is never null.
    return "";
}

}  // namespace farm
