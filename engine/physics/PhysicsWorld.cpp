#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"

namespace engine {

namespace {

using physics_detail::kDegToRad;
using physics_detail::kRadToDeg;
using physics_detail::queryBox;
using physics_detail::toB2;
// A box of zero size has no area and breaks the mass computation; a scale-in tween starts at 0.
constexpr float kMinHalfExtent = 1e-3f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Frame times summed up to a step may miss it by this much (seconds) and still meet it.
constexpr float kLeadNoise = 1e-5f;

// Placements derived from transforms carry float noise from the write-back; noise alone must
// not rebuild a fixture (that would drop its contacts every frame).
bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * (1.0f + std::max(std::fabs(a), std::fabs(b)));
}

Collider2D* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool accepts(Collider2D* c, LayerMask mask) {
    return c && mask.contains(c->gameObject().layer()) && !c->gameObject().destroying();
}

// New or moved fixtures next to sleeping bodies would never touch them: contacts between two
// resting bodies are not updated, and a moved static body never counts as resting.
void wakeSleepersAround(b2World& world, b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        queryBox(world, box.lowerBound, box.upperBound, [&](b2Fixture* other) {
            if (other->GetBody() != &body) other->GetBody()->SetAwake(true);
        });
    }
}

// Shapes that touch this close are woken from rest by a new or moved shape.
constexpr float kTouchGap = 2 * b2_linearSlop;

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // Forces last the whole frame, across its sub-steps; they are cleared after the last one.
    world_->SetAutoClearForces(false);
    // Farm bodies are slow and fat for a 1/30 s step; time-of-impact solving costs more than
    // the rest of the step once chickens walk among crowded eggs.
    world_->SetContinuousPhysics(false);
    // Hooks are dropped before services, so this never outlives the world.
    engine.addHook(FramePhase::Physics, [this] { step(engine_.time().deltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // Scenes are normally gone by now. Anything still registered must not reach the freed world.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->owner_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->attached_.clear();
    }
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity(b2Vec2(g.x, g.y));
    for (Rigidbody2D* rb : bodies_)
        wake(*rb, WakeCause::Code);
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        b->SetAwake(true);
}

bool PhysicsWorld::continuousPhysics() const {
    return world_->GetContinuousPhysics();
}

void PhysicsWorld::setContinuousPhysics(bool on) {
    world_->SetContinuousPhysics(on);
}

int PhysicsWorld::bodyCount() {
    syncTransforms();
    return world_->GetBodyCount();
}

// ---- registration ----

void PhysicsWorld::addCollider(Collider2D& c) {
    // The fixture is made at the next sync, when the rigidbodies of this frame are known.
    c.world_ = this;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider2D& c) {
    detachFixture(c);
    Collider2D* last = colliders_.back();
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.world_ = nullptr;
}

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    const Affine2D m = rb.transform().localToWorld();
    b2BodyDef def;
    def.type = toB2(rb.type_);
    def.position.Set(m.tx, m.ty);
    def.angle = m.rot * kDegToRad;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.syncedX_ = m.tx;
    rb.syncedY_ = m.ty;
    rb.syncedRot_ = m.rot;
    rb.world_ = this;
    rb.slot_ = bodies_.size();
    bodies_.push_back(&rb);
    colliderOwnersChanged(rb.gameObject());
    bodyOf_.emplace(&rb.gameObject(), &rb);
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    // The fixtures go with the body; the colliders find their new body at the next sync.
    for (Collider2D* c : rb.attached_) {
        c->fixture_ = nullptr;
        c->owner_ = nullptr;
    }
    rb.attached_.clear();
    wakePressedBy(*rb.body_);
    unpress(rb);
    setOnTheWay(rb, false);
    rb.resting_ = false;
    rb.slowFor_ = 0;
    rb.stepTravel_ = rb.codeTravel_ = 0;
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;

    colliderOwnersChanged(rb.gameObject());
    Rigidbody2D* last = bodies_.back();
    bodies_[rb.slot_] = last;
    last->slot_ = rb.slot_;
    bodies_.pop_back();
    rb.world_ = nullptr;

    const GameObject* go = &rb.gameObject();
    if (auto it = bodyOf_.find(go); it != bodyOf_.end() && it->second == &rb) {
        bodyOf_.erase(it);
        for (Rigidbody2D* other : bodies_)
            if (&other->gameObject() == go) {
                bodyOf_.emplace(go, other);
                break;
            }
    }
}

