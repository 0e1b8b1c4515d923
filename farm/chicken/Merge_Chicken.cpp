/*
 * Runs a chicken on the field: it wanders and idles, lays eggs on a countdown, follows the finger,
 * and merges with another into the next level. update counts towards the next egg, then actOnState
 * advances the current state, and changeState does the entry work of a new one. Clip events come
 * back as outEgg, idleKindEnd and mergeCallAni; without a running animator the code calls the
 * first two itself and skips the merge wait. The flags isEggPause, isEggOuting, isMerging and
 * isMergeWait keep laying, touch and merging from cutting across one another.
 */
#include "farm/chicken/Merge_Chicken.h"

#include <algorithm>
#include <cmath>

#include "data/DesignTables.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "farm/chicken/ChickenPrefab.h"
#include "farm/chicken/LayingBar.h"
#include "farm/egg/Egg.h"
#include "farm/egg/EggFloorInputReceive.h"
#include "farm/egg/EggPrefab.h"
#include "farm/field/DrawOrder.h"
#include "farm/field/FieldLayout.h"
#include "farm/field/FreeSpot.h"
#include "farm/field/Layers.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Amounts.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/pool/PoolChild.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/sprite/SpriteSwap.h"

namespace farm {

namespace {

using ChickenPool = toolkit::PoolingSystemSingle<Merge_Chicken>;
using MarkerPool = toolkit::PoolingSystemSingle<toolkit::PoolChild>;

constexpr float kEggScatter = 0.1f;
// Where a laid egg may go when the chicken's feet are crowded: rings around them.
constexpr float kEggRingStep = 0.65f;
// Three rings of eight bound the search to 24 places around the feet.
constexpr int kEggRings = 3;
constexpr int kEggsPerRing = 8;

// Eggs keep clear of other eggs and of gifts by their own radius plus a 0.04 gap, inside the egg
// area. Without a basket the rule's keep-off fields stay at their defaults.
SpotRule eggSpotRule(const FieldControl* control) {
    SpotRule rule;
    rule.clearance = EggPrefab::kRadius + 0.04f;
    rule.mask = engine::LayerMask::of({layers::kEgg, layers::kGift});
    rule.min = field::kEggMin;
    rule.max = field::kEggMax;
    if (const engine::Transform* basket = control ? control->basket() : nullptr) {
        rule.keepOff = basket->position().xy();
        rule.keepOffRadius = field::kBasketKeepOff;
    }
    return rule;
}

// "Merge" is left out on purpose: mergeCall sets that trigger just before entering the Merge
// state, which clears this list, and the merge clip would otherwise be cancelled. resetState
// clears it separately.
const char* const kStaleTriggers[] = {"IdleAni", "SelectAni", "OutEgg", "OutEggFast"};

void setCollider(engine::Collider2D* c, bool on) {
    if (c) c->setEnabled(on);
}

// The control's own reference is tried first because the fallback searches the scenes, and
// clickDrag asks on each finger move.
EggFloorInputReceive* eggFloor(const FieldControl* control) {
    if (control)
        if (EggFloorInputReceive* floor = control->eggFloor()) return floor;
    return engine::Engine::current().scenes().findObjectOfType<EggFloorInputReceive>();
}

}  // namespace

void Merge_Chicken::tellSelection(Merge_Chicken& picked, bool on) {
    if (Flock* f = flock_.get()) f->selectEffectCall(picked, on);
}

void Merge_Chicken::joinFlock(Flock& f) {
    // A pooled chicken placed again by the same flock is already subscribed; adding the callback
    // twice would run selectHighlight twice for one pick-up.
    if (flock_.get() == &f) return;
    flock_ = &f;
    f.selectEffectCall.add([this](Merge_Chicken& c, bool on) { selectHighlight(c, on); }, this);
}

Merge_Chicken::Merge_Chicken() {
    registerOperation("outEgg", [this] { outEgg(); });
    registerOperation("idleKindEnd", [this] { idleKindEnd(); });
    registerOperation("mergeCallAni", [this] { mergeCallAni(); });
}

// Gives null for a marker that is gone or being destroyed; callers then treat the chicken's own
// position as the goal.
engine::Transform* Merge_Chicken::patrolTran() const {
    engine::GameObject* go = patrol_.get();
    return go && !go->destroying() ? &go->transform() : nullptr;
}

// Empty entries stay in the result as null, so index i still means the same layer as
// kind.renderers[i].
std::vector<engine::SpriteRenderer*> Merge_Chicken::renderers() const {
    std::vector<engine::SpriteRenderer*> out;
    out.reserve(spriteRanders.size());
    for (const auto& r : spriteRanders)
        out.push_back(r.get());
    return out;
}

// Looks up only what is not yet bound, so it can be called repeatedly and also before awake, as
// when setData dresses a copy that is still switched off. The body has no field of its own in the
// part list and is found as the model's parent.
void Merge_Chicken::bindParts() {
    if (!coll_) coll_ = gameObject().getComponent<engine::Collider2D>();
    if (!collRigid_ && !childTranList.empty())
        if (engine::GameObject* model = childTranList.front().get())
            if (engine::Transform* body = model->transform().parent())
                collRigid_ = body->gameObject().getComponent<engine::Collider2D>();
}

void Merge_Chicken::setCollidersEnabled(bool on) {
    bindParts();
    setTouchable(on);
    setCollider(collRigid_.get(), on);
}

// ---- dressing ----

void Merge_Chicken::setData(Merge_Chicken& c, const data::ChickenKind& kind) {
    // What a pooled chicken kept from its last use is overwritten here, and the order matters:
    // sortingOrderArr is filled before resetState applies it, and the object is switched on last,
    // once it is dressed.
    c.mergeTag = kind.mergeTag;
    c.mergeLv = kind.mergeLv;
    c.mergeName = kind.mergeName;

    const std::vector<engine::SpriteRenderer*> targets = c.renderers();
    toolkit::SpriteSwap::spriteChange(targets, kind.renderers, kind.spriteModel);
    // Kept so that restoreLayer can put the kind's own face and prop back after a clip has swapped
    // them.
    c.spriteModel.clear();
    for (const std::string& name : kind.spriteModel)
        c.spriteModel.push_back(toolkit::SpriteSwap::spriteOf(name));
    c.sortingOrderArr.clear();
    for (const data::RendererLook& look : kind.renderers)
        c.sortingOrderArr.push_back(look.sortingOrder);
    for (std::size_t i = 0; i < targets.size() && i < kind.renderers.size(); ++i) {
        if (!targets[i]) continue;
        targets[i]->setFlipX(kind.renderers[i].flipX);
        targets[i]->setFlipY(kind.renderers[i].flipY);
    }
    // The first part is the model itself, which the animator moves.
    for (std::size_t i = 1; i < c.childTranList.size() && i < kind.childTranList.size(); ++i) {
        engine::GameObject* part = c.childTranList[i].get();
        if (!part) continue;
        const data::ChildPose& pose = kind.childTranList[i];
        part->transform().setLocalPosition(pose.localPosition);
        part->transform().setLocalRotation(pose.localRotation);
        part->transform().setLocalScale(pose.localScale);
    }

    // The pivot's vertical scale is the kind's size. The absolute value keeps radii positive for a
    // mirrored pivot, so -1.5 counts as 1.5; a kind without a pivot entry counts as 1.
    ChickenPrefab::fitToSize(
        c, kind.childTranList.size() > 1 ? std::abs(kind.childTranList[1].localScale.y) : 1.0f);

    c.isEggPause = false;
    c.isEggOuting = false;
    c.eggSpawnTime = kind.eggSpawnTime;
    // Only the countdown is shortened; eggSpawnTime keeps the full interval as the bar's scale. If
    // 10 seconds are shortened to 8, the bar starts at (10 - 8) / 10 = 0.2. The kit must therefore
    // be assigned before setData runs.
    c.eggSpawnTemp = c.kit.shortenedInterval(kind.eggSpawnTime);
    c.eggPrefab = kind.eggPrefab;
    if (!kind.name.empty()) c.gameObject().setName(kind.name);
    if (LayingBar* bar = c.slider.get()) bar->setShown(true);
    c.resetState();
    c.setCollidersEnabled(true);
    c.isMerging = false;
    c.gameObject().setActive(true);
}

// ---- lifecycle ----

void Merge_Chicken::awake() {
    MergeBase::awake();
    bindParts();
    MarkerPool* markers = kit.pools.markers.get();
    // If the kit has no marker pool at this point, patrol_ stays empty and Move or Run ends in
    // Idle on its first step.
    if (toolkit::PoolChild* marker =
            markers ? markers->newItem(MarkerPool::PoolChild()) : nullptr) {
        marker->gameObject().setName(kPatrolName);
        marker->gameObject().setActive(true);
        marker->transform().setPosition(transform().position());
        patrol_ = &marker->gameObject();
    }
}

void Merge_Chicken::onEnable() {
    // Paired with the decrement in onDisable, so the pool's count follows the chickens that are
    // switched on.
    if (ChickenPool* pool = kit.pools.chickens.get()) pool->ActiveCount(pool->ActiveCount() + 1);
}

void Merge_Chicken::onDisable() {
    if (toolkit::ParticleManager* fx = kit.effects.get()) fx->chickenSelectOff(&transform());
    // Not a return to the pool: the app quits or the saved game is reset.
    if (quitCheck) return;
    if (const FieldControl* f = control.get(); f && f->resetting()) return;
    if (ChickenPool* pool = kit.pools.chickens.get()) pool->ActiveCount(pool->ActiveCount() - 1);
}

void Merge_Chicken::onApplicationQuit() {
    // Besides keeping onDisable from touching the pool's count, this makes a pending mergeWait
    // stop before it creates a chicken.
    quitCheck = true;
}

void Merge_Chicken::update() {
    const float dt = engine::time().deltaTime;
    // With an interval of 10 and 4 left the bar shows 0.6. An interval of zero or less shows a
    // full bar instead of dividing by it, and setValue clamps the overshoot once the countdown is
    // below zero.
    if (LayingBar* bar = slider.get())
        bar->setValue(eggSpawnTime > 0 ? (eggSpawnTime - eggSpawnTemp) / eggSpawnTime : 1);

    const FieldControl* f = control.get();
    // While held, the countdown keeps its value and resumes from there. isEggOuting is among the
    // conditions so that a laying under way is not started again on the next frame.
    const bool held = isEggPause || isEggOuting || (f && (f->eggFieldFull() || f->tutorialRuns()));
    if (!held) {
        const bool fast = f && f->fastLaying();
        eggSpawnTemp -= dt * (fast ? kFastLayingRate : 1.0f);
        if (eggSpawnTemp < 0) {
            // Set before the state change because outEgg does nothing without it, and a chicken
            // without an animator reaches outEgg inside that very call.
            isEggOuting = true;
            changeState(ChickenState::OutEgg);
        }
    }
    actOnState(dt);
}

// ---- state machine ----

void Merge_Chicken::changeState(ChickenState next) {
    // Idle may be entered again from Idle: the random pick in actOnState can draw it, and only
    // this entry work clears isIdleActionChange. Skipping it would leave the chicken standing
    // without ever picking another action.
    if (next != ChickenState::Idle && next == nowState) return;
    switch (next) {
        case ChickenState::Idle:
            setAnimInt("IdleKind", 0);
            idleTemp = 0;
            idleTime = engine::rng().range(idleTimeRange.x, idleTimeRange.y);
            isMergeWait = false;
            isMerging = false;
            setAnimBool("Run", false);
            setAnimBool("Move", false);
            setAnimBool("Select", false);
            // The clips swap the face and the prop; Idle puts the kind's own back.
            restoreLayer(kFaceRenderer);
            restoreLayer(kPropRenderer);
            isIdleActionChange = false;
            if (engine::rng().value() > 0.5f) kit.playSound("CK_idle");
            sortingReset();
            break;
        case ChickenState::Move:
        case ChickenState::Run:
            // Without a flock the goal is the chicken's own position, so the walk ends in Idle on
            // the next step.
            if (engine::Transform* marker = patrolTran()) {
                const Flock* f = flock_.get();
                marker->setPosition(f ? f->createMovePoint() : transform().position());
            }
            setAnimBool(next == ChickenState::Move ? "Move" : "Run", true);
            break;
        case ChickenState::Select:
            // Drops a laying in progress: its clip event may still arrive, but outEgg then returns
            // at once.
            isEggOuting = false;
            bindParts();
            // The solid body stays off while the chicken is held; clickUp switches it back on at
            // release.
            setCollider(collRigid_.get(), false);
            tellSelection(*this, true);
            setAnimInt("IdleKind", 0);
            clearAnimTriggers();
            setAnimTrigger("SelectAni");
            setAnimBool("Select", true);
            setAnimBool("Run", false);
            setAnimBool("Move", false);
            // The lift is added to the stored orders, not to the current ones, so the layers keep
            // their order among themselves and repeated pick-ups do not push them ever higher.
            for (std::size_t i = 0; i < spriteRanders.size() && i < sortingOrderArr.size(); ++i)
                if (engine::SpriteRenderer* r = spriteRanders[i].get())
                    r->setSortingOrder(sortingOrderArr[i] + kHeldSortingLift);
            if (auto* group = gameObject().getComponent<engine::SortingGroup>())
                group->setSortingOrder(draw::kHeldChicken);
            break;
        case ChickenState::OutEgg:
            setAnimTrigger("OutEgg");
            break;
        case ChickenState::Merge:
            setTouchable(false);
            // This pause lasts through the merge, because clickUp clears isEggPause before it lets
            // the base class look for a partner. setData lifts it when the chicken is used again.
            isEggPause = true;
            if (LayingBar* bar = slider.get()) bar->setShown(false);
            // A laying or idle action asked for this frame must not pull the model out of the
            // merge clip, whose end finishes the merge.
            clearAnimTriggers();
            break;
        default:  // an idle action
            // The kind goes in before the trigger, so the animator has the right value when it
            // reacts.
            setAnimInt("IdleKind", static_cast<int>(next));
            setAnimTrigger("IdleAni");
            break;
    }
    nowState = next;

    // No clip means no closing event, so the action is finished here. nowState must already hold
    // the new state: idleKindEnd tests it, and both calls move on to Idle, which a later
    // assignment would overwrite.
    if (!animated()) {
        if (next == ChickenState::OutEgg) outEgg();
        if (isIdleAction(next)) idleKindEnd();
    }
}

void Merge_Chicken::resetState() {
    // Sets the state directly instead of calling changeState(Idle), which may play the idle sound
    // while the chicken is only being dressed.
    nowState = ChickenState::Idle;
    clearAnimTriggers();
    // Parameters outlive a trip through the pool.
    if (engine::Animator* a = modelAni.get()) a->resetTrigger("Merge");
    setAnimInt("IdleKind", 0);
    isIdleActionChange = false;
    idleTemp = 0;
    idleTime = engine::rng().range(idleTimeRange.x, idleTimeRange.y);
    setAnimBool("Run", false);
    setAnimBool("Move", false);
    setAnimBool("Select", false);
    sortingReset();
}

void Merge_Chicken::sortingReset() {
    if (auto* group = gameObject().getComponent<engine::SortingGroup>())
        group->setSortingOrder(draw::kFieldActors);
    for (std::size_t i = 0; i < spriteRanders.size() && i < sortingOrderArr.size(); ++i)
        if (engine::SpriteRenderer* r = spriteRanders[i].get())
            r->setSortingOrder(sortingOrderArr[i]);
}

void Merge_Chicken::idleKindEnd() {
    // Late events of an action that a laying, a drag or a merge already cut short.
    if (!isIdleAction(nowState)) return;
    changeState(ChickenState::Idle);
}

void Merge_Chicken::actOnState(float dt) {
    switch (nowState) {
        case ChickenState::Run:
            moveTowardsPatrol(moveSpeed * 2, dt);
            break;
        case ChickenState::Move:
            moveTowardsPatrol(moveSpeed, dt);
            break;
        case ChickenState::Idle: {
            const FieldControl* f = control.get();
            // The idle timer stands still during fast laying, so no idle action or walk gets
            // between the eggs.
            if (isIdleActionChange || (f && f->fastLaying())) return;
            idleTemp += dt;
            if (idleTemp > idleTime) {
                idleTemp = 0;
                isIdleActionChange = true;
                // Seven idle actions, Idle again, Move or Run, equally likely.
                changeState(static_cast<ChickenState>(engine::rng().range(-7, 3)));
            }
            break;
        }
        default:
            break;
    }
}

void Merge_Chicken::moveTowardsPatrol(float speed, float dt) {
    engine::Transform* marker = patrolTran();
    const engine::Vec3 pos = transform().position();
    const engine::Vec3 target = marker ? marker->position() : pos;
    // Depth is ignored: the distance is measured on the plane and the chicken keeps its own z.
    const engine::Vec3 d{target.x - pos.x, target.y - pos.y, 0};
    const float distance = d.length();
    if (distance <= kArriveDistance) {
        changeState(ChickenState::Idle);
        return;
    }
    transform().setLocalScale(d.x < 0 ? leftMoveScale : rightMoveScale);
    // Never past the marker, even in a long frame.
    const float step = std::min(speed * dt, distance);
    transform().setPosition(pos + d * (step / distance));
}

// ---- laying ----

void Merge_Chicken::startFastLaying() {
    // Lets the coming outEgg pass its check and stops the normal countdown until then. The state
    // itself is left as it is; outEgg sets Idle.
    isEggOuting = true;
    eggSpawnTemp = kit.shortenedInterval(eggSpawnTime);
    setAnimTrigger("OutEggFast");
    if (!animated()) outEgg();
}

void Merge_Chicken::outEgg() {
    // A laying dropped by a drag, or a chicken already merging, lays nothing.
    if (!isEggOuting || isMerging) return;
    // Timer, flag and state are put back before the checks below, so a chicken that cannot place
    // an egg still returns to Idle and starts a new countdown.
    eggSpawnTemp = kit.shortenedInterval(eggSpawnTime);
    isEggOuting = false;
    changeState(ChickenState::Idle);
    kit.playSound("CK_egg");

    // update already stops on a full field, but a tap or a drop comes here without that test, and
    // the field can fill up while the clip plays.
    if (const FieldControl* f = control.get(); f && f->eggFieldFull()) return;
    toolkit::PoolingSystemSingle<Egg>* eggs = kit.pools.eggs.get();
    if (!eggPrefab || !eggs) return;
    Egg* egg = eggs->newItem(EggPrefab::of(*eggPrefab));
    if (!egg) return;
    engine::GameObject* pivot = eggSpawnPivot.get();
    const engine::Vec3 at = pivot ? pivot->transform().position() : transform().position();
    auto& rng = engine::rng();
    const engine::Vec3 jitter{rng.range(-kEggScatter, kEggScatter),
                              rng.range(-kEggScatter, kEggScatter), 0};
    // At the chicken's feet when there is room, else on the nearest free ground around it, so
    // eggs spread over the field instead of piling up where the chickens stand.
    const engine::Vec2 spot =
        pickFreeSpot(ringsAround((at + jitter).xy(), std::atan2(jitter.y, jitter.x), kEggRingStep,
                                 kEggRings, kEggsPerRing),
                     eggSpotRule(control.get()));
    // The search is flat, so the depth comes from the spawn point. The rotation is cleared because
    // a pooled egg can still have the one it ended with.
    egg->transform().setPosition({spot.x, spot.y, at.z});
    egg->transform().setRotation(0);
    egg->control = control;
    egg->kit = kit;
    Egg::setData(*egg, *eggPrefab);
    egg->rollOut();
}

// ---- touch ----

void Merge_Chicken::clickDown(engine::Vec2 viewPos) {
    isEggPause = true;
    MergeBase::clickDown(viewPos);
}

void Merge_Chicken::clickDrag(engine::Vec2 viewPos) {
    MergeBase::clickDrag(viewPos);
    // A dragged chicken gathers the eggs it passes over.
    if (EggFloorInputReceive* floor = eggFloor(control.get())) floor->clickDrag(viewPos);
    // Comes after the base call, which decides whether the finger has moved far enough. Later
    // moves ask for Select again and changeState ignores them.
    if (isDraging) changeState(ChickenState::Select);
}

void Merge_Chicken::clickUp(engine::Vec2 viewPos) {
    isEggPause = false;
    // This has to come before the base call, which clears isDraging and may start a merge.
    // Entering Idle afterwards would wipe isMerging and isMergeWait and undo the Merge state.
    if (isDraging) {
        bindParts();
        setCollider(collRigid_.get(), true);
        tellSelection(*this, false);
        changeState(ChickenState::Idle);
    }
    MergeBase::clickUp(viewPos);
    // A tap, or a drop that started no merge, lays at once.
    if (gameObject().activeInHierarchy() && !isEggOuting && !isMergeWait) startFastLaying();
}

// The flock calls this on the picked chicken too, which takes the branch that drops its ring.
// Switched-off chickens stay subscribed, so theirs is dropped as well whichever way the news goes.
void Merge_Chicken::selectHighlight(Merge_Chicken& picked, bool on) {
    if (picked.mergeTag != mergeTag) return;
    const bool active = gameObject().activeInHierarchy();
    if (active && !isMerging) {
        if (on && &picked != this) {
            if (auto* fx = kit.effects.get()) fx->chickenSelectParticleCall(&transform());
        } else if (auto* fx = kit.effects.get()) {
            fx->chickenSelectOff(&transform());
        }
    } else if (!active) {
        if (auto* fx = kit.effects.get()) fx->chickenSelectOff(&transform());
    }
}

// ---- merging ----

bool Merge_Chicken::checkMaxLv() {
    const data::MergeData* table = data::designTables().chickenTable();
    // With 10 entries in the table a level 9 chicken can still merge and a level 10 one cannot. No
    // table means no merging.
    return table && mergeLv < static_cast<int>(table->mergeList.size());
}

void Merge_Chicken::mergeCall(MergeBase& thisMerge, MergeBase& targetMerge) {
    auto* a = dynamic_cast<Merge_Chicken*>(&thisMerge);
    auto* b = dynamic_cast<Merge_Chicken*>(&targetMerge);
    if (!a || !b) return;
    const data::MergeData* table = data::designTables().chickenTable();
    const data::ChickenKind* next = table ? table->getData(a->mergeLv + 1) : nullptr;
    if (!next || a->isMerging || b->isMerging) {
        // The drag left the dropped chicken's collider off, so a refusal gives it back, unless a
        // merge already under way needs it off.
        if (!a->isMerging) a->setTouchable(true);
        return;
    }
    // The books first: the two become one in a single saved change, a new highest level paid
    // with it. What follows only shows it.
    if (!model().merge(a->mergeLv)) {
        a->setTouchable(true);
        return;
    }

    a->isMerging = b->isMerging = true;
    a->setCollidersEnabled(false);
    b->setCollidersEnabled(false);
    // Opposite scales at the same spot turn the two towards each other. The dropped chicken stays
    // put, since mergeWait places the new one at its position.
    a->transform().setLocalScale(a->rightMoveScale);
    b->transform().setLocalScale(b->leftMoveScale);
    b->transform().setPosition(a->transform().position());
    a->setAnimBool("Select", false);
    a->setAnimTrigger("Merge");
    b->setAnimTrigger("Merge");
    a->changeState(ChickenState::Merge);
    b->changeState(ChickenState::Merge);

    a->tellSelection(*a, false);
    // Both are marked as merging by now, so selectHighlight skips them and their rings have to be
    // dropped here.
    if (auto* fx = a->kit.effects.get()) {
        fx->chickenSelectOff(&a->transform());
        fx->chickenSelectOff(&b->transform());
    }
    // Set before the routine starts, since the routine clears it at once when there is no
    // animator. clickUp reads it to avoid laying straight after a drop that merged.
    a->isMergeWait = true;
    a->startRoutine(a->mergeWait(b, next));
}

void Merge_Chicken::mergeCallAni() {
    isMergeWait = false;
}

engine::Routine Merge_Chicken::mergeWait(engine::Ref<Merge_Chicken> target,
                                         const data::ChickenKind* next) {
    if (!animated()) isMergeWait = false;
    // The time limit covers a clip event that never arrives; the model has already recorded the
    // merge, so the new chicken must still appear.
    const double deadline = engine::time().time + kMergeWaitMax;
    co_await engine::until(
        [this, deadline] { return !isMergeWait || engine::time().time >= deadline; });
    isMergeWait = false;
    if (quitCheck) co_return;  // the books hold the new chicken; the next start places it

    ChickenPool* pool = kit.pools.chickens.get();
    // If the pool yields nothing, the old pair is switched off all the same.
    if (Merge_Chicken* made = pool ? pool->newItem(ChickenPrefab::of(*next)) : nullptr) {
        made->transform().setPosition(transform().position());
        // These are handed over before setData, which asks the kit for the laying interval and
        // switches the chicken on.
        made->control = control;
        made->kit = kit;
        if (Flock* f = flock_.get()) made->joinFlock(*f);
        setData(*made, *next);
        if (auto* fx = kit.effects.get()) fx->mergeParticleCall(made->transform().position());
    }
    kit.playSound("CK_merge");

    // The target goes first. This chicken hosts the routine, so it is switched off last, after the
    // end of the frame.
    if (Merge_Chicken* other = target.get()) other->gameObject().setActive(false);
    co_await engine::endOfFrame();
    gameObject().setActive(false);
}

// ---- animator ----

bool Merge_Chicken::animated() const {
    // True only if clips can really play: an animator without a controller, or one that is
    // switched off, would send no events to wait for.
    engine::Animator* a = modelAni.get();
    return a && a->controller() && a->isActiveAndEnabled();
}

void Merge_Chicken::restoreLayer(int index) {
    const auto i = static_cast<std::size_t>(index);
    // A negative index turns into a huge value in the cast, so this check catches it as well.
    if (i >= spriteRanders.size() || i >= spriteModel.size()) return;
    if (engine::SpriteRenderer* r = spriteRanders[i].get()) r->setSprite(spriteModel[i]);
}

void Merge_Chicken::setAnimBool(const char* name, bool on) {
    if (engine::Animator* a = modelAni.get()) a->setBool(name, on);
}

void Merge_Chicken::setAnimInt(const char* name, int value) {
    if (engine::Animator* a = modelAni.get()) a->setInteger(name, value);
}

void Merge_Chicken::setAnimTrigger(const char* name) {
    if (engine::Animator* a = modelAni.get()) a->setTrigger(name);
}

void Merge_Chicken::clearAnimTriggers() {
    if (engine::Animator* a = modelAni.get())
        for (const char* t : kStaleTriggers)
            a->resetTrigger(t);
}

}  // namespace farm
