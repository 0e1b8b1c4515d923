// Bodies that rest one by one. Box2D lets bodies sleep only by whole islands, and a field of
// touching eggs with a chicken walking among them is one island that never sleeps. So a body
// able to rest is taken out of the solver on its own: once slow for a while it becomes a static
// body in the simulation (others still bump into it), and it becomes dynamic again when
// something real happens to it. What touches it is judged by shapes, not by Box2D's contacts:
// static and kinematic bodies have none with each other, which is why a standing chicken over a
// resting egg leaves it alone.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

using physics_detail::queryBox;
using physics_detail::toB2;

// Shapes this close count as touching (Box2D keeps touching shapes up to its slop apart).
constexpr float kTouchGap = 2 * b2_linearSlop;
// A body overlapping a wall by more than this is being pushed out, not lying against it (that
// leaves Box2D's slop, 0.005): it must not be held inside.
constexpr float kDeepOverlap = 2 * b2_linearSlop;
// Pressed in further than this, it would be seen lying inside: it stays awake and is pushed out.
constexpr float kPressedTooDeep = 10 * b2_linearSlop;

// How far apart two shapes are (0 when they overlap). Eggs and chickens are circles: their gap
// is that of their centres, without the general distance search.
float gapBetween(const b2Fixture& a, const b2Fixture& b) {
    const b2Shape* sa = a.GetShape();
    const b2Shape* sb = b.GetShape();
    if (sa->GetType() == b2Shape::e_circle && sb->GetType() == b2Shape::e_circle) {
        const b2Vec2 ca =
            b2Mul(a.GetBody()->GetTransform(), static_cast<const b2CircleShape*>(sa)->m_p);
        const b2Vec2 cb =
            b2Mul(b.GetBody()->GetTransform(), static_cast<const b2CircleShape*>(sb)->m_p);
        const float gap = b2Distance(ca, cb) - sa->m_radius - sb->m_radius;
        return gap > 0 ? gap : 0;
    }
    b2DistanceInput in;
    in.proxyA.Set(a.GetShape(), 0);
    in.proxyB.Set(b.GetShape(), 0);
    in.transformA = a.GetBody()->GetTransform();
    in.transformB = b.GetBody()->GetTransform();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

Rigidbody2D* rigidbodyOf(b2Body& body) {
    return reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
}

bool touchesKinematic(b2Body& body) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (e->other->GetType() == b2_kinematicBody && e->contact->IsTouching()) return true;
    return false;
}

}  // namespace

int PhysicsWorld::restingCount() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(),
                                          [](Rigidbody2D* rb) { return rb->resting_; }));
}

void PhysicsWorld::rest(Rigidbody2D& rb, bool pressed) {
    rb.restMass_ = rb.body_->GetMass();
    rb.body_->SetType(b2_staticBody);  // stops it and drops its contacts
    rb.resting_ = true;
    rb.pressed_ = pressed;
    pressedCount_ += pressed ? 1 : 0;
    rb.slowFor_ = 0;
    ++restCounts_.rested;
    contactsToFind_ = true;  // the bodies beside it must still meet it in the next step
}

void PhysicsWorld::wake(Rigidbody2D& rb, WakeCause cause) {
    if (!rb.resting_) return;
    rb.resting_ = false;
    rb.slowFor_ = 0;
    unpress(rb);
    rb.body_->SetType(toB2(rb.type_));
    ++(cause == WakeCause::Touch ? restCounts_.wokeByTouch : restCounts_.wokeByCode);
    contactsToFind_ = true;
    wakePressedBy(*rb.body_);
}

void PhysicsWorld::unpress(Rigidbody2D& rb) {
    if (!rb.pressed_) return;
    rb.pressed_ = false;
    --pressedCount_;
}