Rigidbody2D* PhysicsWorld::ownerOf(Collider2D& c) const {
    if (bodyOf_.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto it = bodyOf_.find(&t->gameObject()); it != bodyOf_.end()) return it->second;
    return nullptr;
}

void PhysicsWorld::detachFixture(Collider2D& c) {
    if (c.owner_) {
        if (c.fixture_) wakePressedBy(*c.fixture_);
        if (c.fixture_) c.owner_->body_->DestroyFixture(c.fixture_);
        auto& list = c.owner_->attached_;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    }
    if (c.ownBody_) {
        wakePressedBy(*c.ownBody_);
        world_->DestroyBody(c.ownBody_);  // takes the fixture with it
    }
    c.fixture_ = nullptr;
    c.ownBody_ = nullptr;
    c.owner_ = nullptr;
}

// ---- sync ----

void PhysicsWorld::syncTransforms() {
    // Bodies first: colliders on children are placed relative to their body's pose.
    for (Rigidbody2D* rb : bodies_)
        syncBody(*rb);
    for (Collider2D* c : colliders_) {
        // Unmoved (a new parent moves it too), unchanged, with no body come or gone above it:
        // its fixture is as it was built.
        if (c->fixture_ && !c->changed_ && c->syncedWorldVersion_ == c->transform().worldVersion())
            continue;
        syncCollider(*c);
        c->changed_ = false;
        c->syncedWorldVersion_ = c->transform().worldVersion();
    }
}

// The colliders on this object and below it may belong to another body now.
void PhysicsWorld::colliderOwnersChanged(GameObject& go) {
    for (Collider2D* c : go.getComponentsInChildren<Collider2D>(true))
        c->changed_ = true;
}

void PhysicsWorld::syncBody(Rigidbody2D& rb) {
    const Affine2D m = rb.transform().localToWorld();
    if (m.tx != rb.syncedX_ || m.ty != rb.syncedY_ || m.rot != rb.syncedRot_) {
        // Moved by code: teleport there; a dynamic body keeps its velocity.
        if (rb.resting_) wake(rb, WakeCause::Code);
        setOnTheWay(rb, false);
        const b2Vec2 from = rb.body_->GetPosition();
        rb.body_->SetTransform(b2Vec2(m.tx, m.ty), m.rot * kDegToRad);
        rb.body_->SetAwake(true);
        rb.codeTravel_ += std::hypot(m.tx - from.x, m.ty - from.y);
        if (rb.type_ == BodyType::Static) {
            wakeSleepersAround(*world_, *rb.body_);
            wakeRestingNear(*rb.body_, kTouchGap);
        }
        rb.syncedX_ = m.tx;
        rb.syncedY_ = m.ty;
        rb.syncedRot_ = m.rot;
    }
    const b2Vec2 p = rb.body_->GetPosition();
    rb.stepX_ = p.x;
    rb.stepY_ = p.y;
    rb.stepAngle_ = rb.body_->GetAngle();
}

