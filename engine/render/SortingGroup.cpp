/*
 * Finds the group that governs a transform and builds the key its sprites sort by.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderService.h"

namespace engine {

SortingGroup::SortingGroup() {
    Engine* e = Engine::tryCurrent();
    // Groups made without a current engine all get 0.
    creation_ = e ? e->service<RenderService>().nextCreationIndex() : 0;
}

const SortingGroup* SortingGroup::of(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        if (const auto* g = at->gameObject().getComponent<SortingGroup>(); g && g->enabled())
            return g;
    return nullptr;
}

SortingGroup::Key SortingGroup::key() const {
    // Negated so that lower ground sorts later: y = -1 gives 1, in front of y = 2 with -2.
    return {sortingLayer_, sortingOrder_, true, -(transform().position().y + groundOffset_),
            creation_};
}

}  // namespace engine
