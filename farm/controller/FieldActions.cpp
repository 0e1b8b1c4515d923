/*
 * Carries out two field-wide actions: merging one pair of chickens and sweeping up the eggs. Both
 * take their actors from the pools, while the model picks the merge level and books the eggs. The
 * merge is started within the call; the sweep runs as a routine over several frames and reports
 * its eggs once, after the flight.
 */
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
    const auto* pool = pools.chickens.get();
    const FarmModel* books = modelOrNull();
    if (!pool || !books) return;
    const std::vector<Merge_Chicken*> chickens = pool->getActiveList<Merge_Chicken>();
    // The model names the level (the lowest pair that can merge); the first two of it merge.
    std::vector<int> free;
    // Merging chickens are left out here and again in the search below; the two must agree, or the
    // level named might have no free pair.
    for (Merge_Chicken* c : chickens)
        if (!c->isMerging) free.push_back(c->mergeLv);
    const int level = books->autoMergeLevel(free);
    if (level == 0) return;
    Merge_Chicken* first = nullptr;
    for (Merge_Chicken* c : chickens) {
        if (c->isMerging || c->mergeLv != level) continue;
        if (!first) {
            first = c;
            continue;
        }
        first->mergeAction(*first, *c);
        return;  // one merge per press
    }
}

void FieldActions::putEggAll() {
    startRoutine(putEggAllRoutine());
}

engine::Routine FieldActions::putEggAllRoutine() {
    std::vector<engine::Ref<Egg>> eggs;
    if (auto* pool = pools.eggs.get())
        for (Egg* egg : pool->getActiveListEnable()) {
            // The list is read once, before the flight, so eggs laid during it are not swept
            // along.
            egg->takeForFlight();
            eggs.emplace_back(egg);
        }
    float t = 0;
    while (t < 1) {
        t += kPutEggAllRate * engine::time().deltaTime;
        // Each step starts from the egg's current position, so the approach is quicker than
        // linear: with frames of 0.1 s, t is 0.3 and then 0.6, leaving 0.7 and then 0.28 of the
        // way.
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
    // With no eggs the loop above still runs its frames, and the books are told 0 and 0.
    if (FarmModel* books = modelOrNull()) books->collectEggs(total, static_cast<int>(eggs.size()));
}

}  // namespace farm
