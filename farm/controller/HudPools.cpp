#include "farm/controller/HudPools.h"

#include "farm/chicken/Merge_Chicken.h"
#include "farm/egg/Egg.h"
#include "farm/gifts/DropBoxItem.h"
#include "toolkit/pool/PoolingSystem.h"

namespace farm {

namespace {
template <class T>
toolkit::PoolingSystemSingle<T>& pool() {
    return *toolkit::PoolingSystemSingle<T>::Instance();
}

template <class T>
void drop() {
    if (toolkit::PoolingSystemSingle<T>::HasInstance()) pool<T>().ResetInstance();
}
}  // namespace

int HudPools::eggCount() const {
    return pool<Egg>().ActiveCount();
}

int HudPools::chickenCount() const {
    return pool<Merge_Chicken>().ActiveCount();
}

engine::CallbackList<>& HudPools::eggCountChange() const {
    return pool<Egg>().ActiveCountChange;
}

engine::CallbackList<>& HudPools::chickenCountChange() const {
    return pool<Merge_Chicken>().ActiveCountChange;
}

void HudPools::resetAll() {
    // Buyer rows and chicken list rows join here as their actors arrive.
    drop<Egg>();
    drop<Merge_Chicken>();
    drop<DropBoxItem>();
}

}  // namespace farm
