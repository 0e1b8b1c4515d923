#pragma once
// The 2D physics world, an engine service: engine.service<PhysicsWorld>(). By default it steps
// once per frame in the physics phase with the frame's scaled time, in sub-steps of at most
// 1/30 s. Before each step (and each query) bodies and colliders whose transforms were moved by
// code are brought to them; after it, moved dynamic and kinematic bodies write their pose back.
//
// With a step rate (setStepRate), it steps in fixed steps instead, only on the frames that need
// one, and each step runs ahead of the frame by less than a step. A body that step moved is
// drawn on the way from where it was to where the step put it, a piece further each frame, so
// its motion stays smooth and it is never drawn anywhere the simulation did not take it.
//
// Queries answer colliders in a stable order: by world z ascending (nearest the camera first),
// then by creation. Objects already queued for destruction are left out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

class b2Fixture;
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
    // A body able to rest rests once it has moved slower than kRestSpeed (world units a second)
    // for kRestAfter seconds. A damped egg that slow glides on a few hundredths of a unit at
    // most, a pixel or two: stopping it there is not seen, and a pushed egg rests sooner.
    static constexpr float kRestSpeed = 0.1f;
    static constexpr float kRestAfter = 0.5f;
    // Nor may it get further than this from where it became slow (pushed without a velocity).
    static constexpr float kRestDrift = kRestSpeed * kRestAfter;
    // A body moving at least this fast (world units a second) wakes the resting bodies it
    // touches, and so does one that code moved, or one shoved at this speed by such a body (an
    // egg pushed along by a walking chicken, and the egg that one pushes). Slower than that, or
    // only pushed out of the chickens that stand over it, it meets them as it would a wall.
    static constexpr float kWakeSpeed = 0.5f;

    enum class WakeCause { Touch, Code };
    // Since the world was made: how often bodies came to rest, and what woke them.
    struct RestCounts {
        long long rested = 0;
        long long wokeByTouch = 0;  // a body that moved touched it, or a new shape overlaps it
        long long wokeByCode = 0;   // moved, retyped, pushed or reshaped by code
    };
    const RestCounts& restCounts() const { return restCounts_; }
    int restingCount() const;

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

    // Steps a second at a fixed rate (0: once a frame, the default). A frame that leaves the
    // world ahead of it only draws the moved bodies further on their way; code that moves a
    // body in between puts it there at the next step, and queries see the bodies as stepped.
    void setStepRate(float stepsPerSecond);
    float stepRate() const { return fixedStep_ > 0 ? 1 / fixedStep_ : 0; }
    // A force acts over the frame it is added in: at a step rate, a frame shorter than a step
    // gives the step its share, by the length of the frame before (forces added on the frames
    // between steps add up).
    float forceShare() const;

    // A frame of dt seconds: sync, simulate, write back (at a step rate: only when the world
    // is not already ahead of the frame). Nothing happens for dt <= 0.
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
    void colliderOwnersChanged(GameObject& go);
    void detachFixture(Collider2D& c);
    void syncBody(Rigidbody2D& rb);
    void syncCollider(Collider2D& c);
    void rebuildFixture(Collider2D& c, b2Body& body, Rigidbody2D* owner,
                        const Collider2D::Placement& p);
    void simulate(float dt);
    void writeBack(Rigidbody2D& rb, float span);
    float alongTheWay(const Rigidbody2D& rb) const;
    void drawOnTheWay();
    void putDrawnPose(Rigidbody2D& rb, float along);
    void setOnTheWay(Rigidbody2D& rb, bool on);

    // Resting (PhysicsRest.cpp).
    void rest(Rigidbody2D& rb, bool pressed);
    void wake(Rigidbody2D& rb, WakeCause cause);
    void wakeRestingNear(b2Body& mover, float reach);
    void wakeRestingNear(b2Fixture& mover, float reach);
    void wakePressedBy(b2Fixture& holder);
    void wakePressedBy(b2Body& holder);
    void unpress(Rigidbody2D& rb);
    void wakeRestingTouchedByMovers(float dt);
    void settle(float dt);
    bool mayRest(const Rigidbody2D& rb, bool& pressed) const;
    void pairNewContacts();
    std::vector<Collider2D*> sorted(std::vector<Collider2D*> found) const;

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyOf_;
    RestCounts restCounts_;
    std::vector<Rigidbody2D*> toWake_;  // scratch of the wakes by touch
    struct Mover {
        b2Fixture* fixture;
        float reach;
        float loX, loY, hiX, hiY;  // its shape's box, grown by its reach
    };
    std::vector<Mover> movers_;           // scratch of wakeRestingTouchedByMovers
    std::vector<Rigidbody2D*> frontier_;  // scratch of settle
    // A body changed type since the last step: its contacts are to be found before the next.
    bool contactsToFind_ = false;
    int pressedCount_ = 0;  // bodies resting pressed into a wall
    // At a step rate: the step's length, how far the world is ahead of the frame, and the
    // frame's length.
    float fixedStep_ = 0;
    float lead_ = 0;
    float frameDt_ = 0;
    int onTheWay_ = 0;  // bodies drawn short of where the last step put them
};

// Queries on the current engine's world.
struct Physics2D {
    static std::vector<Collider2D*> overlapPoint(Vec2 point, LayerMask mask = LayerMask::all());
    static std::vector<Collider2D*> overlapCircle(Vec2 center, float radius,
                                                  LayerMask mask = LayerMask::all());
};

}  // namespace engine