void PhysicsWorld::syncCollider(Collider2D& c) {
    // A body on the collider's own object is the nearest there can be; skip the search.
    Rigidbody2D* owner =
        c.owner_ && &c.owner_->gameObject() == &c.gameObject() ? c.owner_ : ownerOf(c);
    if (c.fixture_ && owner != c.owner_) detachFixture(c);  // reparented, or a body came or went

    const Transform& t = c.transform();
    const Vec3 s = t.lossyScale();
    Collider2D::Placement p;
    p.extents = c.scaledExtents({std::fabs(s.x), std::fabs(s.y)});
    p.trigger = c.trigger_;
    p.density = std::max(0.0f, c.density_);
    p.friction = c.friction_;
    p.bounciness = c.bounciness_;
    const Vec2 scaledOffset{c.offset_.x * s.x, c.offset_.y * s.y};

    b2Body* body = nullptr;
    if (owner && &owner->gameObject() == &c.gameObject()) {
        p.center = scaledOffset;
        body = owner->body_;
    } else if (owner) {
        // On an object below the body's: place the shape in the body's frame through the local
        // transforms in between, so neither the write-back's float noise nor far-out world
        // coordinates make it look moved.
        Affine2D rel;
        for (const Transform* up = &t; up && up != &owner->transform(); up = up->parent())
            rel = up->localMatrix().then(rel);
        const Vec3 w = rel.apply({c.offset_.x, c.offset_.y, 0});
        const Vec3 os = owner->transform().lossyScale();
        p.center = {w.x * os.x, w.y * os.y};
        p.angle = rel.rot;
        body = owner->body_;
    } else {
        const Affine2D m = t.localToWorld();
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(m.tx, m.ty);
            def.angle = m.rot * kDegToRad;
            c.ownBody_ = world_->CreateBody(&def);
        } else if (m.tx != c.syncedX_ || m.ty != c.syncedY_ || m.rot != c.syncedRot_) {
            c.ownBody_->SetTransform(b2Vec2(m.tx, m.ty), m.rot * kDegToRad);
            wakeSleepersAround(*world_, *c.ownBody_);
            wakeRestingNear(*c.ownBody_, kTouchGap);
        }
        c.syncedX_ = m.tx;
        c.syncedY_ = m.ty;
        c.syncedRot_ = m.rot;
        p.center = scaledOffset;
        body = c.ownBody_;
    }

    const Collider2D::Placement& b = c.built_;
    const bool same = c.fixture_ && near(p.center.x, b.center.x) && near(p.center.y, b.center.y) &&
                      near(p.angle, b.angle) && near(p.extents.x, b.extents.x) &&
                      near(p.extents.y, b.extents.y) && p.trigger == b.trigger &&
                      p.density == b.density && p.friction == b.friction &&
                      p.bounciness == b.bounciness;
    if (!same) rebuildFixture(c, *body, owner, p);
}

void PhysicsWorld::rebuildFixture(Collider2D& c, b2Body& body, Rigidbody2D* owner,
                                  const Collider2D::Placement& p) {
    // A resting body takes its new shape as the dynamic body it is (its mass included).
    if (owner && owner->resting_) wake(*owner, WakeCause::Code);
    if (c.fixture_) body.DestroyFixture(c.fixture_);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (c.shapeKind() == Collider2D::ShapeKind::Box) {
        box.SetAsBox(std::max(p.extents.x, kMinHalfExtent), std::max(p.extents.y, kMinHalfExtent),
                     b2Vec2(p.center.x, p.center.y), p.angle * kDegToRad);
        def.shape = &box;
    } else {
        circle.m_p.Set(p.center.x, p.center.y);
        circle.m_radius = std::max(p.extents.x, 0.0f);
        def.shape = &circle;
    }
    def.density = p.density;
    def.friction = p.friction;
    def.restitution = p.bounciness;
    def.isSensor = p.trigger;
    // Nothing listens for contacts, and a sensor's contacts move nothing: a trigger only answers
    // overlap queries, which read the broad phase, so it needs no contacts (a chicken's touch
    // circle over a field of eggs would keep a hundred of them tested every step).
    if (p.trigger) def.filter.maskBits = 0;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixture_ = body.CreateFixture(&def);
    c.built_ = p;
    if (owner && c.owner_ != owner) {
        c.owner_ = owner;
        owner->attached_.push_back(&c);
    }
    body.SetAwake(true);
    wakeSleepersAround(*world_, body);
    wakeRestingNear(*c.fixture_, kTouchGap);
}

// ---- stepping ----

void PhysicsWorld::setStepRate(float stepsPerSecond) {
    fixedStep_ = stepsPerSecond > 0 ? 1 / stepsPerSecond : 0;
    lead_ = 0;
    // Bodies still on their way are put where the last step left them.
    for (Rigidbody2D* rb : bodies_)
        if (rb->onTheWay_) {
            putDrawnPose(*rb, 1);
            setOnTheWay(*rb, false);
        }
}

