#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
    // Hooks are dropped before services, so this never outlives the system.
    engine.addHook(FramePhase::AfterLateUpdate, [this] { tick(); });
}

AnimatorSystem::~AnimatorSystem() {
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::add(Animator& a) {
    animators_.push_back(&a);
}

void AnimatorSystem::remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it == animators_.end()) return;
    // Erasing during a tick would shift later entries under tick's index. With i at 1, removing
    // slot 1 would move slot 2 into it, and that animator would miss the frame.
    if (ticking_)
        *it = nullptr;
    else
        animators_.erase(it);
}

void AnimatorSystem::tick() {
    const Time& time = engine_.time();
    ticking_ = true;
    // By index: events may wake new animators, which join the end and start in this frame.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        // The animators and their objects lie all over the heap, and each one's work is short:
        // the next one's object and curve bindings are asked for while this one plays.
        if (i + 1 < animators_.size())
            if (const Animator* next = animators_[i + 1]) {
                __builtin_prefetch(&next->gameObject());
                __builtin_prefetch(next->bindings_.data());
            }
        if (!a) continue;
        if (!a->gameObject().activeInHierarchy()) {
            a->noteInactive();
            continue;
        }
        a->resetWhileInactive_ = false;
        if (!a->isActiveAndEnabled()) continue;
        a->advance(a->updateMode() == Animator::UpdateMode::Unscaled ? time.unscaledDeltaTime
                                                                     : time.deltaTime);
    }
    ticking_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace engine