// A body that rested pressed into a wall was held there by what touches it: when one of those
// wakes or goes, it may be pushed out again.
void PhysicsWorld::wakePressedBy(b2Fixture& holder) {
    if (pressedCount_ == 0 || holder.IsSensor()) return;
    b2Body* self = holder.GetBody();
    b2AABB box;
    holder.GetShape()->ComputeAABB(&box, self->GetTransform(), 0);
    const b2Vec2 pad(kTouchGap, kTouchGap);
    std::vector<Rigidbody2D*> held;  // its own: waking one looks around that one in turn
    queryBox(*world_, box.lowerBound - pad, box.upperBound + pad, [&](b2Fixture* other) {
        if (other->GetBody() == self || other->IsSensor()) return;
        Rigidbody2D* rb = rigidbodyOf(*other->GetBody());
        if (rb && rb->pressed_ && gapBetween(holder, *other) <= kTouchGap) held.push_back(rb);
    });
    for (Rigidbody2D* rb : held)
        wake(*rb, WakeCause::Touch);
}

void PhysicsWorld::wakePressedBy(b2Body& holder) {
    for (b2Fixture* f = holder.GetFixtureList(); f; f = f->GetNext())
        wakePressedBy(*f);
}

void PhysicsWorld::wakeRestingNear(b2Fixture& mover, float reach) {
    // A trigger pushes nothing.
    if (mover.IsSensor()) return;
    b2Body* self = mover.GetBody();
    b2AABB box;
    mover.GetShape()->ComputeAABB(&box, self->GetTransform(), 0);
    const b2Vec2 pad(reach, reach);
    queryBox(*world_, box.lowerBound - pad, box.upperBound + pad, [&](b2Fixture* other) {
        if (other->GetBody() == self || other->IsSensor()) return;
        Rigidbody2D* rb = rigidbodyOf(*other->GetBody());
        if (rb && rb->resting_ && gapBetween(mover, *other) <= reach) toWake_.push_back(rb);
    });
    for (Rigidbody2D* rb : toWake_)
        wake(*rb, WakeCause::Touch);
    toWake_.clear();
}

void PhysicsWorld::wakeRestingNear(b2Body& mover, float reach) {
    for (b2Fixture* f = mover.GetFixtureList(); f; f = f->GetNext())
        wakeRestingNear(*f, reach);
}

// Before a step: whatever moved since the last one, or moves in this one, wakes the resting
// bodies it touches or will reach, so the solver sees them as the dynamic bodies they are. The
// movers are few (a walking chicken, a rolling egg): each resting body is held up against them
// all in one pass, which costs less than a broad-phase search around every mover.
void PhysicsWorld::wakeRestingTouchedByMovers(float dt) {
    movers_.clear();
    for (Rigidbody2D* rb : bodies_) {
        if (rb->resting_ || rb->type_ == BodyType::Static) continue;
        const float flight = rb->body_->GetLinearVelocity().Length() * dt;
        if (!rb->pushing_ && rb->codeTravel_ == 0 && flight < kWakeSpeed * dt) continue;
        // Moved by code, it is already where it went: what it touches there is what the step
        // pushes (a swiped egg jumps towards the basket, and what lay between is not shoved).
        const float shoved = rb->pushing_ ? rb->stepTravel_ : 0;
        const float reach = std::max(flight, shoved) + kTouchGap;
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;  // a trigger pushes nothing
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, rb->body_->GetTransform(), 0);
            movers_.push_back({f, reach, box.lowerBound.x - reach, box.lowerBound.y - reach,
                               box.upperBound.x + reach, box.upperBound.y + reach});
        }
    }
    if (movers_.empty()) return;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->resting_) continue;
        bool reached = false;
        for (b2Fixture* f = rb->body_->GetFixtureList(); f && !reached; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            // Its broad-phase box holds it: it has not moved since the box was made.
            const b2AABB& box = f->GetAABB(0);
            for (const Mover& m : movers_)
                if (m.loX <= box.upperBound.x && box.lowerBound.x <= m.hiX &&
                    m.loY <= box.upperBound.y && box.lowerBound.y <= m.hiY &&
                    gapBetween(*m.fixture, *f) <= m.reach) {
                    reached = true;
                    break;
                }
        }
        if (reached) toWake_.push_back(rb);
    }
    for (Rigidbody2D* rb : toWake_)
        wake(*rb, WakeCause::Touch);
    toWake_.clear();
}