float PhysicsWorld::forceShare() const {
    if (fixedStep_ == 0) return 1;
    const float dt = engine_.time().deltaTime;
    return dt > 0 && dt < fixedStep_ ? dt / fixedStep_ : 1;
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    frameDt_ = dt;
    if (fixedStep_ == 0) {
        simulate(dt);
        return;
    }
    lead_ -= dt;
    // Summed frame times carry float noise, which must not make a step of its own.
    if (lead_ >= -kLeadNoise) {
        drawOnTheWay();
        return;
    }
    int n = static_cast<int>(std::ceil(-lead_ / fixedStep_ - 1e-4f));
    if (n > kMaxSubSteps) {
        n = kMaxSubSteps;  // a hitch: the time beyond is dropped, as without a rate
        lead_ = -n * fixedStep_;
    }
    lead_ += static_cast<float>(n) * fixedStep_;
    simulate(static_cast<float>(n) * fixedStep_);
}

void PhysicsWorld::simulate(float dt) {
    syncTransforms();
    wakeRestingTouchedByMovers(dt);
    pairNewContacts();
    // A frame of exactly 1/30 s is one sub-step, not two.
    int n = std::max(1, static_cast<int>(std::ceil(dt / kMaxStep - 1e-4f)));
    float h = dt / static_cast<float>(n);
    if (n > kMaxSubSteps) {
        n = kMaxSubSteps;
        h = kMaxStep;
    }
    for (int i = 0; i < n; ++i)
        world_->Step(h, kVelocityIterations, kPositionIterations);
    world_->ClearForces();
    for (Rigidbody2D* rb : bodies_)
        writeBack(*rb, dt);
    settle(dt);
}

// How far along its way the body is drawn at this frame (1 without a rate).
float PhysicsWorld::alongTheWay(const Rigidbody2D& rb) const {
    if (fixedStep_ == 0 || rb.wayLength_ <= 0) return 1;
    const float along = 1 - lead_ / rb.wayLength_;
    return along > 1 - 1e-4f ? 1 : std::max(0.0f, along);
}

void PhysicsWorld::writeBack(Rigidbody2D& rb, float span) {
    if (rb.type_ == BodyType::Static) {
        if (rb.onTheWay_) putDrawnPose(rb, 1);
        setOnTheWay(rb, false);
        return;
    }
    const b2Vec2 p = rb.body_->GetPosition();
    const float a = rb.body_->GetAngle();
    const bool moved = p.x != rb.stepX_ || p.y != rb.stepY_;
    const bool turned = a != rb.stepAngle_;
    if (!moved && !turned && !rb.onTheWay_) return;  // asleep or still: leave the transform alone
    // The way starts where it is drawn now: where the step before left it (the time this step
    // started at), or part of the way there (the last frame's time) when frames are uneven.
    rb.wayMoves_ = moved || (rb.onTheWay_ && rb.wayMoves_);
    rb.wayTurns_ = turned || (rb.onTheWay_ && rb.wayTurns_);
    rb.wayLength_ = rb.onTheWay_ ? lead_ + frameDt_ : span;
    rb.fromX_ = rb.syncedX_;
    rb.fromY_ = rb.syncedY_;
    rb.fromRot_ = rb.syncedRot_;
    const float along = alongTheWay(rb);
    putDrawnPose(rb, along);
    setOnTheWay(rb, along < 1);
}

