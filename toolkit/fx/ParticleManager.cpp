/*
 * Plays visual effects on items taken from object pools. The one-shot bursts go through place,
 * effects that track an object install a per-update callback on their item, and the three throws
 * share throwEffect, which starts one coroutine that moves all the icons of a throw. A reused item
 * can still carry state from its last use, so callbacks are cleared before new ones are added.
 * Targets are held as Ref handles, because they can be destroyed while an effect is still running.
 */
#include "toolkit/fx/ParticleManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "toolkit/fx/ArrivalCounter.h"
#include "toolkit/fx/EggCounText.h"

namespace toolkit {

namespace {
// A node's world position, or where it was last seen once it is gone.
void follow(const engine::Ref<engine::GameObject>& node, engine::Vec3& at) {
    // When the node is gone, the caller's value stays untouched, which is what keeps the last seen
    // position.
    if (engine::GameObject* go = node.get(); go && !go->destroying())
        at = go->transform().position();
}
}  // namespace

engine::Transform& ParticleManager::effectCanvas() {
    engine::GameObject* go = effectCanvas_.get();
    // A canvas that is being destroyed counts as missing too, so new effects are not parented to a
    // dying object.
    if (!go || go->destroying()) {
        go = engine::GameObject::create("FxCanvas", &transform());
        auto* canvas = go->addComponent<engine::Canvas>();
        canvas->setSortingOrder(kCanvasSortingOrder);
        effectCanvas_ = go;
    }
    return go->transform();
}

PoolChild* ParticleManager::place(EffectPool& pool, const engine::Prefab& prefab,
                                  engine::Vec3 position) {
    PoolChild* item = pool.newItem(prefab, &transform());
    if (!item) return nullptr;
    // Positioned while still switched off, so whatever starts on activation begins at the right
    // place.
    item->transform().setPosition(position);
    item->gameObject().setActive(true);
    return item;
}

void ParticleManager::mergeParticleCall(engine::Vec3 position) {
    place(mergePool, mergeTemplate, position);
}

void ParticleManager::chickenCreateParticleCall(engine::Vec3 position) {
    place(chickenCreatePool, chickenCreateTemplate, position);
}

void ParticleManager::upgradeParticleCall(engine::Transform* targetTran) {
    if (!targetTran) return;
    PoolChild* item = upgradePool.newItem(upgradeTemplate, &effectCanvas());
    if (!item) return;
    // A reused item still carries the follower of its last button.
    item->updateCall.clear();
    engine::Ref<engine::GameObject> target = &targetTran->gameObject();
    engine::Ref<PoolChild> self = item;
    // Captures handles rather than raw pointers: once the button is destroyed the burst stays
    // where it last was.
    item->updateCall.add([self, target] {
        if (PoolChild* me = self.get(); me && target)
            me->transform().setPosition(target->transform().position());
    });
    item->transform().setPosition(targetTran->position());
    item->gameObject().setActive(true);
}

PoolChild* ParticleManager::selectRing(const engine::Transform& chicken) const {
    // Matches by address. Only active rings are searched, since a switched-off one may still name
    // its previous chicken.
    for (PoolChild* ring : chickenSelectPool.getActiveList())
        if (ring->targetTran == &chicken) return ring;
    return nullptr;
}

void ParticleManager::chickenSelectParticleCall(engine::Transform* targetTran) {
    if (!targetTran) return;
    // The search has finished walking the active list before the ring is switched off.
    if (PoolChild* old = selectRing(*targetTran)) old->disable();

    PoolChild* ring = chickenSelectPool.newItem(chickenSelectTemplate, &transform());
    if (!ring) return;
    ring->targetTran = targetTran;
    ring->updateCall.clear();
    // Done after the old ring was disabled, so that ring's own disable listeners are not dropped
    // before they can run.
    ring->disableCall.clear();
    engine::Ref<engine::GameObject> target = &targetTran->gameObject();
    engine::Ref<PoolChild> self = ring;
    ring->updateCall.add([self, target] {
        if (PoolChild* me = self.get(); me && target)
            me->transform().setPosition(target->transform().position());
    });
    ring->transform().setPosition(targetTran->position());
    ring->gameObject().setActive(true);
}

void ParticleManager::chickenSelectOff(engine::Transform* targetTran) {
    if (!targetTran) return;
    if (PoolChild* ring = selectRing(*targetTran)) ring->disable();
}

void ParticleManager::eggTextParticleCall(engine::Vec3 position, const std::string& text) {
    engine::GameObject* parentGo = eggTextParentTran.get();
    engine::Transform* parent =
        parentGo && !parentGo->destroying() ? &parentGo->transform() : &effectCanvas();
    PoolChild* item = eggTextPool.newItem(eggTextTemplate, parent);
    if (!item) return;
    // The item is still switched off here, so the search has to include inactive objects.
    if (auto* label = item->gameObject().getComponentInChildren<EggCounText>(true))
        label->setText(text);
    item->transform().setPosition(position);
    item->transform().setLocalScale({1, 1, 1});
    item->gameObject().setActive(true);
}

void ParticleManager::coinThrowEffectCall(int count, float time, engine::Transform* startTran,
                                          engine::Transform* endTran) {
    throwEffect(coinThrowPool, coinThrowTemplate, count, time, startTran, endTran);
}

void ParticleManager::eggThrowEffectCall(int count, float time, engine::Transform* startTran,
                                         engine::Transform* endTran) {
    throwEffect(eggThrowPool, eggThrowTemplate, count, time, startTran, endTran);
}

void ParticleManager::rareThrowEffectCall(int count, float time, engine::Transform* startTran,
                                          engine::Transform* endTran) {
    throwEffect(rareThrowPool, rareThrowTemplate, count, time, startTran, endTran);
}

void ParticleManager::throwEffect(EffectPool& pool, const engine::Prefab& prefab, int count,
                                  float time, engine::Transform* startTran,
                                  engine::Transform* endTran) {
    if (!startTran || !endTran) return;
    const int n = std::min(count, kThrowMax);
    std::vector<engine::Ref<engine::GameObject>> items;
    for (engine::Transform* t : pool.newItemList(n, prefab, &effectCanvas()))
        items.emplace_back(&t->gameObject());
    // A counter at the far end shows its new value when the last icon lands on it.
    if (auto* counter = endTran->gameObject().getComponent<ArrivalCounter>(); counter && n > 0)
        counter->holdFor(time + kThrowGap * static_cast<float>(n - 1));
    startRoutine(
        throwRoutine(std::move(items), time, &startTran->gameObject(), &endTran->gameObject()));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first suspension.
engine::Routine ParticleManager::throwRoutine(std::vector<engine::Ref<engine::GameObject>> items,
                                              float time, engine::Ref<engine::GameObject> start,
                                              engine::Ref<engine::GameObject> end) {
    engine::Vec3 from, to;
    follow(start, from);
    follow(end, to);
    float temp = 0;
    // One gap more than the last landing: 20 icons at 0.5 seconds end at 1.1, while the last one
    // lands at 1.07.
    const float timeCalc = time + static_cast<float>(items.size()) * kThrowGap;
    for (auto& item : items) {
        if (!item) continue;
        item->setActive(true);
        item->transform().setPosition(from);
        item->transform().setRotation(engine::rng().range(-360.0f, 360.0f));
    }
    while (true) {
        // Tested before time advances, so icons just placed on the end are switched off only at
        // the next resume.
        if (temp >= timeCalc) {
            for (auto& item : items)
                if (item) item->setActive(false);
            co_return;
        }
        temp += engine::time().deltaTime;
        follow(start, from);
        follow(end, to);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            // Each icon runs on its own delayed clock. With time 0.5 and temp 0.4, icon 5 has
            // flown 0.25 seconds and is halfway, while icon 15 would be at -0.05, is clamped to 0
            // and waits at the start.
            const float flown = std::max(0.0f, temp - kThrowGap * static_cast<float>(i));
            // A time of zero or less avoids the division: the icon jumps to the end once its delay
            // has passed.
            const float f = time > 0 ? std::min(flown / time, 1.0f) : (flown > 0 ? 1.0f : 0.0f);
            items[i]->transform().setPosition(engine::Vec3::lerpUnclamped(from, to, f));
        }
        co_await engine::endOfFrame();
    }
}

}  // namespace toolkit