void PhysicsWorld::pairNewContacts() {
    if (!contactsToFind_) return;
    contactsToFind_ = false;
    // Box2D pairs a body that changed type only at the end of the next step, after solving it
    // without its contacts. The world is ours and not const; only its accessor is.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

bool PhysicsWorld::mayRest(const Rigidbody2D& rb, bool& pressed) const {
    b2Body& body = *rb.body_;
    bool supported = false;
    pressed = false;
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
            continue;
        supported = true;
        // Deep in a fence or a wall yet not getting out, something holds it there (a chicken,
        // eggs at rest): it rests pressed, and wakes with whatever presses it.
        const Rigidbody2D* other = rigidbodyOf(*e->other);
        if (e->other->GetType() != b2_staticBody || (other && other->resting_)) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
            if (wm.separations[i] < -kPressedTooDeep) return false;
            pressed = pressed || wm.separations[i] < -kDeepOverlap;
        }
    }
    // Under gravity only a body lying on something rests: one at the top of a throw is slow too.
    const b2Vec2 g = world_->GetGravity();
    const bool pulled = rb.gravityScale_ != 0 && (g.x != 0 || g.y != 0);
    return supported || !pulled;
}

// After a step: how far each body went, which ones push (so wake what they touch before the
// next step), and which of those able to rest have now been slow long enough.
void PhysicsWorld::settle(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        const b2Vec2 p = rb->body_->GetPosition();
        // A resting body is still where the step found it.
        rb->stepTravel_ = rb->resting_ ? 0 : std::hypot(p.x - rb->stepX_, p.y - rb->stepY_);
        rb->pushing_ =
            !rb->resting_ && rb->type_ != BodyType::Static &&
            (rb->codeTravel_ > 0 || rb->body_->GetLinearVelocity().Length() >= kWakeSpeed);
        // A kinematic body that stands still (a chicken standing or laying) sleeps at once
        // rather than after Box2D's half second: the solver leaves it alone until a moving body
        // reaches it or code moves it.
        if (rb->type_ == BodyType::Kinematic && rb->codeTravel_ == 0 && rb->body_->IsAwake()) {
            const b2Vec2 v = rb->body_->GetLinearVelocity();
            if (v.x == 0 && v.y == 0 && rb->body_->GetAngularVelocity() == 0)
                rb->body_->SetAwake(false);
        }
        rb->codeTravel_ = 0;
        if (rb->pushing_) frontier_.push_back(rb);
    }
    // Shoves pass on through touching bodies the step moved as fast.
    while (!frontier_.empty()) {
        Rigidbody2D* from = frontier_.back();
        frontier_.pop_back();
        for (b2ContactEdge* e = from->body_->GetContactList(); e; e = e->next) {
            Rigidbody2D* to = rigidbodyOf(*e->other);
            if (!to || to->pushing_ || to->resting_ || to->type_ != BodyType::Dynamic ||
                to->stepTravel_ < kWakeSpeed * dt || !e->contact->IsTouching())
                continue;
            to->pushing_ = true;
            frontier_.push_back(to);
        }
    }
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->canRest_ || rb->resting_ || rb->type_ != BodyType::Dynamic) continue;
        const b2Vec2 p = rb->body_->GetPosition();
        if (rb->slowFor_ == 0) {
            rb->slowFromX_ = rb->stepX_;
            rb->slowFromY_ = rb->stepY_;
        }
        // Pushed out of an overlap, a body moves without a velocity: then how far it got since
        // it became slow tells. Squeezed between bodies that hold still (resting eggs, a wall) it
        // shakes where it is and gets nowhere, so it may rest. Between chickens standing over it
        // it is pushed about for ever, so there it may rest by its velocity alone (a walking
        // chicken wakes it again at once).
        const bool held = touchesKinematic(*rb->body_);
        const bool drifted =
            !held && std::hypot(p.x - rb->slowFromX_, p.y - rb->slowFromY_) >= kRestDrift;
        const bool slow = rb->body_->GetLinearVelocity().Length() < kRestSpeed &&
                          std::fabs(rb->body_->GetAngularVelocity()) < kRestSpeed && !drifted;
        if (!slow) {
            rb->slowFor_ = 0;
            continue;
        }
        rb->slowFor_ += dt;
        bool pressed = false;
        if (rb->slowFor_ >= kRestAfter && mayRest(*rb, pressed)) rest(*rb, pressed);
    }
}

}  // namespace engine
