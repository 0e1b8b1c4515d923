/*
 * Registers a collider with PhysicsWorld while it is enabled; world_ doubles as the registered
 * flag, so whichever teardown path runs first removes it and the later ones do nothing.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
std::uint64_t g_nextColliderId = 0;
}

Collider2D::Collider2D() : id_(++g_nextColliderId) {}

Collider2D::~Collider2D() {
    // Normally gone in onDisable; this covers objects freed without their teardown.
    if (world_) world_->removeCollider(*this);
}

// Searched afresh on each call, so it doesn't depend on owner_, which waits for a sync.
Rigidbody2D* Collider2D::attachedRigidbody() {
    return world_ ? world_->ownerOf(*this) : nullptr;
}

void Collider2D::onEnable() {
    if (!world_) Engine::current().service<PhysicsWorld>().addCollider(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider2D::onDestroy() {
    if (world_) world_->removeCollider(*this);
}

// Size 2 by 1 at scale 3 by 1 gives 3 by 0.5.
Vec2 BoxCollider2D::scaledExtents(Vec2 absScale) const {
    return {0.5f * std::fabs(size_.x) * absScale.x, 0.5f * std::fabs(size_.y) * absScale.y};
}

Vec2 CircleCollider2D::scaledExtents(Vec2 absScale) const {
    const float r = std::fabs(radius_) * std::max(absScale.x, absScale.y);
    return {r, r};
}

}  // namespace engine
