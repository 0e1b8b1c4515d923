#include "farm/egg/Egg.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "farm/egg/EggFloorInputReceive.h"
#include "farm/field/FieldLayout.h"
#include "farm/field/Layers.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Amounts.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/sprite/SpriteSwap.h"

namespace farm {

namespace {

using EggPool = toolkit::PoolingSystemSingle<Egg>;

constexpr float kPi = 3.14159265f;

engine::Transform* basket(const FieldControl* control) {
    return control ? control->basket() : nullptr;
}

EggFloorInputReceive* eggFloor(const FieldControl* control) {
    if (control)
        if (EggFloorInputReceive* floor = control->eggFloor()) return floor;
    return engine::Engine::current().scenes().findObjectOfType<EggFloorInputReceive>();
}

}  // namespace

// A lost renderer stays in the list as null, so positions still match the kind's list of
// renderers.
std::vector<engine::SpriteRenderer*> Egg::renderers() const {
    std::vector<engine::SpriteRenderer*> out;
    out.reserve(spriteRanders.size());
    for (const auto& r : spriteRanders)
        out.push_back(r.get());
    return out;
}

int Egg::EggAmountCalc(const data::EggKind& egg) {
    // The design's static operation: the scene's books through the registry.
    ModelHost* host = ModelHost::Existing();
    return host ? host->model().eggWorth(egg) : egg.eggAmount;
}

void Egg::setData(Egg& targetEgg, const data::EggKind& dataEgg) {
    targetEgg.eggTag = dataEgg.eggTag;
    toolkit::SpriteSwap::spriteChange(targetEgg.renderers(), dataEgg.renderers,
                                      dataEgg.spriteModel);
    targetEgg.spriteModel.clear();
    for (const std::string& name : dataEgg.spriteModel)
        targetEgg.spriteModel.push_back(toolkit::SpriteSwap::spriteOf(name));
    // Worth what the books say now: the egg's own handle to them, not the registry.
    const FarmModel* books = targetEgg.modelOrNull();
    targetEgg.eggAmount = books ? books->eggWorth(dataEgg) : dataEgg.eggAmount;
    if (!dataEgg.name.empty()) targetEgg.gameObject().setName(dataEgg.name);
    if (!targetEgg.rigid2d)
        targetEgg.rigid2d = targetEgg.gameObject().getComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = targetEgg.rigid2d.get())
        body->setBodyType(engine::BodyType::Dynamic);
    targetEgg.gameObject().setActive(true);
    targetEgg.isPutining = false;
}

void Egg::rollOut() {
    engine::Rigidbody2D* body = rigid2d.get();
    if (!body || !body->isDynamic()) return;
    auto& rng = engine::rng();
    // Angles from 200 to 340 degrees all point below the horizontal: the sine is at most about
    // -0.34, so even the slowest push of 0.9 moves the egg down at about 0.3 units a second.
    const float angle = rng.range(200.0f, 340.0f) * kPi / 180.0f;
    const float speed = rng.range(kRollSpeedMin, kRollSpeedMax);
    body->setVelocity({std::cos(angle) * speed, std::sin(angle) * speed});
}

// ---- lifecycle ----

void Egg::awake() {
    if (!rigid2d) rigid2d = gameObject().getComponent<engine::Rigidbody2D>();
}

void Egg::onEnable() {
    isPoolEnable = true;
    if (EggPool* pool = kit.pools.eggs.get()) pool->ActiveCount(pool->ActiveCount() + 1);
    if (engine::GameObject* m = model.get()) {
        m->transform().setLocalScale({kPopFrom, kPopFrom, 1});
        pop_ = engine::Tweens::get().scaleTo(m->transform(), {1, 1, 1}, kPopTime,
                                             {.ease = engine::Ease::OutBack, .owner = this});
    }
}