// Puts the transform `along` (0..1) the way from where it was drawn to where the body is.
void PhysicsWorld::putDrawnPose(Rigidbody2D& rb, float along) {
    const b2Vec2 p = rb.body_->GetPosition();
    const float rot = rb.body_->GetAngle() * kRadToDeg;
    Transform& t = rb.transform();
    if (rb.wayMoves_) {
        const float x = along >= 1 ? p.x : rb.fromX_ + (p.x - rb.fromX_) * along;
        const float y = along >= 1 ? p.y : rb.fromY_ + (p.y - rb.fromY_) * along;
        t.setPosition({x, y, t.position().z});
    }
    if (rb.wayTurns_)
        t.setRotation(along >= 1 ? rot
                                 : rb.fromRot_ + std::remainder(rot - rb.fromRot_, 360.0f) * along);
    // Remember what the transform reads now, so the next sync doesn't take it for a move by code.
    const Affine2D m = t.localToWorld();
    rb.syncedX_ = m.tx;
    rb.syncedY_ = m.ty;
    rb.syncedRot_ = m.rot;
}

void PhysicsWorld::setOnTheWay(Rigidbody2D& rb, bool on) {
    if (rb.onTheWay_ == on) return;
    rb.onTheWay_ = on;
    onTheWay_ += on ? 1 : -1;
}

// A frame between steps: bodies the last step moved are drawn a piece further on their way.
void PhysicsWorld::drawOnTheWay() {
    if (onTheWay_ == 0) return;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->onTheWay_) continue;
        const float along = alongTheWay(*rb);
        // Moved by code since it was drawn: it stays where code put it, and the next step
        // takes the body there.
        const Affine2D m = rb->transform().localToWorld();
        const bool movedByCode =
            m.tx != rb->syncedX_ || m.ty != rb->syncedY_ || m.rot != rb->syncedRot_;
        if (!movedByCode) putDrawnPose(*rb, along);
        if (movedByCode || along >= 1) setOnTheWay(*rb, false);
    }
}

// ---- queries ----

std::vector<Collider2D*> PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) {
    syncTransforms();
    std::vector<Collider2D*> found;
    const b2Vec2 p(point.x, point.y);
    const b2Vec2 pad(1e-4f, 1e-4f);
    queryBox(*world_, p - pad, p + pad, [&](b2Fixture* f) {
        Collider2D* c = colliderOf(f);
        if (accepts(c, mask) && f->TestPoint(p)) found.push_back(c);
    });
    return sorted(std::move(found));
}

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask) {
    if (!(radius > 0)) return overlapPoint(center, mask);
    syncTransforms();
    std::vector<Collider2D*> found;
    const b2Vec2 q(center.x, center.y);
    // The query circle as a bare point: distances are measured without Box2D's polygon skin,
    // which would make boxes look 0.01 larger than they are.
    b2CircleShape point;
    point.m_p = q;
    point.m_radius = 0;
    b2Transform identity;
    identity.SetIdentity();
    const b2Vec2 r(radius, radius);
    queryBox(*world_, q - r, q + r, [&](b2Fixture* f) {
        Collider2D* c = colliderOf(f);
        if (!accepts(c, mask)) return;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        bool hit;
        if (shape->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            const b2Vec2 d = b2Mul(xf, circle->m_p) - q;
            const float reach = radius + circle->m_radius;
            hit = b2Dot(d, d) <= reach * reach;
        } else {
            b2DistanceInput in;
            in.proxyA.Set(&point, 0);
            in.proxyB.Set(shape, 0);
            in.transformA = identity;
            in.transformB = xf;
            in.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            hit = out.distance <= radius;
        }
        if (hit) found.push_back(c);
    });
    return sorted(std::move(found));
}

std::vector<Collider2D*> PhysicsWorld::sorted(std::vector<Collider2D*> found) const {
    std::vector<std::tuple<float, std::uint64_t, Collider2D*>> keyed;
    keyed.reserve(found.size());
    for (Collider2D* c : found)
        keyed.emplace_back(c->transform().position().z, c->id(), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        found[i] = std::get<2>(keyed[i]);
    return found;
}

std::vector<Collider2D*> Physics2D::overlapPoint(Vec2 point, LayerMask mask) {
    return Engine::current().service<PhysicsWorld>().overlapPoint(point, mask);
}

std::vector<Collider2D*> Physics2D::overlapCircle(Vec2 center, float radius, LayerMask mask) {
    return Engine::current().service<PhysicsWorld>().overlapCircle(center, radius, mask);
}

}  // namespace engine
