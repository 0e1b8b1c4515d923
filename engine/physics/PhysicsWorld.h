#pragma once
// The 2D physics world, an engine service: engine.service<PhysicsWorld>(). It steps once per
// frame in the physics phase with the frame's scaled time, in sub-steps of at most 1/30 s.
// Before each step (and each query) bodies and colliders whose transforms were moved by code
// are brought to them; after it, moved dynamic and kinematic bodies write their pose back.
//
// Queries answer colliders in a stable order: by world z ascending (nearest the camera first),
// then by creation. Objects already queued for destruction are left out.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;

namespace engine {

class Engine;
class GameObject;

class PhysicsWorld {
  public:
    static constexpr float kMaxStep = 1.0f / 30.0f;
    // A longer frame (a hitch, the app coming back) drops the time beyond this many sub-steps
    // rather than stalling the frame.
    static constexpr int kMaxSubSteps = 16;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);  // zero by default: the farm is seen from above

    // Time-of-impact solving, so fast bodies can't pass through thin ones. Off by default:
    // nothing on the farm is fast or thin enough to need it, and it is the costliest part of a
    // busy step.
    bool continuousPhysics() const;
    void setContinuousPhysics(bool on);

    // Sync, simulate dt seconds, write back. Nothing happens for dt <= 0.
    void step(float dt);
    // Brings bodies and fixtures to the transforms moved by code; queries do this themselves.
    void syncTransforms();

    std::vector<Collider2D*> overlapPoint(Vec2 point, LayerMask mask = LayerMask::all());
    // A radius of 0 (or less) is a point query.
    std::vector<Collider2D*> overlapCircle(Vec2 center, float radius,
                                           LayerMask mask = LayerMask::all());

    // Bodies in the simulation after a sync, static collider bodies included.
    int bodyCount();

  private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);

    Rigidbody2D* ownerOf(Collider2D& c) const;
    void detachFixture(Collider2D& c);
    void syncBody(Rigidbody2D& rb);
    void syncCollider(Collider2D& c);
    void rebuildFixture(Collider2D& c, b2Body& body, Rigidbody2D* owner,
                        const Collider2D::Placement& p);
    void writeBack(Rigidbody2D& rb);
    std::vector<Collider2D*> sorted(std::vector<Collider2D*> found) const;

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyOf_;
};

// Queries on the current engine's world.
struct Physics2D {
    static std::vector<Collider2D*> overlapPoint(Vec2 point, LayerMask mask = LayerMask::all());
    static std::vector<Collider2D*> overlapCircle(Vec2 center, float radius,
                                                  LayerMask mask = LayerMask::all());
};

}  // namespace engine
