#include "farm/controller/HudPools.h"

#include "farm/chicken/Merge_Chicken.h"
#include "farm/egg/Egg.h"
#include "farm/gifts/DropBoxItem.h"
#include "toolkit/pool/PoolingSystem.h"

namespace farm {

namespace {
template <class T>
void drop(const toolkit::PoolRef<T>& pool) {
    if (auto* p = pool.get()) p->ResetInstance();
}
}  // namespace

int HudPools::eggCount() const {
    const auto* pool = field.eggs.get();
    return pool ? pool->ActiveCount() : 0;
}

int HudPools::chickenCount() const {
    const auto* pool = field.chickens.get();
    return pool ? pool->ActiveCount() : 0;
}

engine::CallbackList<>& HudPools::eggCountChange() const {
    auto* pool = field.eggs.get();
    return pool ? pool->ActiveCountChange : unwired_;
}

engine::CallbackList<>& HudPools::chickenCountChange() const {
    auto* pool = field.chickens.get();
    return pool ? pool->ActiveCountChange : unwired_;
}

void dropFieldPools(const FieldPools& pools) {
    // Buyer rows and chicken list rows go with their screens (BuyerListTop, UIManager); the
    // patrol markers' pool lives on, its items gone with the scene.
    drop(pools.eggs);
    drop(pools.chickens);
    drop(pools.boxes);
}

}  // namespace farm
