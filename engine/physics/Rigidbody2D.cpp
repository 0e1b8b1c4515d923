/*
 * Keeps each body setting twice: in a field, which lasts while there is no body, and in the Box2D
 * body once the world has made one. Enabling registers the component with the world; disabling,
 * destroying or deleting it takes it out. A resting body is held as a static one in Box2D, so
 * calls that must move it wake it through the world first and only then touch the body.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::kDegToRad;
using physics_detail::kRadToDeg;
using physics_detail::toB2;

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    if (!world_) Engine::current().service<PhysicsWorld>().addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onDestroy() {
    if (world_) world_->removeBody(*this);
}

// Setting the type it already has returns early and leaves a resting body at rest.
void Rigidbody2D::setBodyType(BodyType type) {
    if (type == type_) return;
    if (resting_) world_->wake(*this, PhysicsWorld::WakeCause::Code);
    type_ = type;
    // A body taken out of the simulation's hands stops where it is (a grabbed egg must not drift).
    if (type != BodyType::Dynamic) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (!body_) return;
    body_->SetType(toB2(type));
    // Box2D lets a kinematic body keep its velocity, so without this it would glide on.
    if (type != BodyType::Dynamic) {
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (type_ == BodyType::Static) return;
    velocity_ = v;
    // A zero velocity doesn't wake a resting body, so code may stop it every frame at no cost.
    if (resting_ && (v.x != 0 || v.y != 0)) world_->wake(*this, PhysicsWorld::WakeCause::Code);
    if (resting_) return;  // still is what it already is
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (type_ == BodyType::Static) return;
    angularVelocity_ = degreesPerSecond;
    if (resting_ && degreesPerSecond != 0) world_->wake(*this, PhysicsWorld::WakeCause::Code);
    if (resting_) return;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setLinearDamping(float d) {
    linearDamping_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDamping(float d) {
    angularDamping_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (resting_) world_->wake(*this, PhysicsWorld::WakeCause::Code);
    if (body_) {
        body_->SetGravityScale(s);
        // Box2D applies no gravity to a sleeping body, so the new scale would go unnoticed until
        // something woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setFixedRotation(bool on) {
    fixedRotation_ = on;
    if (body_) body_->SetFixedRotation(on);
}

float Rigidbody2D::mass() {
    if (!world_) return 0;
    world_->syncTransforms();  // colliders added since the last sync count too
    // Box2D gives a static body zero mass, hence the stored value while it rests.
    return resting_ ? restMass_ : body_->GetMass();
}

void Rigidbody2D::addForce(Vec2 force) {
    if (!body_ || type_ != BodyType::Dynamic || (force.x == 0 && force.y == 0)) return;
    if (resting_) world_->wake(*this, PhysicsWorld::WakeCause::Code);
    // With steps of 1/30 s and frames of 1/60 s the share is 0.5, so a force of 10 added on both
    // frames reaches the step as 10. Impulses aren't scaled, as they act at once.
    const float share = world_->forceShare();
    body_->ApplyForceToCenter(b2Vec2(force.x * share, force.y * share), true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (!body_ || type_ != BodyType::Dynamic || (impulse.x == 0 && impulse.y == 0)) return;
    if (resting_) world_->wake(*this, PhysicsWorld::WakeCause::Code);
    body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

bool Rigidbody2D::isAwake() const {
    return body_ && !resting_ && body_->IsAwake();
}

void Rigidbody2D::setCanRest(bool on) {
    canRest_ = on;
    // Every call restarts the wait, even one that changes nothing: the body must be slow for the
    // full kRestAfter again.
    slowFor_ = 0;
    if (!on && resting_) world_->wake(*this, PhysicsWorld::WakeCause::Code);
}

}  // namespace engine
