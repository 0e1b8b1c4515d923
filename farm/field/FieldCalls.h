#pragma once
// Small calls the field's actors and their controller share.
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace farm::fieldcalls {

// The transform a reference names, whether it holds the transform or its object.
template <class R>
engine::Transform* tranOf(const R& ref) {
    auto* p = ref.get();
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(p)>>,
                                 engine::Transform>)
        return p;
    else
        return p && !p->destroying() ? &p->transform() : nullptr;
}

}  // namespace farm::fieldcalls
