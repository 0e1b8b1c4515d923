#include "toolkit/singleton/InitParent.h"

#include "engine/core/GameObject.h"
#include "toolkit/singleton/I_Init.h"
#include "toolkit/util/Utility.h"

namespace toolkit {

void InitParent::awake() {
    // Collected first, so an init() that switches objects on does not widen the set.
    for (I_Init* item : Utility::CycleChildComponent<I_Init>(&transform()))
        item->init();
}

}  // namespace toolkit