void Egg::onDisable() {
    isPoolEnable = false;
    pop_.kill();
    // Not a return to the pool: the app quits or the saved game is reset.
    if (quitCheck) return;
    if (const FieldControl* f = control.get(); f && f->resetting()) return;
    if (EggPool* pool = kit.pools.eggs.get()) pool->ActiveCount(pool->ActiveCount() - 1);
}

void Egg::onApplicationQuit() {
    quitCheck = true;
}

void Egg::update() {
    if (isPutining) return;
    // At rest it stays where it lies: pressed against the fence it may sit a hair past the box,
    // and only what wakes it lets it move again.
    if (const engine::Rigidbody2D* body = rigid2d.get(); body && body->isResting()) return;
    // Pushed about by the chickens, an egg stays on the visible field, and off the basket.
    const engine::Vec3 p = transform().position();
    engine::Vec3 kept{std::clamp(p.x, field::kEggMin.x, field::kEggMax.x),
                      std::clamp(p.y, field::kEggMin.y, field::kEggMax.y), p.z};
    if (const engine::Transform* b = basket(control.get())) {
        const engine::Vec2 d{kept.x - b->position().x, kept.y - b->position().y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len < field::kBasketKeepOff) {
            // Out to the edge the way it came in (straight up from the very middle).
            const engine::Vec2 out =
                len > 1e-4f ? engine::Vec2{d.x / len, d.y / len} : engine::Vec2{0, 1};
            kept.x = b->position().x + out.x * field::kBasketKeepOff;
            kept.y = b->position().y + out.y * field::kBasketKeepOff;
        }
    }
    if (kept == p) return;
    transform().setPosition(kept);
    if (engine::Rigidbody2D* body = rigid2d.get()) body->setVelocity({0, 0});
}

// ---- into the basket ----

void Egg::takeForFlight() {
    isPutining = true;
    isPoolEnable = false;
    if (engine::Rigidbody2D* body = rigid2d.get()) body->setBodyType(engine::BodyType::Kinematic);
    if (auto* fx = kit.effects.get())
        fx->eggTextParticleCall(transform().position(), "+" + std::to_string(eggAmount));
}

void Egg::putInBasket() {
    if (!gameObject().activeInHierarchy() || isPutining) return;
    if (const FieldControl* f = control.get(); f && f->basketLocked()) return;
    isPutining = true;
    isPoolEnable = false;
    startRoutine(flight());
}

engine::Routine Egg::flight() {
    takeForFlight();
    float t = 0;
    while (t < kFlightEnd) {
        t += kFlightRate * engine::time().deltaTime;
        if (engine::Transform* to = basket(control.get()))
            transform().setPosition(
                engine::Vec3::lerpUnclamped(transform().position(), to->position(), t));
        co_await engine::endOfFrame();
    }
    // Booked when it lands: the stock and the day's egg quest in one saved change.
    if (FarmModel* books = modelOrNull()) books->collectEggs(eggAmount, 1);
    gameObject().setActive(false);
}

// ---- touch ----

void Egg::clickDown(engine::Vec2 viewPos) {
    using toolkit::InputClickSystem2D;
    const engine::LayerMask mask = layers::kMergeLayer;
    InputClickSystem2D* input = kit.input.get();
    if (!input) return;
    // An egg is no target of its own: the touch goes on to the chicken, box or drone drawn on
    // top under the finger, else to the floor (a swipe that gathers eggs).
    toolkit::IClickSelect* under = InputClickSystem2D::topmost(
        InputClickSystem2D::clickRay2D(viewPos, mask),
        [](toolkit::IClickSelect& actor) { return dynamic_cast<Egg*>(&actor) == nullptr; });
    if (under)
        input->changeSelectObj(under);
    else if (EggFloorInputReceive* floor = eggFloor(control.get()))
        input->changeSelectObj(floor);
}

void Egg::clickDrag(engine::Vec2) {
    putInBasket();
}

void Egg::clickUp(engine::Vec2) {}

}  // namespace farm
