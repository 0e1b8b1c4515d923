/*
 * Holds the text by writing shown_ back over it in each late update while left_ counts down,
 * keeping any different value it finds in latest_ for release() to put in. It relies on other code
 * writing the text before lateUpdate, which ends by recording what stays on screen.
 */
#include "toolkit/fx/ArrivalCounter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace toolkit {

void ArrivalCounter::holdFor(float seconds) {
    engine::Text* t = text.get();
    if (!t || seconds <= 0) return;
    if (left_ <= 0) {
        // The value written this frame, before the icons set off, waits; the old one stays up.
        latest_ = t->text();
        if (!shown_.empty()) t->setText(shown_);
    }
    // A second throw can lengthen the wait but not shorten it: with 0.5 s left, holdFor(0.3f)
    // leaves 0.5.
    left_ = std::max(left_, seconds);
}

void ArrivalCounter::lateUpdate() {
    engine::Text* t = text.get();
    if (!t) return;
    if (left_ > 0) {
        if (t->text() != shown_) latest_ = t->text();  // written again while the icons fly
        left_ -= engine::time().deltaTime;
        if (left_ > 0)
            t->setText(shown_);
        else
            release();
    }
    if (pop_ > 0) {
        pop_ = std::max(0.0f, pop_ - engine::time().deltaTime);
        const float s = 1 + (kPopScale - 1) * (pop_ / kPopTime);
        t->transform().setLocalScale({s, s, 1});
    }
    shown_ = t->text();
}

void ArrivalCounter::release() {
    left_ = 0;
    if (engine::Text* t = text.get()) {
        if (!latest_.empty()) t->setText(latest_);
        pop_ = kPopTime;
    }
}

void ArrivalCounter::onDisable() {
    if (left_ > 0) release();
    pop_ = 0;
    if (engine::Text* t = text.get()) t->transform().setLocalScale({1, 1, 1});
}

}  // namespace toolkit
