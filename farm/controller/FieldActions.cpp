#include "farm/controller/FieldActions.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/egg/Egg.h"
#include "farm/field/FieldCalls.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Amounts.h"
#include "toolkit/pool/PoolingSystem.h"

namespace farm {

namespace {
constexpr float kPutEggAllRate = 3;  // t grows by this times the frame time; done at 1
}

void FieldActions::autoMerge() {
    const std::vector<Merge_Chicken*> chickens =
        toolkit::PoolingSystemSingle<Merge_Chicken>::Instance()->getActiveList<Merge_Chicken>();
    int threshold = 0;
    for (std::size_t round = 0; round < chickens.size(); ++round) {
        // The lowest level above the threshold that can still merge; the first of equals.
        Merge_Chicken* candidate = nullptr;
        for (Merge_Chicken* c : chickens)
            if (!c->isMerging && c->mergeLv > threshold && c->checkMaxLv() &&
                (!candidate || c->mergeLv < candidate->mergeLv))
                candidate = c;
        if (!candidate) return;
        for (Merge_Chicken* c : chickens) {
            if (c->isMerging || c == candidate || c->mergeLv != candidate->mergeLv) continue;
            candidate->mergeAction(*candidate, *c);
            return;  // one merge per press
        }
        threshold = candidate->mergeLv;
    }
}

void FieldActions::putEggAll() {
    startRoutine(putEggAllRoutine());
}

engine::Routine FieldActions::putEggAllRoutine() {
    std::vector<engine::Ref<Egg>> eggs;
    for (Egg* egg : toolkit::PoolingSystemSingle<Egg>::Instance()->getActiveListEnable()) {
        egg->takeForFlight();
        eggs.emplace_back(egg);
    }
    float t = 0;
    while (t < 1) {
        t += kPutEggAllRate * engine::time().deltaTime;
        if (engine::Transform* to = fieldcalls::tranOf(basket))
            for (const auto& ref : eggs)
                if (Egg* egg = ref.get())
                    egg->transform().setPosition(engine::Vec3::lerpUnclamped(
                        egg->transform().position(), to->position(), t));
        co_await engine::endOfFrame();
    }

    int total = 0;
    for (const auto& ref : eggs) {
        Egg* egg = ref.get();
        if (!egg) continue;
        total = satAdd(total, egg->eggAmount);
        egg->gameObject().setActive(false);
    }
    if (FarmModel* books = modelOrNull()) books->collectEggs(total, static_cast<int>(eggs.size()));
}

}  // namespace farm
