#pragma once
// One change of the books under way: a copy to change, then FarmModel::commit saves what differs
// from the books in one transaction and takes the copy. Used by the model's own files only.
#include <functional>

#include "farm/model/Changes.h"
#include "farm/model/FarmBooks.h"

namespace engine {
class SaveStore;
}

namespace farm {

struct ModelChange {
    explicit ModelChange(const FarmBooks& now) : next(now) {}
    FarmBooks next;
    Changes changes;  // filled by the commit from the difference; verbs add what is not saved
    // Writes outside the books (the buffs' times in GameSystem) that land in the same commit.
    std::function<void(engine::SaveStore&)> alsoWrite;
};

}  // namespace farm
